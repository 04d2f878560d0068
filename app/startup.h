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

// The folder the settings file belongs in (with its trailing "/"): the program's folder, or the
// one a test set (empty: the program's folder again). When it cannot be written, the file goes
// to the user's configuration folder instead (PlaceOfStoredFile).
CWString SettingsFolder();
// What the start says once when neither that folder nor the user's configuration folder
// (`userFolder`, empty when unknown) can be written.
CWString UnsavableSettingsText(const CWString& userFolder);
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

    // Stream form: the main window's, then the CSV parser's.
    bool Load(InStream& stream) override { return MainWindow.Load(stream) && CsvParser.Load(stream); }
    bool Save(OutStream& stream) const override { return MainWindow.Save(stream) && CsvParser.Save(stream); }

    rg_ZhuChuangKouLei MainWindow;
    // Nothing gives it text; its messages reach OnParserMessage.
    rg_Korvel_MingLingJi::rg_KorvelCSVJieXiLei CsvParser;
};

}  // namespace rg_tessur_app
