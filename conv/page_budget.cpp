#include "conv/page_budget.h"

#include "TK/tk_trace.h"

bool page_budget::runOut()
{
    if (!exhausted && std::chrono::steady_clock::now() > deadline) {
        trace(2, "The page has run out of time");
        exhausted = true;
    }
    return exhausted;
}
