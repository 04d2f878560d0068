// rg_startup_class, the application object: the product description, the settings file and the
// main window.
#pragma once

#include <cstdint>

#include "app/main_window.h"
#include "base/application.h"
#include "foundation/csv_parser.h"

namespace rg_tessur_app {

inline constexpr std::u16string_view kSettingsFileName = u"软件配置.ini";

// The product description the brand strip's explanation link shows.
const CWString& ProductDescription();

// The folder the settings file lives in (with its trailing "/"): the program's folder, or the
// one a test set (empty: the program's folder again).
CWString SettingsFolder();
void SetSettingsFolderForTesting(const CWString& folder);

// Its handlers run on the UI thread; its destruction waits for one in progress before the
// members go.
class rg_startup_class : public CTesUserApp, public CTesEventReceiver {
    TES_CLASS(rg_startup_class, CTesUserApp, "rg_tessur_app::rg_startup_class")

    rg_startup_class();
    // A copy is a new start-up object.
    rg_startup_class(const rg_startup_class&) : rg_startup_class() {}
    rg_startup_class& operator=(const rg_startup_class&) { return *this; }
    ~rg_startup_class() override;

    // Sets the description, loads the settings file and creates the main window; returns 1.
    int32_t RunStartup() override;
    // Shows a message of CsvParser in a message box ("信息!", OK, no icon, no owner); messages
    // of any other source are ignored. Returns 0.
    int32_t OnParserMessage(CTesObject* source, const CWString& message);

    rg_ZhuChuangKouLei MainWindow;
    // Nothing gives it text; its messages reach OnParserMessage.
    rg_Korvel_MingLingJi::rg_KorvelCSVJieXiLei CsvParser;
};

}  // namespace rg_tessur_app
