// The public logs that some tests read. They live beside the repository, not in it, so a clone
// of the repository alone lacks them: a test that needs one skips and names what is missing.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

// The folder of the test data: $LOGANALYSER_TESTDATA when set (a worktree that lies elsewhere
// points there), else ../shared/testdata beside the repository.
inline std::string TestDataFolder()
{
    if (const char* folder = std::getenv("LOGANALYSER_TESTDATA"); folder && *folder)
        return folder;
    return LOGANALYSER_TESTDATA;
}

inline std::string TestDataPath(std::string_view relative)
{
    return TestDataFolder() + "/" + std::string(relative);
}

inline bool HasTestData(std::string_view relative)
{
    return std::ifstream(TestDataPath(relative), std::ios::binary).good();
}

inline std::string MissingTestData(std::string_view relative)
{
    return "test data missing: " + TestDataPath(relative) +
           " (the public logs kept beside the repository in ../shared/testdata; "
           "set LOGANALYSER_TESTDATA to their folder)";
}

// The whole file; empty when it cannot be read.
inline std::string ReadTestData(std::string_view relative)
{
    std::ifstream in(TestDataPath(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Ends the current test as skipped when the file is missing.
#define SKIP_WITHOUT_TEST_DATA(relative)                          \
    do {                                                          \
        if (!HasTestData(relative))                               \
            GTEST_SKIP() << MissingTestData(relative);            \
    } while (0)
