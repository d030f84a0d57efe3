// Test main: the test process's setup, then the tests.
#include "scratch.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const zomka::test::TestProcess process;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
