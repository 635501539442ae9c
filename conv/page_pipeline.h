// Pages collected on several threads and handed out strictly in order, so that the
// document is written exactly as one thread would write it. Each worker thread collects
// with its own collector; at most one page more than there are workers is collected ahead
// of the page handed out last, so memory grows with the workers, not with the pages. With
// a single collector no thread is started: each page is collected when it is asked for.
// A page whose collection fails raises its error where it is handed out, after the pages
// before it; no page after it is collected.
#pragma once

#include "conv/page_collector.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class page_pipeline {
public:
    // One worker's way of collecting a page, given its number.
    using collector = std::function<collected_page(int page)>;

    // The pages to collect, in the order they are asked for.
    page_pipeline(std::vector<collector> collectors, std::vector<int> pages);
    // Stops the workers once the pages in flight are collected, and drops those.
    ~page_pipeline();
    page_pipeline(const page_pipeline&) = delete;
    page_pipeline& operator=(const page_pipeline&) = delete;

    // The next page in order, waiting for it; raises what its collection raised.
    collected_page next();

private:
    struct outcome {
        collected_page page;
        std::exception_ptr error;
    };

    void stop();
    void work(const collector& collect);
    bool claim(std::size_t& index);
    void deliver(std::size_t index, outcome result);

    std::vector<collector> collectors;
    const std::vector<int> pages;
    const std::size_t window;
    std::mutex state;
    std::condition_variable changed;
    std::size_t claimed = 0;
    std::size_t handed = 0;
    std::map<std::size_t, outcome> ready;
    // No page after a failed one is collected; stopping ends the workers.
    bool failed = false;
    bool stopping = false;
    std::vector<std::thread> workers;
};

// The number of threads that collect pages: FOLIVERT_JOBS when it names a number from 1 on
// (at most 64), else one per core.
int page_worker_count();
