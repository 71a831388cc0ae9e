// The shop's deadlines: due events run earliest first whatever order they were filed in, those of
// one moment in the order filed, none before its moment, and an event filed by a running one runs in
// the same pass when it is due by then.
#include "peer/Schedule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PeerSchedule, ALeapRunsTheDueDeadlinesInTheOrderOfTheirTimes) {
    peer::Schedule schedule;
    std::string ran;
    schedule.at(300, [&] { ran += "c"; });
    schedule.at(100, [&] { ran += "a"; });
    schedule.at(200, [&] { ran += "b1"; });
    schedule.at(200, [&] { ran += "b2"; });
    schedule.at(900, [&] { ran += "z"; });
    schedule.at(150, [&] {
        ran += "x";
        schedule.at(250, [&] { ran += "y"; }); // filed while running, due by the same leap
        schedule.at(1000, [&] { ran += "w"; });
    });

    schedule.runDue(99);
    EXPECT_EQ(ran, "");
    schedule.runDue(500);
    EXPECT_EQ(ran, "axb1b2yc");
    EXPECT_EQ(schedule.pending(), 2u);
    schedule.runDue(500);
    EXPECT_EQ(ran, "axb1b2yc") << "each runs once";
    schedule.runDue(1000);
    EXPECT_EQ(ran, "axb1b2yczw");
    EXPECT_EQ(schedule.pending(), 0u);
}

} // namespace
