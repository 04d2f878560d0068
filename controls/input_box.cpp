/*
 * A topmost form with a prompt and a multi-line text area. In input mode the area is editable and
 * has OK, Cancel and content buttons; otherwise it is read-only and has only a close button.
 * ShowInputBox opens the program's single box through Open, which sets the prompt, the text, the
 * caption and an optional snippet row, and then dispatches messages until the window is gone; the
 * text is handed back only if OK stored it. The user's own snippets stand above the list's first
 * separator, and each add, change or delete rewrites them as one multi-line value in a settings
 * section. MeasureOwnWindows measures character sizes, and Relayout then stacks prompt, snippet
 * row, text area and buttons to fit the client area.
 */
#include "controls/input_box.h"

#include <cmath>

#include "base/app_instance.h"
#include "base/child_controls.h"
#include "base/message_box_text.h"
#include "base/message_pump.h"
#include "controls/component_config.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache.h"
#include "drawing/wrapped_text_height.h"
#include "foundation/clipboard_text.h"
#include "foundation/dropped_files.h"
#include "foundation/ini_file.h"
#include "platform/system/clock.h"
#include "platform/system/message_box.h"
#include "platform/window/input.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace rg_Korvel_MingLingJi {

namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::RoundScaled;
using rg_tessur_base::rg_WenBenShuZuLei;

constexpr std::u16string_view kButtonFont = u"微软雅黑, 16, 0, 0, 0, 0, 0";
constexpr std::u16string_view kPromptFont = u"微软雅黑, 12, 0, 0, 0, 0, 0";
constexpr std::u16string_view kMeasuringFont = u"微软雅黑, 13, 0, 0, 0, 0, 0";
constexpr plat::COLORREF kPromptInk = 0x008000;
constexpr plat::COLORREF kButtonFace = 0xFF000000;
constexpr plat::COLORREF kEditableBack = 0xFFFFFF;
constexpr plat::COLORREF kReadOnlyBack = 0xECECEC;
// The caption is shared by the discard question and every ShowMessage notice.
constexpr std::u16string_view kMessageCaption = u"信息:";
// A Latin letter counts as one unit of the metrics' character width, a CJK ideograph as two.
constexpr std::u16string_view kLatinSample = u"A";
constexpr std::u16string_view kCjkSample = u"中";

// The control's own visibility bit. The box lays out while its form is still hidden, when the
// visibility that counts the ancestors would call every child hidden.
bool IsShownItself(const CTesWinControl& control)
{
    // The style bit is read straight from the window. Without a window, the control's own
    // visibility setting is used.
    if (plat::HWND window = control.GetWindow())
        return (plat::GetWindowLongPtr(window, plat::GWL_STYLE) & plat::WS_VISIBLE) != 0;
    return control.IsVisible();
}

// A member pointer lets one table drive the captions and icons in SetUpChildren and the click
// bindings in BindEvents.
struct ButtonSetUp {
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1 rg_KorvelShuRuKuangLei::*button;
    std::u16string_view caption;
    int32_t resourceId;
    int32_t iconSize;  // 0: the button's default font and icon size
};

// The buttons in creation order after the panel's; the panel's five come first.
constexpr ButtonSetUp kButtons[] = {
    {&rg_KorvelShuRuKuangLei::RestoreButton, u"恢复", 521, 32},
    {&rg_KorvelShuRuKuangLei::ClearButton, u"清空", 522, 28},
    {&rg_KorvelShuRuKuangLei::PasteButton, u"粘贴", 523, 28},
    {&rg_KorvelShuRuKuangLei::ImportContentButton, u"导入内容", 524, 28},
    {&rg_KorvelShuRuKuangLei::ImportPathButton, u"导入路径", 525, 28},
    {&rg_KorvelShuRuKuangLei::OkButton, u"确定", 526, 28},
    {&rg_KorvelShuRuKuangLei::CancelButton, u"取消", 527, 28},
    {&rg_KorvelShuRuKuangLei::AddButton, u"添加", 530, 0},
    {&rg_KorvelShuRuKuangLei::DeleteButton, u"删除", 531, 0},
    {&rg_KorvelShuRuKuangLei::ModifyButton, u"修改", 526, 0},
};

// SetInputBoxCloser registers this from GlobalInputBox. Destroying the window ends the wait loop
// in ShowInputBox, with the box unconfirmed unless OK was pressed before.
void CloseGlobalInputBox()
{
    rg_KorvelShuRuKuangLei& box = GlobalInputBox();
    if (box.HasWindow())
        box.DestroyWindow();
}

}  // namespace

rg_KorvelShuRuKuangLei::rg_KorvelShuRuKuangLei()
{
    // These are form settings that the window is made with. The topmost extended style makes the
    // window topmost from creation on, and OnCreated asserts it again.
    SetBorderStyle(1);
    SetControlBox(true);
    SetMaxButton(true);
    SetMinButton(true);
    SetCloseOnEscape(true);
    SetInitialState(1);
    Data().exStyle |= plat::WS_EX_TOPMOST;
    SetUpChildren();
}

rg_KorvelShuRuKuangLei::rg_KorvelShuRuKuangLei(const rg_KorvelShuRuKuangLei& other) : rg_KorvelShuRuKuangLei()
{
    TakeSettings(other);
}

rg_KorvelShuRuKuangLei& rg_KorvelShuRuKuangLei::operator=(const rg_KorvelShuRuKuangLei& other)
{
    TakeSettings(other);
    return *this;
}

void rg_KorvelShuRuKuangLei::TakeSettings(const CTesWinControl& other)
{
    CTesWinForm::TakeSettings(other);
    if (const auto* box = dynamic_cast<const rg_KorvelShuRuKuangLei*>(&other))
        CopyFrom(*box);
}

template <class Self>
auto rg_KorvelShuRuKuangLei::ChildrenOf(Self& self)
{
    return ChildList(self.ButtonPanel, self.RestoreButton, self.ClearButton, self.PasteButton,
                     self.ImportContentButton, self.ImportPathButton, self.OkButton, self.Prompt,
                     self.MeasuringBoard, self.TextArea, self.CancelButton, self.Snippets, self.AddButton,
                     self.DeleteButton, self.ModifyButton);
}

void rg_KorvelShuRuKuangLei::CopyFrom(const rg_KorvelShuRuKuangLei& other)
{
    if (this == &other)
        return;
    // Each child takes the other's settings and keeps its own window.
    TakeChildSettings(ChildrenOf(*this), ChildrenOf(other));
    TextArea.SetBackColor(other.TextArea.GetBackColor());
    TextArea.SetWordWrap(other.TextArea.IsWordWrap());
    InsertMode = other.InsertMode;
    CustomSnippetText = other.CustomSnippetText;
    SectionName = other.SectionName;
    m_Settings = other.m_Settings;
    if (HasWindow()) {
        // Whether this showing was confirmed, with what, and a pending pick belong to it.
        MeasureOwnWindows();
        return;
    }
    // Only without a window does the box also take the measured metrics, the result, the
    // confirmation and the pick suppression.
    TextMetrics = other.TextMetrics;
    m_ResultText = other.m_ResultText;
    m_Confirmed = other.m_Confirmed;
    m_PickSuppression = other.m_PickSuppression;
}

rg_KorvelShuRuKuangLei::~rg_KorvelShuRuKuangLei()
{
    // Events are unbound before the window is destroyed, so the notices of the closing window
    // reach no handler of a box being torn down.
    UnbindEvents();
    if (HasWindow())
        DestroyWindow();
    StopListening();
}

void rg_KorvelShuRuKuangLei::SetUpChildren()
{
    for (const ButtonSetUp& setUp : kButtons) {
        rg_KorvelAnNiu1& button = this->*setUp.button;
        button.Caption.SetText(setUp.caption);
        CTesAppInstance::LoadResource(setUp.resourceId, button.ImageSvg[0]);
        // An icon size of 0 leaves the button's default font and icon size.
        if (setUp.iconSize != 0) {
            button.FontText.SetText(kButtonFont);
            button.IconWidth = setUp.iconSize;
            button.IconHeight = setUp.iconSize;
        }
    }
    // The prompt is an edit box without frame in the form's colour, so that it reads like a
    // label but its text can be selected and copied.
    Prompt.SetFont(kPromptFont);
    Prompt.SetMultiLine(true);
    Prompt.SetTextColor(kPromptInk);
    Prompt.SetBackColor(kButtonFace);
    Prompt.RemoveFrame();
    MeasuringBoard.SetFont(kMeasuringFont);
    MeasuringBoard.Hide();
    TextArea.SetMultiLine(true);
    TextArea.SetWordWrap(true);
    TextArea.SetKeepSelection(true);
    // Both snippet list icons are loaded from resource ids.
    Snippets.SetItemIcon(528, 0);
    Snippets.SetItemIcon(529, 1);
}

rg_KorvelPeiZhiLei& rg_KorvelShuRuKuangLei::Settings()
{
    // The box's own store is used if it has one; otherwise the shared global component config is
    // used.
    return m_Settings ? *m_Settings : GlobalComponentConfig();
}

int32_t rg_KorvelShuRuKuangLei::DefaultWidth() const
{
    // These are 884 by 610 at base scale, before RoundScaled.
    return RoundScaled(884);
}

int32_t rg_KorvelShuRuKuangLei::DefaultHeight() const
{
    return RoundScaled(610);
}

void rg_KorvelShuRuKuangLei::CreateChildren()
{
    CTesWinForm::CreateChildren();
    BindEvents();
    // The fixed rectangles are base-scale starting places. MeasureOwnWindows and Relayout later
    // move and size everything that matters.
    ButtonPanel.CreateIn(*this, RoundScaled(10), RoundScaled(339), RoundScaled(595), RoundScaled(51), 101);
    // These five are placed inside ButtonPanel, so their positions are relative to it. The last
    // one ends at 445 + 136 = 581, which is the width MeasureOwnWindows later gives the panel.
    RestoreButton.CreateIn(ButtonPanel, 0, 0, RoundScaled(96), RoundScaled(45), 102);
    ClearButton.CreateIn(ButtonPanel, RoundScaled(101), 0, RoundScaled(96), RoundScaled(45), 103);
    PasteButton.CreateIn(ButtonPanel, RoundScaled(202), 0, RoundScaled(96), RoundScaled(45), 104);
    ImportContentButton.CreateIn(ButtonPanel, RoundScaled(303), 0, RoundScaled(136), RoundScaled(45), 105);
    ImportPathButton.CreateIn(ButtonPanel, RoundScaled(445), 0, RoundScaled(136), RoundScaled(45), 106);
    OkButton.CreateIn(*this, RoundScaled(611), RoundScaled(339), RoundScaled(96), RoundScaled(45), 107);
    Prompt.CreateIn(*this, RoundScaled(5), RoundScaled(6), RoundScaled(464), RoundScaled(40), 108);
    MeasuringBoard.CreateIn(*this, RoundScaled(493), RoundScaled(86), RoundScaled(136), RoundScaled(32), 109);
    TextArea.CreateIn(*this, RoundScaled(5), RoundScaled(62), RoundScaled(480), RoundScaled(184), 110);
    CancelButton.CreateIn(*this, RoundScaled(714), RoundScaled(339), RoundScaled(96), RoundScaled(45), 111);
    Snippets.CreateIn(*this, RoundScaled(542), RoundScaled(51), RoundScaled(114), RoundScaled(26), 112);
    AddButton.CreateIn(*this, RoundScaled(663), RoundScaled(51), RoundScaled(70), RoundScaled(26), 113);
    DeleteButton.CreateIn(*this, RoundScaled(817), RoundScaled(51), RoundScaled(70), RoundScaled(26), 114);
    ModifyButton.CreateIn(*this, RoundScaled(740), RoundScaled(51), RoundScaled(70), RoundScaled(26), 115);
}

void rg_KorvelShuRuKuangLei::BindEvents()
{
    EventReady.Bind<&rg_KorvelShuRuKuangLei::OnCreated>(*this);
    EventSized.Bind<&rg_KorvelShuRuKuangLei::Relayout>(*this);
    // ConfirmDiscard returns 1 only when the question is answered with IDCANCEL, and 0 otherwise.
    EventCloseRequest.Bind<&rg_KorvelShuRuKuangLei::ConfirmDiscard>(*this);
    for (const ButtonSetUp& setUp : kButtons)
        (this->*setUp.button).Clicked.Bind<&rg_KorvelShuRuKuangLei::OnButtonClick>(*this);
    TextArea.EventFilesDropped.Bind<&rg_KorvelShuRuKuangLei::OnFilesDropped>(*this);
    Snippets.SelectionChanged.Bind<&rg_KorvelShuRuKuangLei::OnSnippetSelected>(*this);
}

// --- showing ---------------------------------------------------------------------------------

bool rg_KorvelShuRuKuangLei::Open(const InputBoxRequest& request)
{
    // A box that is already showing is not opened again; ShowInputBox then returns 0 at once.
    if (HasWindow())
        return false;
    Prompt.SetText(request.prompt);
    m_Confirmed = 0;
    TextArea.SetMultiLine(true);
    // A content of exactly "-1" leaves the text area's current text in place.
    if (request.content != u"-1")
        SetContent(request.content);
    // SpareText is what Restore brings back and what ConfirmDiscard compares against. In read-only
    // mode it is emptied.
    TextArea.SpareText.SetText(request.inputMode ? request.content : std::u16string_view());
    if (!request.title.empty())
        SetText(request.title);
    else
        SetText(request.inputMode ? u"输入：" : u"信息：");
    ImportContentButton.Hide();
    ImportPathButton.Hide();
    ApplyMode(request.inputMode);
    // Every setting, visibility included, is in place before Create, so the windows are made with
    // them.
    SetVisible(true);
    FillSnippetRow(request);
    return Create(nullptr);
}

void rg_KorvelShuRuKuangLei::ApplyMode(bool inputMode)
{
    OkButton.SetVisible(inputMode);
    ButtonPanel.SetVisible(inputMode);
    TextArea.SetBackColor(inputMode ? kEditableBack : kReadOnlyBack);
    TextArea.SetReadOnly(!inputMode);
    CancelButton.SetText(inputMode ? u"取消" : u"关闭");
}

void rg_KorvelShuRuKuangLei::FillSnippetRow(const InputBoxRequest& request)
{
    const bool shown = !request.snippetItems.empty();
    // NumberItems goes to 1 only when there are items, and the list lays itself out before it is
    // filled.
    Snippets.NumberItems = shown ? 1 : 0;
    Snippets.Relayout(0);
    Snippets.SetItemsText(request.snippetItems);
    // Custom snippets are read only when a section is named. A separator goes in before them, and
    // they are inserted above it.
    if (shown && !request.snippetSection.empty()) {
        SectionName.SetText(request.snippetSection);
        Settings().SetCurrentSection(request.snippetSection);
        CustomSnippetText = Settings().ReadMultiLineValue(kCustomKey, u"");
        if (!CustomSnippetText.IsEmpty()) {
            Snippets.AddItem(rg_KorvelMingLingJi_ChuangKouZuJian::kSeparatorText, -1, u"");
            InsertCustomSnippets(SplitSnippetLines(CustomSnippetText.View()));
        }
    }
    if (shown) {
        // Clearing the pick keeps any snippet from replacing the text at opening. InsertMode
        // starts at 0 for each showing that has snippets.
        Snippets.SelectIndex(-1);
        if (!request.snippetCaption.empty())
            Snippets.SetCaption(request.snippetCaption);
        InsertMode = 0;
    }
    // The list and its three buttons show or hide together. Relayout reads the list's own
    // visibility to decide whether the row is laid out.
    for (CTesWinControl* part : {static_cast<CTesWinControl*>(&Snippets), static_cast<CTesWinControl*>(&AddButton),
                                 static_cast<CTesWinControl*>(&DeleteButton), static_cast<CTesWinControl*>(&ModifyButton)})
        part->SetVisible(shown);
}

rg_KorvelShuRuKuangLei& GlobalInputBox()
{
    // This function-local static gives one box for the whole program, made on first use. The
    // closer is registered exactly once, on that first call.
    static rg_KorvelShuRuKuangLei box;
    static const bool closerSet = [] {
        SetInputBoxCloser(&CloseGlobalInputBox);
        return true;
    }();
    (void)closerSet;
    return box;
}

int32_t ShowInputBox(std::u16string_view content, std::u16string_view prompt, std::u16string_view title,
                     CWString* result, std::u16string_view snippetItems, std::u16string_view snippetCaption,
                     std::u16string_view snippetSection)
{
    // Nothing could answer a box while the pump is paused or the input held: it would wait for ever.
    if (MessagePumpPause::Active() || IsUserInputHeld())
        return 0;
    rg_KorvelShuRuKuangLei& box = GlobalInputBox();
    // The box is in input mode only when a result pointer is passed; with nullptr it shows
    // read-only text with a close button.
    const InputBoxRequest request{content, prompt, title, result != nullptr, snippetItems, snippetCaption, snippetSection};
    if (!box.Open(request))
        return 0;
    // Other windows keep working meanwhile, and a quit stays queued for the main loop. Since
    // nothing is dispatched while a quit is pending, nothing could close the box any more: the
    // program is ending, and the box closes unconfirmed.
    while (box.HasWindow()) {
        if (ProcessPendingMessages() != 0) {
            box.DestroyWindow();
            break;
        }
        // The short sleep keeps the wait from spinning at full speed while no messages arrive.
        plat::Sleep(1);
    }
    // On cancel, close or quit, *result is left untouched. The return value is 1 only for OK.
    if (box.IsConfirmed() && result)
        *result = box.GetResultText();
    return box.IsConfirmed() ? 1 : 0;
}

// --- layout ----------------------------------------------------------------------------------

void rg_KorvelShuRuKuangLei::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    // Both samples are measured in the hidden board's font, which is not the text area's font.
    const plat::SIZE latin = MeasuringBoard.TextExtent(kLatinSample);
    const plat::SIZE cjk = MeasuringBoard.TextExtent(kCjkSample);
    // Per the unit rule above, the two samples together make three units. For example, 8 px for
    // the Latin sample and 14 px for the CJK one give ceil(22 / 3) = 8.
    TextMetrics.CharWidth = static_cast<int32_t>(std::ceil((latin.cx + cjk.cx) / 3.0));
    if (TextMetrics.ExtentFollows)
        TextMetrics.Right = TextMetrics.Left + TextMetrics.CharWidth - 1;
    // A CJK sample 17 px high gives a line height of 18.
    TextMetrics.LineHeight = cjk.cy + 1;
    if (TextMetrics.ExtentFollows)
        TextMetrics.Bottom = TextMetrics.Top + cjk.cy;
    // kTesDefault keeps the panel's position. Its width and height shrink to its last button's
    // right edge and height.
    ButtonPanel.Move(kTesDefault, kTesDefault, ImportPathButton.GetLeft() + ImportPathButton.GetWidth(),
                     ImportPathButton.GetHeight());
    Relayout(this);
}

int32_t rg_KorvelShuRuKuangLei::OnCreated(CTesObject*)
{
    // The measurements come first, so that the relayout sizes the prompt with real metrics.
    MeasureOwnWindows();
    // The text area as the box wants it: a thin sunken edge instead of the client edge, and
    // files dropped on it fill it with their paths.
    if (plat::HWND area = TextArea.GetWindow()) {
        const auto exStyle = static_cast<uint32_t>(plat::GetWindowLongPtr(area, plat::GWL_EXSTYLE));
        plat::SetWindowLongPtr(area, plat::GWL_EXSTYLE,
                               (exStyle & ~(plat::WS_EX_CLIENTEDGE | plat::WS_EX_DLGMODALFRAME)) | plat::WS_EX_STATICEDGE);
        TextArea.AcceptDroppedFiles();
    }
    // The flags set topmost order again without moving, sizing or activating the window.
    if (plat::HWND window = GetWindow())
        plat::SetWindowPos(window, plat::HWND_TOPMOST, 0, 0, 0, 0,
                           plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
    // Focus goes to the text area, so typing starts there at once.
    FocusTextArea();
    return 0;
}

int32_t rg_KorvelShuRuKuangLei::Relayout(CTesObject*)
{
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    // The prompt's height follows its wrapped text at the current width, so a long prompt pushes
    // everything below it down.
    const auto promptHeight =
        static_cast<int32_t>(EstimateWrappedTextHeight(Prompt.GetText().View(), width - 12, TextMetrics));
    Prompt.Move(5, 5, width - 10, promptHeight);
    const bool snippetRow = IsShownItself(Snippets);
    if (snippetRow) {
        const int32_t top = Prompt.GetTop() + Prompt.GetHeight() + 5;
        // With a prompt 870 wide and buttons 70 wide, the list is 655 wide. Add then goes at 667,
        // Modify at 736 and Delete at 805, which ends at 875, flush with the prompt's right edge.
        Snippets.Move(5, top, Prompt.GetWidth() - 3 * AddButton.GetWidth() - 5, -1);
        // The three buttons overlap by one pixel, so that their borders make one line.
        AddButton.Move(Snippets.GetLeft() + Snippets.GetWidth() + 7, top, -1, -1);
        ModifyButton.Move(AddButton.GetLeft() + AddButton.GetWidth() - 1, top, -1, -1);
        DeleteButton.Move(ModifyButton.GetLeft() + ModifyButton.GetWidth() - 1, top, -1, -1);
    }
    const CTesWinControl& anchor = snippetRow ? static_cast<const CTesWinControl&>(Snippets) : Prompt;
    const int32_t anchorBottom = anchor.GetTop() + anchor.GetHeight();
    // The 15 covers three 5 px gaps: above the area, between the area and the panel, and below the
    // panel. The panel's bottom thus ends 5 px above the client bottom.
    TextArea.Move(5, anchorBottom + 5, Prompt.GetWidth(), height - ButtonPanel.GetHeight() - anchorBottom - 15);
    ButtonPanel.Move(5, TextArea.GetTop() + TextArea.GetHeight() + 5, -1, -1);
    const int32_t cancelLeft = width - CancelButton.GetWidth() - 5;
    // Cancel is right-aligned 5 px from the edge, OK sits 5 px to its left, and both are centred
    // on the panel's height.
    const int32_t buttonTop = ButtonPanel.GetTop() + ButtonPanel.GetHeight() / 2 - CancelButton.GetHeight() / 2;
    CancelButton.Move(cancelLeft, buttonTop, -1, -1);
    OkButton.Move(cancelLeft - OkButton.GetWidth() - 5, buttonTop, -1, -1);
    return 0;
}

// --- reactions -------------------------------------------------------------------------------

int32_t rg_KorvelShuRuKuangLei::ConfirmDiscard(CTesObject*)
{
    // A read-only box, or text that still equals SpareText, closes without asking.
    if (TextArea.IsReadOnly() || TextArea.GetText() == TextArea.SpareText)
        return 0;
    const int32_t answer = MessageBoxText(u"内容已经修改，确认要放弃？", 0x3001, kMessageCaption, GetWindow());
    return answer == plat::IDCANCEL ? 1 : 0;
}

int32_t rg_KorvelShuRuKuangLei::OnButtonClick(CTesObject* source)
{
    if (source == &OkButton) {
        // The result is stored before the window goes, because ShowInputBox reads it only after
        // the wait loop sees no window. Cancel leaves m_Confirmed at the 0 that Open set.
        m_Confirmed = 1;
        m_ResultText = TextArea.GetText();
        DestroyWindow();
    } else if (source == &CancelButton) {
        DestroyWindow();
    } else if (source == &RestoreButton) {
        SetContent(TextArea.SpareText.View());
    } else if (source == &ClearButton) {
        SetContent(u"");
    } else if (source == &PasteButton) {
        SetContent(GetClipboardText().View());
    } else if (source == &AddButton) {
        AddSnippets();
    } else if (source == &ModifyButton) {
        ModifySnippet();
    } else if (source == &DeleteButton) {
        DeleteSnippet();
    }
    // "导入内容" and "导入路径" stay hidden in every showing and do nothing.
    return 0;
}

int32_t rg_KorvelShuRuKuangLei::OnFilesDropped(CTesObject* source, const rg_WenBenShuZuLei& paths)
{
    if (source != &TextArea)
        return 0;
    CWString names;
    // Each dropped path goes through CollectDroppedFiles with the "*.*" filter, and its output
    // replaces the whole content.
    CollectDroppedFiles(names, paths, u"*.*", GetWindow());
    SetContent(names.View());
    return 0;
}

int32_t rg_KorvelShuRuKuangLei::OnSnippetSelected(CTesObject* source)
{
    if (source != &Snippets)
        return 0;
    // AddSnippets sets this flag around its own SelectIndex(0), so that selecting a just-added
    // snippet does not overwrite the text area.
    if (m_PickSuppression == 1) {
        m_PickSuppression = 0;
        return 0;
    }
    SetContent(StripSnippetMark(Snippets.GetText().View()).View());
    FocusTextArea();
    return 0;
}

// --- snippets --------------------------------------------------------------------------------

CWString rg_KorvelShuRuKuangLei::StripSnippetMark(std::u16string_view text)
{
    // The mark is stripped only when its opening bracket is among the first four characters and a
    // closing one follows. "【x】abc" gives "abc", while "abcd【x】e" stays unchanged.
    const size_t open = text.find(u'【');
    if (open == std::u16string_view::npos || open > 3)
        return CWString(text);
    const size_t close = text.find(u'】', open);
    if (close == std::u16string_view::npos)
        return CWString(text);
    return CWString(text.substr(close + 1));
}

rg_WenBenShuZuLei rg_KorvelShuRuKuangLei::SplitSnippetLines(std::u16string_view text)
{
    rg_WenBenShuZuLei pieces;
    while (!text.empty()) {
        // CR and LF each end a piece, so a CRLF pair leaves an empty piece between them. That
        // piece is dropped below, together with lines that are blank after trimming; "a\r\n\r\n b
        // " gives "a" and "b".
        const size_t end = text.find_first_of(u"\r\n");
        const std::u16string_view piece = TrimmedView(text.substr(0, end));
        if (!piece.empty())
            pieces.Append(piece);
        if (end == std::u16string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return pieces;
}

void rg_KorvelShuRuKuangLei::InsertCustomSnippets(const rg_WenBenShuZuLei& pieces)
{
    // Each goes on top, the last first, so that they stand in their own order.
    for (int64_t i = pieces.GetCount() - 1; i >= 0; --i) {
        CWString text(kCustomMark);
        text.Append(pieces.GetView(i));
        Snippets.AddItem(text.View(), 1, u"");
    }
}

int32_t rg_KorvelShuRuKuangLei::PickedCustomSnippet() const
{
    // Only items above the first separator are custom. Without a separator FindFirstSeparator is
    // -1, so every index fails and the result is -1.
    const int32_t index = Snippets.CurrentIndex;
    if (index < 0 || index >= Snippets.ItemCount() || index >= Snippets.FindFirstSeparator())
        return -1;
    return index;
}

void rg_KorvelShuRuKuangLei::AddSnippets()
{
    // Each non-empty line of the text area becomes its own snippet.
    const rg_WenBenShuZuLei pieces = SplitSnippetLines(TextArea.GetText().View());
    if (pieces.GetCount() == 0) {
        ShowMessage(u"指令为空，不能添加！");
        return;
    }
    // The first custom snippet needs a separator to mark where the custom part ends.
    if (Snippets.FindFirstSeparator() == -1)
        Snippets.AddItem(rg_KorvelMingLingJi_ChuangKouZuJian::kSeparatorText, -1, u"");
    InsertCustomSnippets(pieces);
    // The list is saved before the pick. The suppressed SelectIndex(0) then shows the first added
    // snippet as picked without touching the text.
    SaveCustomSnippets();
    m_PickSuppression = 1;
    Snippets.SelectIndex(0);
    m_PickSuppression = 0;
}

void rg_KorvelShuRuKuangLei::ModifySnippet()
{
    const int32_t index = PickedCustomSnippet();
    if (index < 0) {
        ShowMessage(u"请先选择一个你自己的添加的指令才能修改！");
        return;
    }
    const rg_WenBenShuZuLei pieces = SplitSnippetLines(TextArea.GetText().View());
    if (pieces.GetCount() == 0) {
        ShowMessage(u"指令为空，不能修改！");
        return;
    }
    // Only the first non-empty line of the text area replaces the picked item's text.
    CWString text(kCustomMark);
    text.Append(pieces.GetView(0));
    Snippets.Items[static_cast<size_t>(index)].Text = text;
    Snippets.Relayout(0);
    SaveCustomSnippets();
}

void rg_KorvelShuRuKuangLei::DeleteSnippet()
{
    const int32_t index = PickedCustomSnippet();
    if (index < 0) {
        ShowMessage(u"请先选择一个你自己的添加的指令才能删除！");
        return;
    }
    Snippets.DeleteItem(index);
    SaveCustomSnippets();
    // Saving has rebuilt CustomSnippetText. If it is empty, no custom snippets remain, the
    // separator is now at index 0, and it is removed.
    const int32_t separator = Snippets.FindFirstSeparator();
    if (CustomSnippetText.IsEmpty() && separator != -1)
        Snippets.DeleteItem(separator);
}

void rg_KorvelShuRuKuangLei::SaveCustomSnippets()
{
    // Every item before the first separator is a custom snippet. Without a separator the count is
    // -1, and an empty value is written.
    const int32_t count = Snippets.FindFirstSeparator();
    CustomSnippetText.Clear();
    for (int32_t i = 0; i < count; ++i) {
        if (!CustomSnippetText.IsEmpty())
            CustomSnippetText.Append(u"\r\n");
        // Marks are stripped before saving; InsertCustomSnippets adds them again when the list is
        // loaded.
        CustomSnippetText.Append(StripSnippetMark(Snippets.GetItemText(i).View()));
    }
    // The section is selected again right before the write, so the value goes to this box's
    // section whatever section the store last had.
    Settings().SetCurrentSection(SectionName.View());
    Settings().WriteMultiLineValue(kCustomKey, CustomSnippetText.View());
}

// --- helpers ---------------------------------------------------------------------------------

void rg_KorvelShuRuKuangLei::SetContent(std::u16string_view text)
{
    TextArea.SetText(text);
}

void rg_KorvelShuRuKuangLei::FocusTextArea()
{
    if (plat::HWND area = TextArea.GetWindow())
        plat::SetFocus(area);
}

void rg_KorvelShuRuKuangLei::ShowMessage(std::u16string_view text)
{
    MessageBoxText(text, plat::MB_ICONINFORMATION, kMessageCaption, GetWindow());
}

}  // namespace rg_Korvel_MingLingJi
