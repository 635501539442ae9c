/*
 * Keeps a page's deadline on the collecting thread's processor clock: the constructor adds the
 * allowance to the current reading, and runOut compares later readings against that sum.
 */
#include "conv/page_budget.h"

#include "TK/tk_trace.h"

#include <ctime>

namespace {

std::chrono::nanoseconds threadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

page_budget::page_budget(std::chrono::milliseconds time) : deadline(threadTime() + time) {}

bool page_budget::runOut()
{
    if (!exhausted && threadTime() > deadline) {
        trace(2, "The page has run out of time");
        exhausted = true;
    }
    return exhausted;
}
