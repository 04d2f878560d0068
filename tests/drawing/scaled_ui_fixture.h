// The window-base fixture for tests of drawn controls: the UI at scale 1, whatever the screen of
// the machine, and a rendered-icon cache of the test's own; both are undone afterwards, so that
// no later test sees them.
#pragma once

#include <memory>

#include "base/application.h"
#include "base/ui_fixture.h"
#include "drawing/dpi_scale.h"
#include "drawing/temporary_icon_cache.h"

namespace uitest {

class ScaledUiFixture : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        icons_ = std::make_unique<testicons::TemporaryIconCache>();
        SetTesUiScaleFactorForTesting(1.0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }
    void TearDown() override
    {
        UiFixture::TearDown();
        icons_.reset();
        SetTesUiScaleFactorForTesting(0);
        rg_Korvel_MingLingJi::ResetDpiScaleForTesting();
    }

    std::unique_ptr<testicons::TemporaryIconCache> icons_;
};

}  // namespace uitest
