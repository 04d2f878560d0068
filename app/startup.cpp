// The start-up routine: the product description, the settings file and the main window.
#include "app/startup.h"

#include "base/convert.h"
#include "brandstrip/maker_addresses.h"
#include "brandstrip/product_texts.h"
#include "base/message_box_text.h"
#include "controls/component_config.h"
#include "foundation/stored_file_place.h"
#include "platform/system/message_box.h"

namespace rg_tessur_app {

namespace {

// This stays empty unless a test sets it, and SettingsFolder then falls back to the program's
// directory.
CWString g_settingsFolder;

CWString MakeDescription()
{
    CWString text(u"Korvel软件(");
    text.Append(rg_Korvel_GongNengChuangKou::kMakerSite);
    text.Append(u")出品的一款IIS、Apache、Nginx等网站日志的分析归类工具\r\n"
                u"\r\n"
                u"自动分析蜘蛛占比和浏览器占比使用图表显示，更有精细统计功能，包括按时段统计、按URL统计、按IP统计、"
                u"按状态统计，还可以将日志文件导出为csv文件（使用word或wps表格打开）进行进一步筛选。\r\n"
                u"\r\n"
                u"本软件支持识别IIS(W3C格式)、Apache和Nginx，以IIS识别准确度和速度最佳。大日志文件请使用64位本软件导入。\r\n"
                u"\r\n"
                u"\r\n"
                u"提示：\r\n"
                u"1、有URL的列表，双击可浏览器打开（先右上角设置网站首页地址）\r\n"
                u"2、导出功能，当前显示哪个列表，就会导出哪个列表\r\n"
                u"3、精细统计功能，右击URL列或IP列可复制\r\n"
                u"4、如果你的日志文件无法被识别，请提交给客服。");
    return text;
}

}  // namespace

CWString UnsavableSettingsText(const CWString& userFolder)
{
    CWString text(u"程序所在的文件夹不能写入");
    // An empty userFolder picks the sentence saying no user folder was found, instead of naming a
    // folder.
    if (!userFolder.IsEmpty()) {
        text.Append(u"，用户配置文件夹也不能写入：\r\n");
        text.Append(userFolder);
        text.Append(u"\r\n");
    } else {
        text.Append(u"，也找不到用户配置文件夹。\r\n");
    }
    text.Append(u"本次更改的设置（如网站首页地址）和查到的IP所在地在关闭后不会保存。");
    return text;
}

const CWString& ProductDescription()
{
    // A function-local static is built on the first call only, and every later call returns that
    // same text.
    static const CWString text = MakeDescription();
    return text;
}

CWString SettingsFolder()
{
    // A folder set by a test takes the place of the program's folder.
    if (!g_settingsFolder.IsEmpty())
        return g_settingsFolder;
    CWString folder;
    ProgramDirectory(folder);
    return folder;
}

void SetSettingsFolderForTesting(const CWString& folder)
{
    g_settingsFolder = folder;
}

rg_startup_class::rg_startup_class()
{
    // The parser's messages reach this object from here on; the destructor unbinds them before the
    // members go.
    CsvParser.EventMessage.Bind<&rg_startup_class::OnParserMessage>(*this);
}

rg_startup_class::~rg_startup_class()
{
    // No handler may run on members that are going.
    UnbindEvents();
}

int32_t rg_startup_class::OnParserMessage(CTesObject* source, const CWString& message)
{
    // Only messages whose source is this object's own CsvParser are shown; the rest return 0
    // silently.
    if (source == &CsvParser)
        plat::MessageBox(nullptr, message.View(), u"信息!", plat::MB_OK);
    return 0;
}


int32_t rg_startup_class::RunStartup()
{
    // The description is set before the main window is created.
    rg_Korvel_GongNengChuangKou::AppDescriptionText = ProductDescription();
    using rg_Korvel_MingLingJi::StoredFileKind;
    // PlaceOfStoredFile gives a path to read the settings from and a path to write them to; an
    // empty write path means there is nowhere to save.
    const rg_Korvel_MingLingJi::StoredFilePlace place =
        rg_Korvel_MingLingJi::PlaceOfStoredFile(StoredFileKind::Settings, SettingsFolder(), kSettingsFileName);
    auto& settings = rg_Korvel_MingLingJi::GlobalComponentConfig();
    settings.Load(place.readPath, 0);
    // Read from beside the program, written to the user's folder: a set left unchanged is not
    // written, and the next start reads the same file again.
    if (place.writePath != place.readPath)
        settings.MoveSavesTo(place.writePath);
    // The window is created before the warning, so the message box comes up once the main window
    // exists.
    CTesWinForm::CreateMainWindow(MainWindow);
    // With no writable place, the user is warned once at start-up that this session's changes will
    // not be kept.
    if (place.writePath.IsEmpty())
        MessageBoxText(UnsavableSettingsText(place.userFolder).View(), plat::MB_OK | plat::MB_ICONWARNING, u"信息:");
    // The start always reports 1, whether or not the settings can be saved.
    return 1;
}

}  // namespace rg_tessur_app
