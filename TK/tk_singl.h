// Makes a class a process-wide single instance: constructing a second one or asking for
// a missing one is an internal error. Construction either registers or throws, so every
// destroyed instance is the registered one and the destructor need not check.
#pragma once

#include "TK/tk_except.h"

template <class T>
class tk_singleton {
public:
    static T& instance()
    {
        TK_CHECK(the_instance != nullptr);
        return *static_cast<T*>(the_instance);
    }
    static T* instance_ptr()
    {
        TK_CHECK(the_instance != nullptr);
        return static_cast<T*>(the_instance);
    }
    static bool exists() { return the_instance != nullptr; }

    tk_singleton(const tk_singleton&) = delete;
    tk_singleton& operator=(const tk_singleton&) = delete;

protected:
    tk_singleton()
    {
        TK_CHECK(the_instance == nullptr);
        the_instance = this;
    }
    ~tk_singleton() { the_instance = nullptr; }

private:
    // Kept as the base: the derived object does not exist yet while it is registered.
    static inline tk_singleton* the_instance = nullptr;
};
