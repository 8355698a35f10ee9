// The frame-time report's figures: nearest-rank percentiles and the JSON line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/sdl/sdl_game.h"

namespace {

TEST(FrameTimes, PercentilesTakeTheNearestRank) {
    struct Case {
        std::vector<double> samples;
        double fraction, expected;
    };
    const Case cases[] = {
        {{}, 0.5, 0.0},
        {{4.0}, 0.99, 4.0},
        {{3.0, 1.0, 2.0}, 0.5, 2.0},
        {{1.0, 2.0, 3.0, 4.0}, 0.5, 2.0},
        {{1.0, 2.0, 3.0, 4.0}, 1.0, 4.0},
        {{1.0, 2.0, 3.0, 4.0}, 0.0, 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(FrameTimes::percentile(c.samples, c.fraction), c.expected);
    // The 99th of a hundred frames is the second slowest, so one spike does not hide in it.
    std::vector<double> hundred(100, 1.0);
    hundred[10] = 9.0;
    hundred[20] = 5.0;
    EXPECT_DOUBLE_EQ(FrameTimes::percentile(hundred, 0.99), 5.0);
}

TEST(FrameTimes, ReportIsOneJsonObject) {
    FrameTimes t;
    t.cpuMs = {1.0, 2.0, 3.0};
    t.processCpuMs = {1.5, 6.0, 7.0};
    t.wallMs = {2.0, 2.5, 30.0};
    nlohmann::json j = nlohmann::json::parse(t.report());
    EXPECT_EQ(j["frames"], 3);
    EXPECT_DOUBLE_EQ(j["cpu_median_ms"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(j["cpu_max_ms"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(j["wall_p99_ms"].get<double>(), 30.0);
    // Every thread's CPU beside the main thread's.
    EXPECT_DOUBLE_EQ(j["process_cpu_median_ms"].get<double>(), 6.0);
    EXPECT_DOUBLE_EQ(j["process_cpu_p99_ms"].get<double>(), 7.0);
}

}  // namespace
