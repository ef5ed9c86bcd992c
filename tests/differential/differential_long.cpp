// The long differential run: millions of generated cases per routine against the reference
// model, on every core, with the figures printed. Usage: differential_long [cases] [seed]; the
// environment's DECYBEL_DIFFERENTIAL_CASES and DECYBEL_DIFFERENTIAL_SEED stand in for them.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/differential/comparison.h"

using namespace differential;

int main(int argc, char** argv) {
    const char* cases_text = argc > 1 ? argv[1] : std::getenv("DECYBEL_DIFFERENTIAL_CASES");
    const char* seed_text = argc > 2 ? argv[2] : std::getenv("DECYBEL_DIFFERENTIAL_SEED");
    const std::int64_t cases = cases_text ? std::atoll(cases_text) : 2'000'000;
    const std::uint64_t seed = seed_text ? std::strtoull(seed_text, nullptr, 10) : 20261221;
    // Each routine's cases in chunks; the two ParseNumber routines share the program-wide
    // separator and input values, so one worker at a time runs them.
    constexpr std::int64_t kChunk = 50'000;
    struct Task {
        Routine routine;
        std::uint64_t seed;
        std::int64_t cases;
    };
    std::vector<Task> tasks;
    for (Routine r : AllRoutines())
        for (std::int64_t done = 0, chunk = 0; done < cases; done += kChunk, ++chunk)
            tasks.push_back({r, seed + static_cast<std::uint64_t>(chunk) * 1000003ULL,
                             std::min(kChunk, cases - done)});
    std::vector<Tally> tallies(AllRoutines().size());
    std::mutex tally_mutex, number_entry_mutex;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < tasks.size();) {
            const Task& task = tasks[i];
            const bool number_entry = task.routine == Routine::ParseNumberPoint ||
                                      task.routine == Routine::ParseNumberComma;
            Tally t;
            if (number_entry) {
                std::lock_guard<std::mutex> lock(number_entry_mutex);
                t = Compare(task.routine, task.seed, task.cases);
            } else {
                t = Compare(task.routine, task.seed, task.cases);
            }
            std::lock_guard<std::mutex> lock(tally_mutex);
            tallies[static_cast<std::size_t>(task.routine)].Merge(t);
        }
    };
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
    for (auto& th : pool) th.join();

    bool agree = true;
    std::printf("differential run: %lld cases per routine, seed %llu\n",
                static_cast<long long>(cases), static_cast<unsigned long long>(seed));
    for (Routine r : AllRoutines()) {
        const Tally& t = tallies[static_cast<std::size_t>(r)];
        std::printf("%s\n", t.Summary(RoutineName(r)).c_str());
        agree = agree && t.disagreements == 0 && t.dirty_flags == 0;
    }
    return agree ? 0 : 1;
}
