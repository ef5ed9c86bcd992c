// The long run of the software extended type against the x87 unit: 100 million cases per
// operation unless told (soft_extended_long [cases] [seed], or DECYBEL_SOFT_EXTENDED_CASES and
// DECYBEL_SOFT_EXTENDED_SEED), on every core, with the figures printed.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/differential/soft_extended_differential.h"

using namespace soft_extended_check;

// Splits each operation's cases into chunks, lets a pool of threads claim them from one shared
// list, and merges the results into one tally per operation. Seeds are fixed when the list is
// built, so which thread runs a chunk has no effect on its operands. The tallies are printed once
// the pool has finished, and the exit status is 0 only if no operation differed.
int main(int argc, char** argv) {
    const char* casesText = argc > 1 ? argv[1] : std::getenv("DECYBEL_SOFT_EXTENDED_CASES");
    const char* seedText = argc > 2 ? argv[2] : std::getenv("DECYBEL_SOFT_EXTENDED_SEED");
    const std::uint64_t cases = casesText ? std::strtoull(casesText, nullptr, 10) : 100'000'000;
    const std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 20261221;
    constexpr std::uint64_t kChunk = 1'000'000;
    struct Task {
        Operation operation;
        std::uint64_t seed;
        std::uint64_t cases;
    };
    std::vector<Task> tasks;
    // 2,500,000 cases become chunks of 1,000,000, 1,000,000 and 500,000, their seeds 1,000,003
    // apart.
    for (const Operation operation : AllOperations())
        for (std::uint64_t done = 0, chunk = 0; done < cases; done += kChunk, ++chunk)
            tasks.push_back(
                {operation,
                 seed + chunk * std::uint64_t{1000003} + static_cast<std::uint64_t>(operation),
                 std::min(kChunk, cases - done)});
    // Indexed by the enum's value, so the operations listed must number from 0 without gaps.
    std::vector<Tally> tallies(AllOperations().size());
    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment gives each index to one worker; a worker stops at its first index
        // past the end.
        for (std::size_t i; (i = next++) < tasks.size();) {
            const Tally t = Compare(tasks[i].operation, tasks[i].seed, tasks[i].cases);
            // Taken after the comparison, so that only the merging is serialized.
            const std::lock_guard<std::mutex> lock(mutex);
            tallies[static_cast<std::size_t>(tasks[i].operation)].Merge(t);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
    // After the joins the tallies can be read without the mutex.
    for (auto& thread : pool) thread.join();

    bool agree = true;
    std::printf("software extended against the x87 unit: %llu cases per operation, seed %llu\n",
                static_cast<unsigned long long>(cases), static_cast<unsigned long long>(seed));
    for (const Operation operation : AllOperations()) {
        const Tally& t = tallies[static_cast<std::size_t>(operation)];
        std::printf("%-12s %llu cases, %llu differences\n", OperationName(operation),
                    static_cast<unsigned long long>(t.cases),
                    static_cast<unsigned long long>(t.differences));
        for (const std::string& d : t.firstDifferences) std::printf("  %s\n", d.c_str());
        agree = agree && t.differences == 0;
    }
    return agree ? 0 : 1;
}
