/*
 * Drives the thread wrapper through its states using tasks that spin until they are released or
 * asked to stop. owning_thread builds a fresh held_task for each start and counts the live ones,
 * which lets state_of tell idle, running and finished apart. thread_of runs one borrowed task. A
 * table pairs each operation with each state and gives the expected next state, or an internal
 * error with the state unchanged. The remaining tests cover stop joining the task, reuse of a
 * borrowed task, the default run loop, and exceptions passed to the error handler.
 */
#include "TK/tk_except.h"
#include "TK/tk_threa.h"
#include "tests/support/test_support.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Runs until it is released or asked to stop.
class held_task : public tk_runnable {
public:
    explicit held_task(std::atomic<int>* alive = nullptr) : alive(alive)
    {
        if (alive != nullptr) ++*alive;
    }
    ~held_task() override
    {
        if (alive != nullptr) --*alive;
    }
    void run() override
    {
        // Reset on entry so a second run of the same task can be told apart from the first.
        returned = false;
        ++runs;
        while (!stop_requested() && !released) std::this_thread::sleep_for(1ms);
        // Recorded before returning, so a test can tell which of the two ended the loop.
        saw_stop = stop_requested();
        returned = true;
    }

    std::atomic<int> runs{0};
    std::atomic<bool> released{false}, saw_stop{false}, returned{false};

private:
    std::atomic<int>* alive;
};

// Owns a new held task per run and counts those alive, so idle (none) and finished
// (one kept) can be told apart.
class owning_thread : public tk_thread {
public:
    // true makes the thread own the tasks it creates, so an earlier run's task is deleted;
    // thread_of passes false and its task survives.
    owning_thread() : tk_thread(true) {}
    // The tasks count into this object, so they must be gone before it is.
    ~owning_thread() override { shutdown(); }
    tk_runnable* create_runnable() override { return last = new held_task(&alive); }

    held_task* last = nullptr;
    std::atomic<int> alive{0};
};

class thread_of : public tk_thread {
public:
    explicit thread_of(tk_runnable& task) : tk_thread(false), task(task) {}
    tk_runnable* create_runnable() override { return &task; }

private:
    tk_runnable& task;
};

enum class thread_state { idle, running, finished };
const char* const state_names[] = {"idle", "running", "finished"};

thread_state state_of(const owning_thread& thread)
{
    if (thread.is_running()) return thread_state::running;
    // A finished thread still holds its last task until cleanup or shutdown, so a live count above
    // zero means finished.
    return thread.alive > 0 ? thread_state::finished : thread_state::idle;
}

void bring_to(owning_thread& thread, thread_state state)
{
    if (state == thread_state::idle) return;
    thread.start();
    // Waits until the task is inside run, so it is really running before it is released or left
    // running.
    ASSERT_TRUE(eventually([&] { return thread.last->runs == 1; }));
    if (state == thread_state::running) return;
    // Release ends run on its own, without any stop request.
    thread.last->released = true;
    ASSERT_TRUE(eventually([&] { return !thread.is_running(); }));
}

} // namespace

TEST(thread, state_table)
{
    using enum thread_state;
    const std::map<std::string, std::function<void(tk_thread&)>> operations = {
        {"start", [](tk_thread& t) { t.start(); }},
        {"stop", [](tk_thread& t) { t.stop(); }},
        {"cleanup", [](tk_thread& t) { t.cleanup(); }},
        {"shutdown", [](tk_thread& t) { t.shutdown(); }},
    };
    struct transition {
        thread_state from;
        const char* operation;
        std::optional<thread_state> to; // none: an internal error, and the state stays
    };
    // From the table: start and cleanup need a thread that is not running, stop needs a running
    // one, and shutdown is accepted in every state.
    const transition table[] = {
        {idle, "start", running},       {idle, "stop", std::nullopt},    {idle, "cleanup", idle},
        {idle, "shutdown", idle},       {running, "start", std::nullopt}, {running, "stop", idle},
        {running, "cleanup", std::nullopt}, {running, "shutdown", idle}, {finished, "start", running},
        {finished, "stop", std::nullopt}, {finished, "cleanup", idle},   {finished, "shutdown", idle},
    };
    for (const transition& t : table) {
        SCOPED_TRACE(std::string(state_names[static_cast<int>(t.from)]) + ", " + t.operation);
        // A fresh thread for each row, so no row depends on the one before it.
        owning_thread thread;
        bring_to(thread, t.from);
        const auto& operation = operations.at(t.operation);
        if (!t.to) {
            EXPECT_THROW(operation(thread), tk_mail_assertion);
            EXPECT_EQ(state_of(thread), t.from);
            continue;
        }
        operation(thread);
        EXPECT_EQ(state_of(thread), *t.to);
        if (*t.to == running) {
            EXPECT_EQ(thread.alive, 1) << "the previous run's task is deleted";
        }
    }
}

TEST(thread, stop_joins_the_task_after_it_saw_the_stop)
{
    held_task task;
    thread_of thread(task);
    thread.start();
    ASSERT_TRUE(eventually([&] { return task.runs == 1; }));
    // stop returns only after the task has left run, which is why returned and saw_stop can be
    // checked at once.
    thread.stop();
    EXPECT_TRUE(task.returned);
    EXPECT_TRUE(task.saw_stop);
    EXPECT_FALSE(thread.is_running());
}

TEST(thread, a_task_it_does_not_own_survives_cleanup_and_runs_again_without_the_old_stop_request)
{
    held_task task;
    thread_of thread(task);
    thread.start();
    ASSERT_TRUE(eventually([&] { return task.runs == 1; }));
    thread.stop();
    // With a borrowed task, the stop request is still set on the task after stop returns.
    EXPECT_TRUE(task.stop_requested());

    // Starting again clears that request, so the second run ends only when the task is released.
    thread.start();
    ASSERT_TRUE(eventually([&] { return task.runs == 2; }));
    EXPECT_TRUE(thread.is_running());
    task.released = true;
    ASSERT_TRUE(eventually([&] { return !thread.is_running(); }));
    EXPECT_FALSE(task.saw_stop);
    thread.cleanup();
    // cleanup neither deletes nor reruns the borrowed task.
    EXPECT_EQ(task.runs, 2);
}

TEST(thread, the_default_loop_ends_when_asked_to_stop_and_still_finishes)
{
    // Without run overridden, the base loop runs until stopped, and on_finish is still called
    // exactly once.
    struct idling_task : tk_runnable {
        void on_finish() override { ++finished; }
        std::atomic<int> finished{0};
    } task;
    thread_of thread(task);
    thread.start();
    thread.stop();
    EXPECT_EQ(task.finished, 1);
}

TEST(thread, a_problem_leaving_a_task_goes_to_the_error_handler)
{
    struct failing_task : tk_runnable {
        void run() override
        {
            if (standard) throw std::runtime_error("out of memory");
            throw tk_exception("Falsches Passwort", 1);
        }
        bool standard = false;
    } task;
    recording_error_handler handler;
    // One thread for each kind of exception; each ends by itself because run throws at once.
    for (const bool standard : {false, true}) {
        task.standard = standard;
        thread_of thread(task);
        thread.start();
        ASSERT_TRUE(eventually([&] { return !thread.is_running(); }));
    }
    // The handler receives the tk_exception's text, then the standard exception's what() text, in
    // that order.
    EXPECT_EQ(handler.texts, (std::vector<std::string>{"Falsches Passwort", "out of memory"}));
}
