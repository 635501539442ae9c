#include "TK/tk_except.h"
#include "conv/page_pipeline.h"
#include "tests/support/config_home.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

namespace {

std::vector<int> numbered(int count)
{
    std::vector<int> pages(count);
    std::iota(pages.begin(), pages.end(), 1);
    return pages;
}

// Collectors that take a while, longer for some pages than for others, so that later pages
// often finish first; they count the pages collected and not yet handed out.
struct slow_collectors {
    std::atomic<int> inFlight{0};
    std::atomic<int> mostInFlight{0};
    std::mutex seenMutex;
    std::set<int> seen;
    int failingPage = 0;

    page_pipeline::collector one()
    {
        return [this](int page) {
            const int now = ++inFlight;
            for (int most = mostInFlight; now > most && !mostInFlight.compare_exchange_weak(most, now);) {
            }
            {
                const std::lock_guard<std::mutex> lock(seenMutex);
                seen.insert(page);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(page * 7919 % 3000));
            if (page == failingPage) throw tk_exception("Seite kaputt", 1);
            collected_page collected;
            collected.number = page;
            return collected;
        };
    }
    std::vector<page_pipeline::collector> several(int count)
    {
        std::vector<page_pipeline::collector> collectors;
        for (int i = 0; i < count; ++i) collectors.push_back(one());
        return collectors;
    }
    int handedOut(const collected_page& page)
    {
        --inFlight;
        return page.number;
    }
};

} // namespace

TEST(page_pipeline, hands_pages_out_in_order_with_at_most_one_more_than_the_workers_in_flight)
{
    for (const int workers : {2, 3, 5}) {
        slow_collectors collectors;
        const std::vector<int> pages = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4};
        page_pipeline pipeline(collectors.several(workers), pages);
        for (const int expected : pages) EXPECT_EQ(collectors.handedOut(pipeline.next()), expected);
        // Besides the page handed out last, which counts until its receiver is done with it.
        EXPECT_LE(collectors.mostInFlight, workers + 1 + 1) << workers << " workers";
        EXPECT_GT(collectors.mostInFlight, 1) << "several pages are collected at once";
    }
}

// Pages before the failed one are handed out; its own error comes where it would have
// been, and pages well after it are never collected.
TEST(page_pipeline, a_failed_page_raises_its_error_in_its_place)
{
    for (const int workers : {1, 3}) {
        slow_collectors collectors;
        collectors.failingPage = 7;
        page_pipeline pipeline(collectors.several(workers), numbered(40));
        for (int page = 1; page < 7; ++page) EXPECT_EQ(collectors.handedOut(pipeline.next()), page);
        try {
            pipeline.next();
            ADD_FAILURE() << "page 7 was handed out";
        } catch (const tk_exception& e) {
            EXPECT_STREQ(e.what(), "Seite kaputt");
        }
        const std::lock_guard<std::mutex> lock(collectors.seenMutex);
        EXPECT_LE(*collectors.seen.rbegin(), 7 + workers + 1) << workers << " workers";
    }
}

// A conversion stopped after two pages ends its pipeline: the workers finish the pages in
// flight and end, and no further page is collected.
TEST(page_pipeline, ends_after_the_pages_in_flight_when_dropped)
{
    slow_collectors collectors;
    {
        page_pipeline pipeline(collectors.several(3), numbered(200));
        collectors.handedOut(pipeline.next());
        collectors.handedOut(pipeline.next());
    }
    EXPECT_LE(collectors.seen.size(), 2u + 4u);
}

// One worker is the order of a conversion without threads: each page is collected on the
// asking thread, when it is asked for.
TEST(page_pipeline, a_single_collector_collects_on_the_asking_thread_when_asked)
{
    std::vector<std::thread::id> threads;
    std::vector<page_pipeline::collector> one = {[&threads](int page) {
        threads.push_back(std::this_thread::get_id());
        collected_page collected;
        collected.number = page;
        return collected;
    }};
    page_pipeline pipeline(std::move(one), numbered(3));
    EXPECT_TRUE(threads.empty());
    EXPECT_EQ(pipeline.next().number, 1);
    EXPECT_EQ(pipeline.next().number, 2);
    EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

TEST(page_pipeline, the_workers_come_from_FOLIVERT_JOBS_or_the_cores)
{
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const struct {
        const char* value;
        int workers;
    } cases[] = {{"1", 1},      {"3", 3},       {"16", 16},    {"99", 64},          {"100000", 64}, {"0", cores},
                 {"", cores},   {"-2", cores},  {"two", cores}, {"2x", cores}, {"99999999999", cores}, {" 2", cores}};
    for (const auto& c : cases) {
        const scoped_environment_variable jobs("FOLIVERT_JOBS", c.value);
        EXPECT_EQ(page_worker_count(), c.workers) << '"' << c.value << '"';
    }
    ::unsetenv("FOLIVERT_JOBS");
    EXPECT_EQ(page_worker_count(), cores);
}
