/*
 * Checks that GetProgramPath gives a non-empty absolute path that names the tests_platform
 * program.
 */
#include "platform/system/program_path.h"

#include <gtest/gtest.h>

TEST(ProgramPath, IsAnAbsolutePathToThisTestProgram)
{
    std::u16string path = plat::GetProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), u'/');
    EXPECT_NE(path.find(u"tests_platform"), std::u16string::npos);
}
