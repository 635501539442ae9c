// The outermost handler of a user-interface event: nothing thrown may cross Qt's event
// loop, so what an event handler raises is reported here and the event ends.
#pragma once

#include "GUI2/g_wiz_sh.h"

#include "TK/error_handler.h"
#include "TK/tk_except.h"

#include <exception>

template <class F>
void gui_guard(F handler)
{
    try {
        handler();
    } catch (const tk_final_exception&) {
    } catch (const tk_exception& e) {
        error_handler::instance().handle(e, 1);
    } catch (const std::exception& e) {
        wizard_shell::error(e.what());
    }
}
