// An import host without windows: it keeps the button caption and records what the import
// asked of the main window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/wstring.h"
#include "engine/log_importer.h"

class FakeImportHost : public rg_tessur_app::ImportHost {
public:
    CWString GetImportButtonText() override { return CWString(std::u16string_view(caption)); }
    // Every caption is kept in order as well as the current one, so tests can check the sequence
    // of button states an import went through.
    void SetImportButtonText(std::u16string_view text) override
    {
        caption = text;
        captions.emplace_back(text);
    }
    void SaveSettings() override { ++settingsSaved; }
    bool ChooseLogFile(std::u16string_view filter, std::u16string_view title, CWString& path) override
    {
        dialogFilter = filter;
        dialogTitle = title;
        // An empty chosenPath stands for a cancelled dialog: the call returns false and leaves
        // path untouched. The filter and title are recorded either way.
        if (chosenPath.empty())
            return false;
        path = CWString(std::u16string_view(chosenPath));
        return true;
    }
    void ShowTitleHint(std::u16string_view hint) override { hints.emplace_back(hint); }
    void ShowInformation(std::u16string_view text) override { messages.emplace_back(text); }
    // The running pump count is passed to onPump, which lets a test act in the middle of an
    // import, such as asking it to stop.
    void PumpMessages() override
    {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    void FitGridColumns() override { ++fits; }
    void RedrawSharePies() override { ++pieRedraws; }
    void RefreshStatistics() override { ++statisticsRefreshes; }

    std::u16string caption = u"导入日志开始分析(可拖入日志)";
    std::vector<std::u16string> captions;
    std::vector<std::u16string> hints;
    std::vector<std::u16string> messages;
    std::u16string chosenPath;
    std::u16string dialogFilter;
    std::u16string dialogTitle;
    std::function<void(int)> onPump;
    // Counters start at zero for each host, so tests compare them with exact call counts.
    int settingsSaved = 0;
    int pumps = 0;
    int fits = 0;
    int pieRedraws = 0;
    int statisticsRefreshes = 0;
};
