// Entry point of every test program. GUI tests run on Qt's offscreen platform, so no display
// is needed; the variable is set here as well as by ctest so a test program started by hand
// behaves the same. The platform's application object is made once, for all tests.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/window/application.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    plat::InitApplication(argc, argv);
    int result = RUN_ALL_TESTS();
    plat::ShutdownApplication();
    return result;
}
