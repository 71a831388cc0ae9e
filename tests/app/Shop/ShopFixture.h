// The shop's fixture: the personal centre's (peer, sandbox, virtual time, a logged-on account, the
// storyboard "Main" and a key window) in the device zone Asia/Shanghai, with helpers for shop
// replies.
#pragma once

#include "tests/app/Account/CentreFixture.h"
#include "tests/support/ZoneGuard.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veltrox::test {

class ShopTest : public CentreTest {
protected:
    // A flash-sale goods row of period `ptId` ("" leaves the key out).
    static nlohmann::json goodsRow(const std::string& ptId, const std::string& goodsId,
                                   const std::string& time = "3600000", const std::string& status = "1",
                                   const std::string& kind = "1");
    // One reply page of the goods list, answered once.
    void scriptGoodsPage(const nlohmann::json& rows, const std::string& haveNext = "0");

    platform::test::ZoneGuard zone;
};

} // namespace veltrox::test
