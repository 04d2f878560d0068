// The real program started as scripts/run starts it, on the offscreen platform: the application
// object runs the start-up routine and the main window's loop. Settings and icons go to the
// test's own folder; message boxes, dialogs and opened addresses are written down instead of
// reaching the desktop; the news fetch goes nowhere.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_grid_actions.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/statistics_panel_seam.h"
#include "base/application.h"
#include "base/convert.h"
#include "base/message_pump.h"
#include "brandstrip/maker_addresses.h"
#include "controls/component_config.h"
#include "drawing/temporary_icon_cache.h"
#include "foundation/ini_file.h"
#include "platform/system/clock.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "platform/system/shell.h"
#include "platform/window/message_loop.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "support/test_data.h"
#include "support/test_input.h"
#include "temporary_folder.h"
#include "timed_steps.h"

namespace apptest {

using rg_tessur_app::rg_ZhuChuangKouLei;

// One Apache combined line; the agents alternate between a spider and two browsers.
inline std::string CombinedLine(int i)
{
    static const char* const agents[] = {
        "Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)",
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36",
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:121.0) Gecko/20100101 Firefox/121.0",
    };
    char line[512];
    std::snprintf(line, sizeof line,
                  "10.0.%d.%d - - [10/Oct/2023:13:%02d:%02d +0000] \"GET /page%d.html HTTP/1.1\" %d %d \"-\" \"%s\"\n",
                  (i / 250) % 250, i % 250, (i / 60) % 60, i % 60, i, i % 7 == 0 ? 404 : 200, (i * 37) % 5000,
                  agents[i % 3]);
    return line;
}

class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        cache_ = std::make_unique<testicons::TemporaryIconCache>();
        rg_tessur_app::SetSettingsFolderForTesting(folder_.PathOf(""));
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"http://127.0.0.1:1");
        rg_tessur_app::MainGridSortAscending = 0;
        plat::SetShellExecuteHook([this](const plat::ShellExecuteCall& call) -> intptr_t {
            opened_.push_back(call.file);
            return 42;
        });
        plat::SetMessageBoxHook([this](const plat::MessageBoxCall& call) {
            boxes_.push_back(call);
            return plat::IDOK;
        });
        plat::SetSaveFileNameHook([this](plat::OpenFileRequest& request) {
            if (savePath_.empty())
                return false;
            request.fileName = savePath_;
            return true;
        });
        plat::SetOpenFileNameHook([this](plat::OpenFileRequest& request) {
            if (openPath_.empty())
                return false;
            request.fileName = openPath_;
            return true;
        });
    }
    void TearDown() override
    {
        if (app_ && Window().HasWindow())
            CloseAndRun();
        app_.reset();
        plat::RestartMessageLoopForTesting();
        SetTesMainWindow(nullptr);
        plat::SetShellExecuteHook(nullptr);
        plat::SetMessageBoxHook(nullptr);
        plat::SetSaveFileNameHook(nullptr);
        plat::SetOpenFileNameHook(nullptr);
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"");
        rg_tessur_app::SetSettingsFolderForTesting(CWString());
        cache_.reset();
    }

    // Starts the program; false when start-up failed.
    bool Start()
    {
        app_ = std::make_unique<CTesMFCApp>(rg_tessur_app::rg_startup_class::ClassInfo());
        char name[] = "loganalyser";
        char* argv[] = {name, nullptr};
        if (!app_->Start(1, argv))
            return false;
        Pump();
        plat::SetActiveWindow(Window().GetWindow());
        Pump();
        return true;
    }

    rg_ZhuChuangKouLei& Window()
    {
        return TesCast<rg_tessur_app::rg_startup_class>(app_->GetStartupObject())->MainWindow;
    }

    // The close button, then the loop until the window is gone; the loop's exit code.
    int CloseAndRun()
    {
        plat::PostMessage(Window().GetWindow(), plat::WM_CLOSE, 0, 0);
        return app_->Run();
    }

    static void Pump()
    {
        plat::MSG message;
        plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE);
        plat::ProcessPendingMessages();
    }

    // Pumps until `done` holds or the time is up; false on time-out.
    static bool PumpUntil(const std::function<bool()>& done, int milliseconds = 20000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Pump();
            plat::Sleep(1);
        }
        return true;
    }

    // A combined log of `lines` lines in the test's folder; its path.
    CWString WriteLog(const std::string& name, int lines)
    {
        std::ofstream out(folder_.Path() + "/" + name, std::ios::binary);
        for (int i = 0; i < lines; ++i)
            out << CombinedLine(i);
        return folder_.PathOf(name);
    }

    // Drops the file on the import button and waits for the import to end.
    bool DropOnImportButton(const CWString& path)
    {
        if (!plat::SimulateFileDrop(Window().ImportButton.GetWindow(), 20, 20, {std::u16string(path.View())}))
            return false;
        return PumpUntil([this] { return !Window().IsImporting() && Window().MainGrid.GetRowCount() > 0; });
    }

    // A left click on a tool button's face.
    static void Click(rg_tessur_app::rg_KorvelAnNiu1& button)
    {
        plat::SimulateClick(button.Face.GetWindow(), 20, 20);
    }

    // Runs `step` from the message dispatching of the first import that runs (polled every
    // few milliseconds), as a click or drop of the user's would come.
    void WhileImporting(std::function<void()> step)
    {
        pending_ = std::move(step);
        steps_.After(2, [this] { PollImporting(); });
    }

    std::u16string Title() { return std::u16string(Window().GetText().View()); }

    // The settings file as the program reads it: the home address, or "<none>".
    std::u16string StoredHomeAddress()
    {
        rg_Korvel_MingLingJi::rg_KorvelPeiZhiLei settings;
        CWString path = folder_.PathOf("软件配置.ini");
        settings.Load(path, 0);
        return std::u16string(settings.ReadValue(u"主界面", u"组合框网站首页地址.内容", u"<none>").View());
    }

    bool HasBox(std::u16string_view text) const
    {
        for (const auto& box : boxes_) {
            if (box.text == text)
                return true;
        }
        return false;
    }

    void PollImporting()
    {
        if (!Window().IsImporting()) {
            steps_.After(2, [this] { PollImporting(); });
            return;
        }
        std::function<void()> step = std::move(pending_);
        step();
    }

    std::function<void()> pending_;
    TemporaryFolder folder_;
    std::unique_ptr<testicons::TemporaryIconCache> cache_;
    std::unique_ptr<CTesMFCApp> app_;
    std::vector<std::u16string> opened_;
    std::vector<plat::MessageBoxCall> boxes_;
    std::u16string savePath_;
    std::u16string openPath_;
    TimedSteps steps_;
};

}  // namespace apptest
