#include "platform/system/file_dialog.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(FileDialog, OpenFileHook)
{
    plat::OpenFileRequest request;
    request.filter = u"日志文件(*.log)|*.log";
    plat::SetOpenFileNameHook([](plat::OpenFileRequest& r) {
        r.fileName = u"/logs/" + r.defaultExtension;
        return true;
    });
    request.defaultExtension = u"log";
    EXPECT_TRUE(plat::GetOpenFileName(request));
    EXPECT_EQ(request.fileName, u"/logs/log");
    plat::SetOpenFileNameHook(nullptr);
}

}  // namespace
