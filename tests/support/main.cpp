// Entry point of every test program. GUI tests run on Qt's offscreen platform, so no display
// is needed; the variable is set here as well as by ctest so a test program started by hand
// behaves the same.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
