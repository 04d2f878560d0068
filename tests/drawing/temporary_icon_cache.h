// A rendered-icon cache of a test's own: a fresh temporary folder and an empty cache, as a new run
// of the program would start with; both are undone afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/wstring.h"
#include "drawing/icon_cache.h"

namespace testicons {

class TemporaryIconCache {
public:
    TemporaryIconCache()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "iconsXXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::u16string folder;
        for (char c : folder_ + "/")
            folder += static_cast<char16_t>(c);
        rg_Korvel_MingLingJi::SetIconCacheFolderForTesting(CWString(folder));
        rg_Korvel_MingLingJi::ResetIconCacheForTesting();
    }
    ~TemporaryIconCache()
    {
        rg_Korvel_MingLingJi::ResetIconCacheForTesting();
        rg_Korvel_MingLingJi::SetIconCacheFolderForTesting(CWString());
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    TemporaryIconCache(const TemporaryIconCache&) = delete;
    TemporaryIconCache& operator=(const TemporaryIconCache&) = delete;

private:
    std::string folder_;
};

}  // namespace testicons
