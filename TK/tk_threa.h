// The interface of a task a thread runs, the base of a converting task, and the thread
// that runs one task at a time.
#pragma once

#include <atomic>
#include <string>
#include <thread>

class tk_runnable {
public:
    virtual ~tk_runnable() = default;
    // Loops on is_done, idling in between, until done or asked to stop, then finishes.
    virtual void run();
    virtual bool is_done() { return false; }
    virtual void idle();
    virtual void on_finish() {}

    // Asks the task to end at its next safe point; any thread may ask.
    virtual void request_stop() { stop_flag = true; }
    bool stop_requested() const { return stop_flag; }

private:
    // A run started by tk_thread begins without a stop request.
    friend class tk_thread;
    std::atomic<bool> stop_flag{false};
};

class tk_converter : public tk_runnable {
public:
    tk_converter();

    std::string src;
    std::string dest;
};

// Runs the task that create_runnable gives on a thread of its own. Nothing ends a thread
// from outside: stop asks the task to stop and waits for it.
//
//   state     | start                 | stop           | cleanup        | shutdown
//   idle      | running               | internal error | idle           | idle
//   running   | internal error        | idle           | internal error | idle (stops it)
//   finished  | running (after clean) | internal error | idle           | idle
class tk_thread {
public:
    // With owns_runnable, the task is deleted when the thread is forgotten.
    explicit tk_thread(bool owns_runnable);
    virtual ~tk_thread();
    tk_thread(const tk_thread&) = delete;
    tk_thread& operator=(const tk_thread&) = delete;

    // The task of the next run.
    virtual tk_runnable* create_runnable() = 0;

    std::thread::id start();
    // True until the task's run has returned.
    bool is_running() const;
    // Asks the running task to stop, waits until it has, and forgets the thread.
    void stop();
    // Forgets a finished thread.
    void cleanup();
    // What an owner calls when it closes: stops a running task, forgets a finished one.
    void shutdown();

private:
    void stop_and_join();

    std::thread worker;
    bool owns_runnable;
    tk_runnable* runnable = nullptr;
    std::atomic<bool> task_running{false};
};
