// The main window's construction, layout, first activation, settings and close.
#include "app/main_window.h"

#include <thread>

#include "app/category_icons.h"
#include "app/statistics_panel_seam.h"
#include "brandstrip/maker_addresses.h"
#include "controls/component_config.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache.h"
#include "foundation/line_reader.h"
#include "foundation/title_hint.h"
#include "platform/gdiplus/startup.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"

namespace rg_tessur_app {

namespace {

constexpr int32_t kCategoryIconSize = 24;
// Posted by the pool's worker when it handed a job's text over.
constexpr plat::UINT kPoolJobMessage = plat::WM_APP + 1;

// Design pixels × the UI scale, rounded half up.
int32_t Scaled(int32_t design)
{
    return static_cast<int32_t>(design * rg_Korvel_MingLingJi::DpiScale() + 0.5);
}

constexpr std::u16string_view kSampleHomeAddress = u"https://www.example.com";
constexpr std::u16string_view kHomeAddressHint = u"https://你的域名，用于双击URL打开";
constexpr std::u16string_view kHomeAddressTip = u"用于双击URL列时使用浏览器打开";
constexpr std::u16string_view kHomeAddressCaption = u"网站首页地址";
constexpr std::u16string_view kExportCaption = u"导出";
// The tool buttons' icons (SVG resources).
constexpr int32_t kImportButtonImage = 500;
constexpr int32_t kChartButtonImage = 501;
constexpr int32_t kExportButtonImage = 502;
constexpr int32_t kStatisticsButtonImage = 503;

}  // namespace

rg_ZhuChuangKouLei::rg_ZhuChuangKouLei() : Importer(MainGrid, *this)
{
    SetMaxButton(true);
    SetMinButton(true);
    SetControlBox(true);
    SetBorderStyle(1);
    SetText(kMainTitle);
    SetCloseOnEscape(false);
    // A piece of the log is read and decoded between two looks at the message queue; a quarter
    // of a megabyte decodes in a few milliseconds, so the window keeps answering.
    Importer.SetReadSize(int64_t{1} << 18);
    SpiderPie.EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnPieFilesDropped>(*this);
    BrowserPie.EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnPieFilesDropped>(*this);
    ThreadPool.EventTask.Bind<&rg_ZhuChuangKouLei::OnPoolTask>(*this);
}

rg_ZhuChuangKouLei::~rg_ZhuChuangKouLei()
{
    // No handler may run on members that are going: cut the bindings, then end the worker.
    UnbindEvents();
    StopListening();
    StopWorker();
    m_StatisticsPanel.reset();
    if (rg_Korvel_MingLingJi::MainWindowPointer == this)
        rg_Korvel_MingLingJi::MainWindowPointer = nullptr;
    if (HasWindow())
        DestroyWindow();
}

int32_t rg_ZhuChuangKouLei::DefaultWidth() const
{
    return Scaled(1246);
}

int32_t rg_ZhuChuangKouLei::DefaultHeight() const
{
    return Scaled(720);
}

void rg_ZhuChuangKouLei::CreateButton(rg_KorvelAnNiu1& button, std::u16string_view caption, int32_t image,
                                      int32_t left, int32_t width, intptr_t id)
{
    button.SetText(caption);
    button.CreateIn(*this, Scaled(left), Scaled(98), Scaled(width), Scaled(64), id);
    StyleButton(button, image);
}

void rg_ZhuChuangKouLei::StyleButton(rg_KorvelAnNiu1& button, int32_t image)
{
    // The font is measured on the button's own board, which exists only with its window; the
    // image is rendered as high as the caption's line.
    button.SetFont(kButtonFont, true, false);
    button.SetImageFromResource(image);
}

void rg_ZhuChuangKouLei::CreateChildren()
{
    BindEvents();
    ImportButton.Gap = 10;
    CreateButton(ImportButton, kImportFirstIdle, kImportButtonImage, 177, 590, kImportButtonId);
    ImportButton.AcceptDroppedFiles();
    CreateButton(ChartButton, kChartClosed, kChartButtonImage, 778, 230, kChartButtonId);

    MainGrid.EmptyClickClears = 1;
    MainGrid.CreateIn(*this, Scaled(4), Scaled(173), Scaled(1240), Scaled(538), kMainGridId);
    MainGrid.Relayout(1, 0);
    MainGrid.MultiSelect = 1;
    MainGrid.Paint(-1, -1, 1, 0, 0, 0);
    MainGrid.AcceptDroppedFiles();

    BrandStrip.SetProductPageLink(rg_Korvel_GongNengChuangKou::kProductPage);
    BrandStrip.CreateInDesign(*this, 0, 0, 1502, 73, kBrandStripId);

    HomeAddressBox.SetCaption(kHomeAddressCaption);
    HomeAddressBox.Mode = 1;
    HomeAddressBox.Relayout();
    CWString items(kSampleHomeAddress);
    items.Append(u"\r\n");
    items.Append(kHomeAddressHint);
    HomeAddressBox.SetItemsText(items.View());
    HomeAddressBox.CreateIn(BrandStrip, Scaled(862), Scaled(30), Scaled(372), Scaled(38), kHomeAddressBoxId);
    HomeAddressBox.SetHintText(kHomeAddressTip);
    // The strip reported its creation before the box existed: hand it the box now.
    BrandStrip.RightLimitControl = &HomeAddressBox;

    CreateButton(ExportButton, kExportCaption, kExportButtonImage, 5, 160, kExportButtonId);
    CreateButton(StatisticsButton, kStatisticsClosed, kStatisticsButtonImage, 1022, 218, kStatisticsButtonId);
}

void rg_ZhuChuangKouLei::ApplyChildDesign()
{
    ImportButton.Gap = 10;
    StyleButton(ImportButton, kImportButtonImage);
    StyleButton(ChartButton, kChartButtonImage);
    StyleButton(ExportButton, kExportButtonImage);
    StyleButton(StatisticsButton, kStatisticsButtonImage);
    MainGrid.EmptyClickClears = 1;
    MainGrid.MultiSelect = 1;
    BrandStrip.SetProductPageLink(rg_Korvel_GongNengChuangKou::kProductPage);
    ExportButton.SetText(kExportCaption);
    HomeAddressBox.SetCaption(kHomeAddressCaption);
    HomeAddressBox.Mode = 1;
    HomeAddressBox.SetHintText(kHomeAddressTip);
    HomeAddressBox.MeasureOwnWindows();
}

void rg_ZhuChuangKouLei::BindEvents()
{
    EventSized.Bind<&rg_ZhuChuangKouLei::OnResized>(*this);
    EventFirstActivation.Bind<&rg_ZhuChuangKouLei::OnFirstActivated>(*this);
    EventCloseRequest.Bind<&rg_ZhuChuangKouLei::OnFormClosing>(*this);
    EventReady.Bind<&rg_ZhuChuangKouLei::OnLayoutReady>(*this);
    ImportButton.Clicked.Bind<&rg_ZhuChuangKouLei::OnButtonClick>(*this);
    ImportButton.EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnButtonFilesDropped>(*this);
    ChartButton.Clicked.Bind<&rg_ZhuChuangKouLei::OnButtonClick>(*this);
    ChartButton.EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnButtonFilesDropped>(*this);
    MainGrid.HeaderClicked.Bind<&rg_ZhuChuangKouLei::OnGridHeaderClick>(*this);
    MainGrid.DoubleClicked.Bind<&rg_ZhuChuangKouLei::OnGridDoubleClick>(*this);
    MainGrid.EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnGridFilesDropped>(*this);
    BrandStrip.StripCreated.Bind<&rg_ZhuChuangKouLei::OnBrandStripEvent>(*this);
    ExportButton.Clicked.Bind<&rg_ZhuChuangKouLei::OnButtonClick>(*this);
    ExportButton.EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnButtonFilesDropped>(*this);
    StatisticsButton.Clicked.Bind<&rg_ZhuChuangKouLei::OnButtonClick>(*this);
    StatisticsButton.EventFilesDropped.Bind<&rg_ZhuChuangKouLei::OnButtonFilesDropped>(*this);
}

int32_t rg_ZhuChuangKouLei::OnLayoutReady(CTesObject*)
{
    SaveLoadSettings(0);
    rg_Korvel_MingLingJi::MainWindowPointer = this;
    // The one worker the window keeps while it lives; nothing queues a job on it yet.
    m_PoolWindow.store(GetWindow());
    ThreadPool.SetTargetCount(1);
    ThreadPool.StartWorkers();
    return 0;
}

int32_t rg_ZhuChuangKouLei::OnPoolTask(CTesObject* source, intptr_t, intptr_t, intptr_t, const CWString& text1,
                                       const CWString&, const CWString&)
{
    if (source != &ThreadPool)
        return 0;
    // The rewrite reads the window's import state and dispatches messages, so it runs on the
    // UI thread; the worker only hands the text over.
    {
        std::lock_guard guard(m_PoolJobsLock);
        m_PoolJobTexts.push_back(text1);
    }
    plat::PostMessage(m_PoolWindow.load(), kPoolJobMessage, 0, 0);
    return 0;
}

void rg_ZhuChuangKouLei::RewritePoolJobs()
{
    std::vector<CWString> texts;
    {
        std::lock_guard guard(m_PoolJobsLock);
        texts.swap(m_PoolJobTexts);
    }
    for (CWString& text : texts) {
        rg_Korvel_MingLingJi::rg_KorvelDouRuYiHangLei reader;
        reader.Text = std::move(text);
        reader.SetText();
        Importer.ParseLinesByRegex(reader);
        ++m_PoolJobsRewritten;
    }
}

bool rg_ZhuChuangKouLei::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    if (message.message == kPoolJobMessage) {
        RewritePoolJobs();
        return true;
    }
    return CTesWinForm::HandleWindowMessage(message, mark);
}

int32_t rg_ZhuChuangKouLei::OnResized(CTesObject*)
{
    Relayout();
    return 0;
}

void rg_ZhuChuangKouLei::Relayout()
{
    // A few passes at most: something that resized the window on every pass would otherwise
    // keep the layout going for ever.
    constexpr int kMostPasses = 3;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        if (!HasWindow() || !MainGrid.HasWindow())
            return;
        const int32_t width = GetClientWidth();
        const int32_t height = GetClientHeight();
        LayOutViews(width, height);
        if (!HasWindow() || (GetClientWidth() == width && GetClientHeight() == height))
            return;
    }
}

void rg_ZhuChuangKouLei::LayOutViews(int32_t width, int32_t height)
{
    const int32_t top = MainGrid.GetTop();
    const int32_t below = height - top > 0 ? height - top : 0;
    BrandStrip.SetWidth(width);
    if (SpiderPie.HasWindow()) {
        const int32_t half = width / 2;
        SpiderPie.Move(0, top, half, below);
        BrowserPie.Move(half, top, half, below);
    }
    if (m_StatisticsPanel && m_StatisticsPanel->Component().HasWindow())
        m_StatisticsPanel->Component().Move(0, top, width, below);
    MainGrid.Move(0, top, width, below);
}

int32_t rg_ZhuChuangKouLei::OnFirstActivated(CTesObject*)
{
    SetupGraphics();
    return 0;
}

void rg_ZhuChuangKouLei::SetupGraphics()
{
    Relayout();
    plat::GdiplusStartupInput input;
    uintptr_t token = 0;
    if (plat::GdiplusStartup(&token, &input, nullptr) == plat::Ok)
        GdiplusToken = token;
    MainGrid.RedrawEnabled = 0;
    DrawCategoryIcons();
    MainGrid.RedrawEnabled = 1;
    MainGrid.Relayout(0, 0);
}

void rg_ZhuChuangKouLei::DrawCategoryIcons()
{
    MainGrid.ClearCellImages();
    for (int32_t id : kCategoryIconResources) {
        CTesMem picture = rg_Korvel_MingLingJi::RenderResourceIcon(id, kCategoryIconSize, kCategoryIconSize, 0);
        MainGrid.AddCellImage(picture, rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei());
    }
}

void rg_ZhuChuangKouLei::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    // The children's design is the window's own, whatever the other window's children had (one
    // never made has none of it).
    ApplyChildDesign();
    Relayout();
    if (GdiplusToken == 0)
        return;
    const int32_t redraw = MainGrid.RedrawEnabled;
    MainGrid.RedrawEnabled = 0;
    DrawCategoryIcons();
    MainGrid.RedrawEnabled = redraw;
    MainGrid.MeasureOwnWindows();
}

void rg_ZhuChuangKouLei::SaveLoadSettings(int32_t save)
{
    auto& settings = rg_Korvel_MingLingJi::GlobalComponentConfig();
    settings.SetCurrentSection(kSettingsSection);
    settings.SaveMode = save;
    CWString name(kHomeAddressName);
    settings.SaveOrRestoreComboBox(HomeAddressBox, name);
    if (save == 1)
        settings.Save();
}

int32_t rg_ZhuChuangKouLei::OnFormClosing(CTesObject*)
{
    if (m_Work > 0) {
        // An import (or a sort or export under it) is on the stack: stop it, and close once
        // it has returned.
        m_CloseWhenIdle = true;
        if (IsImporting()) {
            ImportButton.SetText(kImportStopping);
            Importer.StopFlag = 1;
        }
        return 1;
    }
    if (m_Closed)
        return 0;
    m_Closed = true;
    m_PoolWindow.store(nullptr);
    SaveLoadSettings(1);
    if (GdiplusToken) {
        plat::GdiplusShutdown(GdiplusToken);
        GdiplusToken = 0;
    }
    rg_Korvel_MingLingJi::SaveIconCache();
    return 0;
}

void rg_ZhuChuangKouLei::LeaveWork()
{
    if (--m_Work > 0 || !m_CloseWhenIdle)
        return;
    m_CloseWhenIdle = false;
    if (HasWindow())
        plat::PostMessage(GetWindow(), plat::WM_CLOSE, 0, 0);
}

void rg_ZhuChuangKouLei::StopWorker()
{
    ThreadPool.SetTargetCount(0);
    while (ThreadPool.GetRunningCount() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

bool rg_ZhuChuangKouLei::IsImporting() const
{
    const CWString caption = ImportButton.GetText();
    return caption.View() != kImportIdle && caption.View() != kImportFirstIdle;
}

bool rg_ZhuChuangKouLei::IsStatisticsShown()
{
    return m_StatisticsPanel && m_StatisticsPanel->Component().HasWindow() &&
           m_StatisticsPanel->Component().IsVisible();
}

}  // namespace rg_tessur_app
