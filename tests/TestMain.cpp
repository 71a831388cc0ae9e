// The main of every test program: GoogleTest's, plus a time limit per case (VELTROX_CASE_TIMEOUT
// real seconds, set by CTest; none when unset), because CTest runs a whole suite in one process.
#include "tests/support/CaseWatchdog.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* limit = std::getenv("VELTROX_CASE_TIMEOUT");
    if (limit && *limit)
        testing::UnitTest::GetInstance()->listeners().Append(
            new platform::test::CaseWatchdog(std::atof(limit)));
    return RUN_ALL_TESTS();
}
