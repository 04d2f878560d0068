// rg_KorvelShuRuKuangLei, the input box: a topmost form with a prompt, a large text area, the
// buttons that fill or confirm it and a row of snippets (the caller's and the user's own, kept in
// the settings), and ShowInputBox, which shows it and waits until it is closed.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/container.h"
#include "base/edit_box.h"
#include "base/painter.h"
#include "base/text_array.h"
#include "base/win_form.h"
#include "base/wstring.h"
#include "controls/drop_down_box.h"
#include "drawing/button.h"
#include "drawing/layout_position.h"
#include "drawing/super_edit_box.h"

namespace rg_Korvel_MingLingJi {

class rg_KorvelPeiZhiLei;

// One showing's arguments; see ShowInputBox.
struct InputBoxRequest {
    std::u16string_view content;
    std::u16string_view prompt;
    std::u16string_view title;
    bool inputMode = false;  // the caller wants a result
    std::u16string_view snippetItems;
    std::u16string_view snippetCaption;
    std::u16string_view snippetSection;
};

class rg_KorvelShuRuKuangLei : public CTesWinForm {
    TES_CLASS(rg_KorvelShuRuKuangLei, CTesWinForm, "rg_Korvel_MingLingJi::rg_KorvelShuRuKuangLei")

    using rg_KorvelAnNiu1 = rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelAnNiu1;

    // Key of the custom snippets in their section; mark in front of each custom snippet.
    static constexpr std::u16string_view kCustomKey = u"自定义";
    static constexpr std::u16string_view kCustomMark = u"【自定义】";

    rg_KorvelShuRuKuangLei();
    ~rg_KorvelShuRuKuangLei() override;
    // Copies take the form's settings, the texts, the flags, the metrics, the last showing's
    // result and every child's settings, not the window or the bindings. Assignment takes the
    // same onto a box without a window; a box that is open keeps its windows, its showing's
    // result and pick state, and measures its metrics and lays out again on its own windows.
    rg_KorvelShuRuKuangLei(const rg_KorvelShuRuKuangLei& other);
    rg_KorvelShuRuKuangLei& operator=(const rg_KorvelShuRuKuangLei& other);
    void CopyFrom(const rg_KorvelShuRuKuangLei& other);
    // The form's settings, then CopyFrom from an input box.
    void TakeSettings(const CTesWinControl& other) override;
    // TextMetrics (character width and line height) measured on MeasuringBoard, the button panel
    // fitted to its buttons, then the layout for the client size. Creation and an assignment onto
    // an open box run it; nothing is dispatched meanwhile.
    void MeasureOwnWindows() override;

    // Sets up a showing and creates the window (steps of ShowInputBox up to the wait). False,
    // with nothing changed, when the window exists already or could not be created.
    bool Open(const InputBoxRequest& request);
    // Whether "确定" closed the window in this showing, and the text it confirmed.
    bool IsConfirmed() const { return m_Confirmed != 0; }
    const CWString& GetResultText() const { return m_ResultText; }

    // The settings that keep the custom snippets; null (the default): the program's settings
    // object, GlobalComponentConfig, which the program writes to "软件配置.ini".
    void SetSettings(rg_KorvelPeiZhiLei* settings) { m_Settings = settings; }
    rg_KorvelPeiZhiLei& Settings();

    // The text after a leading mark "【…】" that starts within the first four characters; other
    // texts unchanged.
    static CWString StripSnippetMark(std::u16string_view text);
    // The text cut at every "\r" and "\n", each piece trimmed of blanks, empty pieces dropped.
    static rg_tessur_base::rg_WenBenShuZuLei SplitSnippetLines(std::u16string_view text);

    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    void CreateChildren() override;
    void BindEvents() override;

    // The stream form: the form's, the insert mode, the custom snippet text, the section name,
    // the result text, the confirmed flag, the text metrics, the children from the button panel
    // to "修改" in member order, and the pick suppression flag; integers 32-bit little-endian.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // The pick suppression flag: while 1, one selection event of the snippet list is ignored.
    int32_t GetPickSuppression() const { return m_PickSuppression; }

    int32_t InsertMode = 0;
    CWString CustomSnippetText;
    CWString SectionName;
    rg_KorvelWeiZhiLei TextMetrics;
    CTesWinContainer ButtonPanel;
    rg_KorvelAnNiu1 RestoreButton;
    rg_KorvelAnNiu1 ClearButton;
    rg_KorvelAnNiu1 PasteButton;
    rg_KorvelAnNiu1 ImportContentButton;
    rg_KorvelAnNiu1 ImportPathButton;
    rg_KorvelAnNiu1 OkButton;
    rg_tessur_MFCJieMian_base::rg_edit_box Prompt;  // multi-line, so that it can be selected and copied
    rg_tessur_MFCJieMian_base::rg_painter MeasuringBoard;
    rg_KorvelMingLingJi_ChangYongJiChengLei::rg_KorvelChaoJiBianJiKuang1 TextArea;
    rg_KorvelAnNiu1 CancelButton;
    rg_KorvelMingLingJi_ChuangKouZuJian::rg_KorvelZuGeKuang1 Snippets;
    rg_KorvelAnNiu1 AddButton;
    rg_KorvelAnNiu1 DeleteButton;
    rg_KorvelAnNiu1 ModifyButton;

private:
    // Reads or writes the stream form, by the kind of stream.
    template <class Stream, class Self>
    static bool TransferStreamForm(Stream& stream, Self& self);

    void SetUpChildren();
    // The children in member order.
    template <class Self>
    static auto ChildrenOf(Self& self);
    void ApplyMode(bool inputMode);
    void FillSnippetRow(const InputBoxRequest& request);

    int32_t OnCreated(CTesObject* source);
    int32_t Relayout(CTesObject* source);
    int32_t ConfirmDiscard(CTesObject* source);
    int32_t OnButtonClick(CTesObject* source);
    int32_t OnFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths);
    int32_t OnSnippetSelected(CTesObject* source);

    void AddSnippets();
    void ModifySnippet();
    void DeleteSnippet();
    void SaveCustomSnippets();
    // The current item when it is a custom snippet (above the first separator); -1 otherwise.
    int32_t PickedCustomSnippet() const;
    void InsertCustomSnippets(const rg_tessur_base::rg_WenBenShuZuLei& pieces);
    void SetContent(std::u16string_view text);
    void FocusTextArea();
    void ShowMessage(std::u16string_view text);

    CWString m_ResultText;
    int32_t m_Confirmed = 0;
    int32_t m_PickSuppression = 0;
    rg_KorvelPeiZhiLei* m_Settings = nullptr;
};

// The one input box of the process, made at its first use; SaveIconCache closes its window.
rg_KorvelShuRuKuangLei& GlobalInputBox();

// Shows the input box and waits until its window is gone, dispatching other messages and
// sleeping 1 ms between looks; a quit message stays queued and closes the box unconfirmed. `content` fills the
// text area ("-1" keeps what it holds); `title` empty gives "输入：" or "信息：". With `result`
// the box is in input mode and `result` receives the text when the user confirmed; without it
// the text is read-only. `snippetItems` (item-list text, empty: no snippet row) with the user's
// own snippets from the key "自定义" of `snippetSection`. Returns 1 when "确定" closed the box,
// 0 otherwise, and 0 at once when the box is open already.
int32_t ShowInputBox(std::u16string_view content, std::u16string_view prompt, std::u16string_view title,
                     CWString* result, std::u16string_view snippetItems, std::u16string_view snippetCaption,
                     std::u16string_view snippetSection);

}  // namespace rg_Korvel_MingLingJi
