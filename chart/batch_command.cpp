#include "chart/batch_command.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "chart/batch_results.h"
#include "chart/chart_command.h"
#include "chart/exchange_files.h"
#include "core/chart_settings.h"
#include "core/command_file.h"
#include "ephem/driver.h"
#include "ephem/ephemeris_choice.h"
#include "ephem/extra_points.h"

namespace chart {

namespace {

// Charts read, calculated and written a block at a time, so that memory
// stays the same however long the file is.
constexpr std::size_t kRowsPerThread = 1024;
constexpr int kMostThreads = 64;
// A thread takes this many jobs of a block at a time, so that neighbouring
// jobs, which share cache lines, are mostly one thread's; on eight threads
// it took the batch from 0.78 to 0.83 of eight times one thread's rate.
constexpr std::size_t kClaim = 16;

struct BatchRequest {
    std::string file;
    bool json = false;
    int16_t ephemeris = core::kBuiltinEphemeris;
    int16_t house_system = -1;  // -1: as a new chart has it
    int16_t zodiac = -1;
    int16_t points = 0;  // core::kChironBit, core::kLilithBit
    int threads = 1;
};

// A house system by its name as the command file takes it, in any case
// ("wholesign", "PLACIDUS").
bool parse_house_system(const std::string& text, int16_t& value) {
    for (int16_t system = 0; system < core::kHouseSystemCount; ++system) {
        std::string name;
        for (const char* c = core::kHouseSystemNames[system]; *c != 0; ++c)
            if (*c != ' ') name += static_cast<char>(*c - 'A' + 'a');
        if (text == name) value = system;
    }
    return value >= 0;
}

bool parse_batch(int argc, const char* const* argv, BatchRequest& request) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool has_value = i + 1 < argc;
        if (argument == "--format" && has_value) {
            const std::string format = argv[++i];
            if (format != "csv" && format != "json") return false;
            request.json = format == "json";
        } else if (argument == "--precise") {
            request.ephemeris = core::kPreciseEphemeris;
        } else if (argument == "--houses" && has_value) {
            if (!parse_house_system(argv[++i], request.house_system)) return false;
        } else if (argument == "--zodiac" && has_value) {
            const std::string zodiac = argv[++i];
            if (zodiac != "tropical" && zodiac != "sidereal") return false;
            request.zodiac = zodiac == "sidereal" ? 1 : 0;
        } else if (argument == "--points" && has_value) {
            request.points = core::named_points(argv[++i]);
            if (request.points < 0) return false;
        } else if (argument == "--threads" && has_value) {
            const std::string count = argv[++i];
            if (count.empty() || count.size() > 2 ||
                count.find_first_not_of("0123456789") != std::string::npos)
                return false;
            request.threads = std::stoi(count);
            if (request.threads < 1 || request.threads > kMostThreads) return false;
        } else if (!argument.empty() && argument[0] != '-' && request.file.empty()) {
            request.file = argument;
        } else {
            return false;
        }
    }
    return !request.file.empty();
}

// A job's strings keep their room from block to block, and the thread that
// calculates it copies into them what it made in its own: memory that one
// thread takes and another gives back holds both up on the allocator's lock,
// which made each chart a fifth slower on eight threads than on one.
struct BatchJob {
    ExchangeText text;
    ExchangeRow said;    // the row's line, notes and refusal, without its chart
    std::string output;  // the chart's result, or empty when it has none
};

// A thread's own chart in the making, used for one job after another.
struct JobChart {
    ExchangeRow row;
    ephem::ChartSpec made_of;
    ephem::ChartResult result;
};

// What every chart of the batch shares: the settings of a new chart with
// the batch's choices, so that each chart calculates as the programs would
// calculate it, and the file's format and columns.
struct BatchBase {
    const BatchRequest* request;
    const ExchangeReader* reader;
    ephem::ChartSpec made_of;
};

ephem::ChartSpec base_chart_of(const BatchRequest& request) {
    build_natal_base(core::record);
    core::record.ephemeris = request.ephemeris;
    if (request.house_system >= 0) core::record.house_system = request.house_system;
    if (request.zodiac >= 0) core::record.zodiac = request.zodiac;
    core::choose_extra_points(core::record, request.points);
    return ephem::chart_spec_of_record(0);
}

// One chart from its text to its result; it touches nothing but its job.
void calculate_job(const BatchBase& base, BatchJob& job, JobChart& chart) {
    job.output.clear();
    chart.row = exchange_row_of(*base.reader, job.text);
    if (chart.row.refusal.empty())
        chart.row.refusal = exchange_chart_refusal(chart.row.chart, base.request->ephemeris);
    job.said.line = chart.row.line;
    job.said.refusal = chart.row.refusal;
    job.said.notes = chart.row.notes;
    if (!chart.row.refusal.empty()) return;
    chart.made_of = base.made_of;
    chart.made_of.calendar = chart.row.chart.calendar;
    std::string cut;
    fill_chart_input(chart.row.chart, base.made_of.settings.time_convention, chart.made_of.input,
                     chart.made_of.offset_remainder, cut);
    ephem::ChartGoal goal;
    goal.aspects = base.request->json;
    chart.result = ephem::ChartResult{};
    if (ephem::calculate_chart(chart.made_of, goal, chart.result) == 0) return;
    const ephem::ChartSettings& settings = chart.made_of.settings;
    // The chart's bodies keep no motion for the Moon; a batch gives it.
    ephem::CalculatedChart& natal = chart.result.natal;
    natal.bodies[core::kMoon].travel =
        ephem::ephemeris_theory(settings.ephemeris).moon_motion(natal.moment);
    char notice[80];
    if (ephem::chart_left_out_notice(natal.bodies, ephem::bounded_body_count(settings),
                                     settings.points, notice, sizeof notice))
        job.said.notes.emplace_back(notice);
    if (base.request->json)
        append_batch_json_row(job.output, chart.row.line, chart.row.chart.name, settings,
                              chart.result);
    else
        append_batch_csv_row(job.output, chart.row.line, chart.row.chart.name, settings,
                             chart.result.natal);
}

// The threads that calculate for the whole batch: each takes the next jobs
// of the block in hand until none is left, so that a slow chart holds up
// no other. Kept from block to block, each keeps its own allocations and
// the library's open files.
struct BatchThreads {
    const BatchBase* base;
    std::vector<BatchJob>* block = nullptr;
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};
    bool finished = false;
    std::barrier<> start;
    std::barrier<> done;
    std::vector<std::thread> threads;

    BatchThreads(const BatchBase& batch_base, int count_of_threads)
        : base(&batch_base), start(count_of_threads + 1), done(count_of_threads + 1) {
        for (int thread = 0; thread < count_of_threads; ++thread)
            threads.emplace_back([this] { run(); });
    }

    void run() {
        JobChart chart;
        while (true) {
            start.arrive_and_wait();
            if (finished) break;
            for (std::size_t first; (first = next.fetch_add(kClaim)) < count;)
                for (std::size_t i = first; i < std::min(count, first + kClaim); ++i)
                    calculate_job(*base, (*block)[i], chart);
            done.arrive_and_wait();
        }
        ephem::end_calculation_thread();
    }

    // Sets the threads on a block; finish_block waits until it is done.
    void begin_block(std::vector<BatchJob>& jobs, std::size_t jobs_count) {
        block = &jobs;
        count = jobs_count;
        next = 0;
        start.arrive_and_wait();
    }
    void finish_block() { done.arrive_and_wait(); }

    ~BatchThreads() {
        finished = true;
        start.arrive_and_wait();
        for (std::thread& thread : threads) thread.join();
    }
};

}  // namespace

int run_batch(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    BatchRequest request;
    if (!parse_batch(argc, argv, request)) {
        std::fputs(
            "Usage: vornel-chart batch FILE.csv|FILE.aaf [--format csv|json] [--precise]\n"
            "       [--houses SYSTEM] [--zodiac tropical|sidereal] [--points LIST]\n"
            "       [--threads N]\n",
            err);
        return kChartUsage;
    }
    ExchangeReader reader;
    if (!open_exchange_file(request.file, reader, err)) return kChartFileFault;
    const BatchBase base{&request, &reader, base_chart_of(request)};
    if (!request.json) std::fputs(batch_csv_header(base.made_of.settings).c_str(), out);
    // Two blocks in turn: while the threads calculate one, this thread
    // writes the block before it and reads the one after.
    std::vector<BatchJob> blocks[2];
    std::size_t counts[2] = {};
    for (std::vector<BatchJob>& block : blocks) block.resize(kRowsPerThread * request.threads);
    auto read_block = [&](int which) {
        std::size_t& count = counts[which];
        count = 0;
        while (count < blocks[which].size() &&
               read_exchange_text(reader, blocks[which][count].text))
            ++count;
    };
    bool any_refused = false;
    auto write_block = [&](int which) {
        for (std::size_t i = 0; i < counts[which]; ++i) {
            BatchJob& job = blocks[which][i];
            if (job.said.refusal.empty() && job.output.empty())
                job.said.refusal = "the chart could not be calculated";
            say_exchange_row(err, request.file, job.said);
            any_refused = any_refused || !job.said.refusal.empty();
            std::fwrite(job.output.data(), 1, job.output.size(), out);
        }
        counts[which] = 0;
    };
    int current = 0;
    read_block(current);
    {
        BatchThreads threads(base, request.threads);
        while (counts[current] > 0) {
            threads.begin_block(blocks[current], counts[current]);
            const int other = 1 - current;
            write_block(other);
            read_block(other);
            threads.finish_block();
            current = other;
        }
    }
    write_block(1 - current);
    close_exchange_file(reader);
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fputs("vornel-chart: the results could not be written\n", err);
        return kChartFileFault;
    }
    return any_refused ? kChartFileFault : kChartDone;
}

}  // namespace chart
