/*
 * Checks plat::ShellExecute in two ways. With a hook installed, each call's verb, file,
 * parameters, directory and show flag reach the hook, and the hook's return value becomes the
 * call's result. With no hook, a missing path and an unknown verb fail with error codes.
 */
#include "platform/system/shell.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ShellExecute, HookSeesTheCallAndDecidesTheResult)
{
    std::vector<plat::ShellExecuteCall> calls;
    plat::SetShellExecuteHook([&](const plat::ShellExecuteCall& call) -> intptr_t {
        calls.push_back(call);
        return call.file.starts_with(u"https://") ? 42 : plat::SE_ERR_NOASSOC;
    });
    // The hook returns 42 for https files, and a result above 32 is what counts as success here.
    EXPECT_GT(plat::ShellExecute(u"Open", u"https://a.example/x", u"", u"", plat::SW_SHOWNORMAL), 32);
    EXPECT_EQ(plat::ShellExecute(u"Open", u"/tmp", u"p", u"d", plat::SW_SHOW), plat::SE_ERR_NOASSOC);
    // The hook is cleared before the assertions, so a failing ASSERT cannot leave it installed for
    // later tests.
    plat::SetShellExecuteHook(nullptr);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].verb, u"Open");
    EXPECT_EQ(calls[0].file, u"https://a.example/x");
    EXPECT_EQ(calls[0].show, plat::SW_SHOWNORMAL);
    EXPECT_EQ(calls[1].parameters, u"p");
    EXPECT_EQ(calls[1].directory, u"d");
}

TEST(ShellExecute, MissingPathAndUnknownVerbFailWithoutTheDesktop)
{
    EXPECT_EQ(plat::ShellExecute(u"open", u"/no/such/file/anywhere", u"", u"", 1), plat::SE_ERR_FNF);
    EXPECT_EQ(plat::ShellExecute(u"print", u"/tmp", u"", u"", 1), plat::SE_ERR_NOASSOC);
}

}  // namespace
