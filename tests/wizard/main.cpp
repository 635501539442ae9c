// The wizard's suite drives real widgets off screen.
#include "wizard/qt_german.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The off-screen platform says so whenever a window is laid out; nothing to see.
void quiet_platform_messages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains("This plugin does not support")) return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet_platform_messages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    load_qt_german(application);
    Q_INIT_RESOURCE(pictures);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
