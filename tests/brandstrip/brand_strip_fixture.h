// The brand strip on a shown form, as the main window holds it: the form's title carries the
// version placeholder, the UI scale is the test's, icons go to a cache of the test's own and
// every address the strip opens is written down instead of reaching the desktop.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/application.h"
#include "base/ui_fixture.h"
#include "brandstrip/brand_strip.h"
#include "brandstrip/maker_addresses.h"
#include "drawing/dpi_scale.h"
#include "drawing/temporary_icon_cache.h"
#include "platform/system/clock.h"
#include "platform/system/shell.h"
#include "platform/window/keys.h"
#include "support/test_input.h"

namespace striptest {

using rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1;

inline constexpr std::u16string_view kTitle = u"Korvel·Brenwick v[版本名称]";
// A storage address on which no server listens.
inline constexpr std::u16string_view kNowhere = u"http://127.0.0.1:1";

// Design pixels × scale, rounded half up.
inline int Scaled(int design, double scale)
{
    return static_cast<int>(design * scale + 0.5);
}

class BrandStripFixture : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        cache_ = std::make_unique<testicons::TemporaryIconCache>();
        plat::SetShellExecuteHook([this](const plat::ShellExecuteCall& call) -> intptr_t {
            opened_.push_back(call.file);
            return 42;
        });
        form_->SetText(kTitle);
        // Nothing leaves the machine: a fetch that a test does not point elsewhere is refused at once.
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(kNowhere);
        rg_KorvelPinPaiHengFuLei1::ScrollLeftward = false;
    }
    void TearDown() override
    {
        strip_.reset();
        plat::SetShellExecuteHook(nullptr);
        rg_Korvel_GongNengChuangKou::SetNewsStorageAddress(u"");
        UiFixture::TearDown();
        cache_.reset();
        SetScale(0);
    }

    static void SetScale(double scale)
    {
        SetTesUiScaleFactorForTesting(scale);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    // A new strip at the scale; `before` runs between its construction and its window's creation
    // (the main window sets the product page there). The form is made wide enough for it, and the
    // strip is created at (0, 0, 1502, 73) design pixels, as the main window creates it.
    void MakeStrip(double scale, const std::function<void(rg_KorvelPinPaiHengFuLei1&)>& before = nullptr)
    {
        SetScale(scale);
        form_->Move(kTesDefault, kTesDefault, Scaled(1560, scale), Scaled(260, scale));
        strip_ = std::make_unique<rg_KorvelPinPaiHengFuLei1>();
        if (before)
            before(*strip_);
        ASSERT_TRUE(strip_->CreateInDesign(*form_, 0, 0, 1502, 73, 104));
        Pump();
    }

    // Pumps until `done` holds or the time is up; false on time-out.
    static bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Pump();
            plat::Sleep(2);
        }
        return true;
    }

    static void Click(plat::HWND window)
    {
        plat::SimulateClick(window, 5, 5);
        Pump();
    }
    static void RightClick(plat::HWND window)
    {
        plat::SimulateMouse(window, plat::MouseAction::Press, 5, 5, plat::VK_RBUTTON);
        plat::SimulateMouse(window, plat::MouseAction::Release, 5, 5, plat::VK_RBUTTON);
        Pump();
    }

    std::unique_ptr<testicons::TemporaryIconCache> cache_;
    std::unique_ptr<rg_KorvelPinPaiHengFuLei1> strip_;
    std::vector<std::u16string> opened_;
};

}  // namespace striptest
