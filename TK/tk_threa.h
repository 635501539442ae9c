// The interface of a task a thread runs, and the base of a converting task.
#pragma once

#include <string>

class tk_runnable {
public:
    virtual ~tk_runnable() = default;
    // Loops on is_done, idling in between, then finishes.
    virtual void run();
    virtual bool is_done() { return false; }
    virtual void idle();
    virtual void on_finish() {}
};

class tk_converter : public tk_runnable {
public:
    tk_converter();

    std::string src;
    std::string dest;
};
