// Many charts calculated on several threads at once come out byte for byte
// as when they are calculated one after another: the engine keeps no state
// between calls, and each thread opens the precise library for itself.
// Run under ThreadSanitizer in its own build (README).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/core_record.h"
#include "ephem/chart_engine.h"
#include "ephem/driver.h"
#include "tests/support/chart_fixtures.h"

namespace {

// Every chart type, both ephemerides and zodiacs, several house systems, the
// true node, a solar arc, polar latitudes with their maths errors.
std::vector<ephem::ChartSpec> charts_to_make() {
    const struct {
        void (*load)();
        int16_t ephemeris, zodiac, house_system, node_kind;
    } kinds[] = {
        {load_natal_fixture, 0, 0, 0, 0},
        {load_transit_fixture, 1, 1, 3, 1},
        {[] { load_progressed_fixture(1); }, 0, 1, 1, 0},
        {[] { load_progressed_fixture(0); }, 1, 0, 5, 0},
        {load_comparative_fixture, 1, 0, 2, 1},
        {[] {
             load_transit_fixture();
             set_polar_chart(4179);
         },
         0, 0, 0, 0},
        {[] {
             load_natal_fixture();
             set_polar_chart(4179);
         },
         1, 1, 1, 0},
    };
    std::vector<ephem::ChartSpec> charts_made_of;
    for (const auto& kind : kinds) {
        for (int16_t minute = 0; minute < 60; minute += 7) {
            kind.load();
            core::record.ephemeris = kind.ephemeris;
            core::record.zodiac = kind.zodiac;
            core::record.house_system = kind.house_system;
            core::record.node_kind = kind.node_kind;
            core::record.chart_input[0].minute = minute;
            charts_made_of.push_back(ephem::chart_spec_of_record(0));
        }
    }
    return charts_made_of;
}

void append(std::string& out, const void* bytes, std::size_t size) {
    out.append(static_cast<const char*>(bytes), size);
}

// The bytes of what a calculation gave, field by field (not the padding).
std::string result_bytes(int16_t done, const ephem::ChartResult& r) {
    std::string out;
    append(out, &done, sizeof done);
    append(out, &r.status, sizeof r.status);
    for (const ephem::CalculatedChart* c : {&r.natal, &r.derived}) {
        const bool flags[] = {c->kept_as_made, c->moment_done, c->positions_done, c->analysis_done};
        append(out, flags, sizeof flags);
        append(out, &c->moment, sizeof c->moment);
        append(out, c->cusps, sizeof c->cusps);
        append(out, &c->undefined_houses, sizeof c->undefined_houses);
        append(out, c->bodies, sizeof c->bodies);
    }
    append(out, &r.aspects_done, sizeof r.aspects_done);
    append(out, &r.aspects, sizeof r.aspects);
    for (const std::string& entry : r.log) out += entry + '\n';
    return out;
}

std::string calculated(const ephem::ChartSpec& made_of) {
    const bool event = core::is_event_chart(made_of.chart_type);
    ephem::ChartResult result;
    const int16_t done = ephem::calculate_chart(made_of, {true, event, true}, result);
    return result_bytes(done, result);
}

TEST(ThreadedCharts, ManyChartsOnSeveralThreadsAreThoseCalculatedOneAfterAnother) {
    const std::vector<ephem::ChartSpec> charts_made_of = charts_to_make();
    std::vector<std::string> one_by_one;
    for (const ephem::ChartSpec& made_of : charts_made_of)
        one_by_one.push_back(calculated(made_of));
    bool any_logged = false;
    for (const std::string& bytes : one_by_one)
        any_logged = any_logged || bytes.find("DOMAIN ERROR") != std::string::npos;
    ASSERT_TRUE(any_logged) << "the polar charts log their maths errors";

    constexpr int kThreads = 4;
    constexpr int kRounds = 3;  // each chart several times, on whichever thread
    std::vector<std::string> threaded(charts_made_of.size() * kRounds);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (std::size_t k = next++; k < threaded.size(); k = next++)
                threaded[k] = calculated(charts_made_of[k % charts_made_of.size()]);
            ephem::end_calculation_thread();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t k = 0; k < threaded.size(); ++k)
        EXPECT_TRUE(threaded[k] == one_by_one[k % charts_made_of.size()])
            << "chart " << k % charts_made_of.size();
}

}  // namespace
