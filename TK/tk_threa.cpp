#include "TK/tk_threa.h"

#include "TK/tk_trace.h"

#include <chrono>
#include <thread>

void tk_runnable::run()
{
    while (!is_done()) idle();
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
