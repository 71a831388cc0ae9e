// The personal centre's fixture: the app under test (peer, sandbox, virtual time, the app delegate
// and a profile, "Main", area.db) with the fixture account logged on before each test, and its
// helpers to show screens in a key window. The tests reach the app's pieces by their names (env,
// peer, nav, push, waitFor ...); `app` is the app delegate.
#pragma once

#include "tests/app/Account/AppUnderTest.h"
#include "tests/apphelp/RowPress.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrox::test {

class CentreTest : public testing::Test, public AppUnderTest {
protected:
    void SetUp() override { start(); }

    std::shared_ptr<AppDelegate>& app = delegate;
};

} // namespace veltrox::test
