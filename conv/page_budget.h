// A page's allowance of time and of what its content unpacks to. Real pages stay far below
// every limit; a page beyond one (a decompression bomb, a stream of endless operands, a
// picture of billions of pixels, drawing that never ends) is left out, so that every page
// ends in bounded time and memory.
#pragma once

#include <chrono>
#include <cstdint>

struct page_limits {
    // Both passes over a page together, in the processor time of the thread that collects
    // it, so that a busy machine cuts no page short.
    std::chrono::milliseconds time{30000};
    // The page's content streams together, and each form it holds, decoded.
    std::uint64_t contentBytes = std::uint64_t{256} << 20;
    // Each picture it holds, by the pixels it declares.
    std::uint64_t picturePixels = std::uint64_t{512} << 20;
};

// The page's clock, which the library asks between operators while it draws. It is made
// and asked on the thread that collects the page.
class page_budget {
public:
    explicit page_budget(std::chrono::milliseconds time);

    // True once the page's time has run out, which spends the budget.
    bool runOut();
    // The library's abort check; the data is a page_budget.
    static bool abortCheck(void* budget) { return static_cast<page_budget*>(budget)->runOut(); }
    void spend() { exhausted = true; }
    bool spent() const { return exhausted; }

private:
    const std::chrono::nanoseconds deadline;
    bool exhausted = false;
};
