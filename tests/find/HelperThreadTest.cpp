// The thread kept for the second half of large searches: its jobs run on it one after another, a job's
// failure reaches the waiting caller and the next job still runs, and ending it waits for a job given.
#include "find/HelperThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

TEST(HelperThread, RunsEachJobOnItsThreadAndHandsBackWhatAJobThrew) {
    HelperThread helper;
    std::thread::id ranOn;
    int runs = 0;
    for (int round = 0; round < 3; ++round) {
        helper.start([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
        helper.wait();
        EXPECT_NE(ranOn, std::this_thread::get_id());
    }
    EXPECT_EQ(runs, 3);

    helper.start([] { throw std::runtime_error("out of memory"); });
    EXPECT_THROW(helper.wait(), std::runtime_error);
    helper.start([&] { ++runs; });
    EXPECT_NO_THROW(helper.wait()) << "a failure is handed back once";
    EXPECT_EQ(runs, 4);
}

TEST(HelperThread, EndingWaitsForTheJobGiven) {
    std::atomic<bool> done = false;
    {
        HelperThread helper;
        helper.start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
        });
    }
    EXPECT_TRUE(done);
}
