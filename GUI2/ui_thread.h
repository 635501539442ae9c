// Widgets live on the user-interface thread only: what another thread wants shown is
// handed over to that thread, and the caller waits for the answer.
#pragma once

#include <QCoreApplication>
#include <QThread>

#include <type_traits>

template <class F>
auto on_ui_thread(F f) -> decltype(f())
{
    using result_type = decltype(f());
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) return f();
    if constexpr (std::is_void_v<result_type>) {
        QMetaObject::invokeMethod(application, f, Qt::BlockingQueuedConnection);
    } else {
        result_type result{};
        QMetaObject::invokeMethod(application, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}
