#include "TK/tk_threa.h"

#include "TK/error_handler.h"
#include "TK/tk_except.h"
#include "TK/tk_trace.h"

#include <chrono>

namespace {

// A problem that escapes the task goes to the process's reporter: an exception leaving a
// thread would end the process.
void run_task(tk_runnable& task, std::atomic<bool>& running)
{
    try {
        task.run();
    } catch (const tk_final_exception&) {
    } catch (const tk_exception& e) {
        error_handler::instance().handle(e, 1);
    } catch (const std::exception& e) {
        error_handler::instance().handle_failure(e);
    }
    running = false;
}

} // namespace

void tk_runnable::run()
{
    while (!is_done() && !stop_requested()) idle();
    on_finish();
}

void tk_runnable::idle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

tk_converter::tk_converter()
{
    trace(2, "tk_converter::ctor");
}

tk_thread::tk_thread(bool owns_runnable) : owns_runnable(owns_runnable) {}

tk_thread::~tk_thread()
{
    shutdown();
}

std::thread::id tk_thread::start()
{
    TK_CHECK(!is_running());
    cleanup();
    runnable = create_runnable();
    TK_CHECK(runnable != nullptr);
    // Cleared here rather than on the new thread, so that a stop asked for right after
    // start is not lost.
    runnable->stop_flag = false;
    task_running = true;
    worker = std::thread(run_task, std::ref(*runnable), std::ref(task_running));
    return worker.get_id();
}

bool tk_thread::is_running() const
{
    return worker.joinable() && task_running;
}

void tk_thread::stop()
{
    TK_CHECK(is_running());
    stop_and_join();
    cleanup();
}

void tk_thread::cleanup()
{
    TK_CHECK(!is_running());
    if (worker.joinable()) worker.join();
    if (owns_runnable) delete runnable;
    runnable = nullptr;
}

// The task may end by itself between the owner's look and the request: both are fine here.
void tk_thread::shutdown()
{
    if (worker.joinable()) stop_and_join();
    cleanup();
}

void tk_thread::stop_and_join()
{
    runnable->request_stop();
    worker.join();
}
