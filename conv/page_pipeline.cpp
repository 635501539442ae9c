/*
 * Runs one worker thread per collector. Each worker claims the next page index under the shared
 * mutex and leaves its outcome in a map keyed by that index, while next() waits for the entry at
 * handed. claimed, handed, ready, failed and stopping are all guarded by state, and every change
 * is announced on changed, which both the workers' window wait and next() wait on.
 */
#include "conv/page_pipeline.h"

#include "TK/tk_except.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Far more than any machine's cores: a larger setting asks for as many as may help.
constexpr int max_workers = 64;

} // namespace

page_pipeline::page_pipeline(std::vector<collector> collectorsArg, std::vector<int> pagesArg)
    : collectors(std::move(collectorsArg)), pages(std::move(pagesArg)), window(collectors.size() + 1)
{
    TK_CHECK(!collectors.empty());
    if (collectors.size() == 1) return;
    try {
        // Each lambda holds a reference into collectors, which is never resized after this, so the
        // references stay valid for the threads' lifetime.
        for (const collector& collect : collectors) workers.emplace_back([this, &collect] { work(collect); });
    } catch (...) {
        // Threads that already started are stopped and joined before the error escapes, since
        // destroying a joinable std::thread terminates the program.
        stop();
        throw;
    }
}

page_pipeline::~page_pipeline()
{
    stop();
}

void page_pipeline::stop()
{
    {
        const std::lock_guard<std::mutex> lock(state);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers) worker.join();
    workers.clear();
}

collected_page page_pipeline::next()
{
    TK_CHECK(handed < pages.size());
    // A single collector runs inline on the caller's thread, one page per call.
    if (workers.empty()) return collectors.front()(pages[handed++]);
    std::unique_lock<std::mutex> lock(state);
    changed.wait(lock, [this] { return ready.count(handed) != 0; });
    const auto found = ready.find(handed);
    outcome result = std::move(found->second);
    ready.erase(found);
    ++handed;
    lock.unlock();
    // Handing a page out widens the window, so workers waiting in claim may proceed.
    changed.notify_all();
    if (result.error) std::rethrow_exception(result.error);
    return std::move(result.page);
}

void page_pipeline::work(const collector& collect)
{
    std::size_t index = 0;
    while (claim(index)) {
        outcome result;
        try {
            result.page = collect(pages[index]);
        } catch (...) {
            result.error = std::current_exception();
        }
        deliver(index, std::move(result));
    }
}

// Takes the next page to collect, waiting while the window of pages ahead is full; false
// when there is none left to take.
bool page_pipeline::claim(std::size_t& index)
{
    std::unique_lock<std::mutex> lock(state);
    changed.wait(lock, [this] { return stopping || failed || claimed >= pages.size() || claimed < handed + window; });
    if (stopping || failed || claimed >= pages.size()) return false;
    index = claimed++;
    return true;
}

void page_pipeline::deliver(std::size_t index, outcome result)
{
    {
        const std::lock_guard<std::mutex> lock(state);
        // A failure stops further claims, but pages already claimed still finish; next() rethrows
        // only when it reaches this index, after the earlier pages.
        if (result.error) failed = true;
        ready.emplace(index, std::move(result));
    }
    changed.notify_all();
}

int page_worker_count()
{
    if (const char* jobs = std::getenv("FOLIVERT_JOBS")) {
        const std::string text = jobs;
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // Nine digits at most keep stoi within int range, and "128" yields 64.
        if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), digit)) {
            const int count = std::stoi(text);
            if (count >= 1) return std::min(count, max_workers);
        }
    }
    // hardware_concurrency may report 0 when it cannot tell, which becomes one worker.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}
