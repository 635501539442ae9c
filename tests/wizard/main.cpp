// The wizard's suite drives real widgets off screen.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(pictures);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
