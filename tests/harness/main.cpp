#include <gtest/gtest.h>

#include <QApplication>

#include "harness/leftovers.h"

// The main() of every test program: widgets need an application, and tests run without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new harness::LeftoverWindows);
    return RUN_ALL_TESTS();
}
