// Test main for widget tests: a QApplication after the test process's setup.
#include "scratch.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const zomka::test::TestProcess process;
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
