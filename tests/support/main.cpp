// Entry point of every test program. GUI tests run on Qt's offscreen platform, so no display
// is needed; the variable is set here as well as by ctest so a test program started by hand
// behaves the same. The platform's application object is made once, for all tests.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/window/application.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a private runtime folder; a bare CI shell has none, and Qt would say so each run.
    if (!getenv("XDG_RUNTIME_DIR")) {
        std::string folder = "/tmp/runtime-" + std::to_string(getuid());
        mkdir(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
    }
    testing::InitGoogleTest(&argc, argv);
    plat::InitApplication(argc, argv);
    int result = RUN_ALL_TESTS();
    plat::ShutdownApplication();
    return result;
}
