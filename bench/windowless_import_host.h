// The main window's side of the import for the bench programs, without the window: the button
// caption is kept, the title hint remembered, messages go to standard error, nothing is asked
// and nothing is redrawn.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "base/convert.h"
#include "base/mem.h"
#include "base/wstring.h"
#include "engine/log_importer.h"

class WindowlessImportHost : public rg_tessur_app::ImportHost {
public:
    CWString GetImportButtonText() override { return m_Caption; }
    void SetImportButtonText(std::u16string_view caption) override { m_Caption = CWString(caption); }
    void SaveSettings() override {}
    bool ChooseLogFile(std::u16string_view, std::u16string_view, CWString&) override { return false; }
    void ShowTitleHint(std::u16string_view hint) override { TitleHint = CWString(hint); }
    void ShowInformation(std::u16string_view text) override { std::fprintf(stderr, "%s\n", Utf8(text).c_str()); }
    void PumpMessages() override {}
    void FitGridColumns() override {}
    void RedrawSharePies() override {}
    void RefreshStatistics() override {}

    static std::string Utf8(std::u16string_view text)
    {
        CTesMem bytes = TextToUtf8Bytes(text);
        return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
    }

    CWString TitleHint;

private:
    CWString m_Caption{u"导入日志开始分析(可拖入日志)"};
};
