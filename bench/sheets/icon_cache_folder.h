// A rendered-icon cache of a sheet's own: a fresh temporary folder and an empty cache, so that an
// old cache file is not read; both are undone afterwards.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "base/wstring.h"
#include "drawing/icon_cache.h"

class TemporaryIconCache {
public:
    TemporaryIconCache()
    {
        if (mkdtemp(folder_)) {
            std::u16string path;
            for (char c : std::string(folder_) + "/")
                path += static_cast<char16_t>(c);
            rg_Korvel_MingLingJi::SetIconCacheFolderForTesting(CWString(path));
            rg_Korvel_MingLingJi::ResetIconCacheForTesting();
        }
    }
    ~TemporaryIconCache()
    {
        rg_Korvel_MingLingJi::ResetIconCacheForTesting();
        rg_Korvel_MingLingJi::SetIconCacheFolderForTesting(CWString());
        rmdir(folder_);
    }
    TemporaryIconCache(const TemporaryIconCache&) = delete;
    TemporaryIconCache& operator=(const TemporaryIconCache&) = delete;

private:
    char folder_[32] = "/tmp/control_sheet.XXXXXX";
};
