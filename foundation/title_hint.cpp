#include "foundation/title_hint.h"

#include <charconv>
#include <string>

#include "base/win_form.h"
#include "platform/system/message_box.h"

namespace rg_Korvel_MingLingJi {

CTesWinForm* MainWindowPointer = nullptr;
CWString SavedMainTitle;

namespace {

bool IsSpace(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

// The longest decimal number at the start of the text, after blanks, as a double; 0 when there
// is none. Independent of the process locale, so "3.5" reads the same everywhere.
double LeadingNumber(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    if (i < text.size() && text[i] == u'+')
        ++i;
    std::string ascii;
    for (; i < text.size() && text[i] < 0x80; ++i)
        ascii += static_cast<char>(text[i]);
    double value = 0;
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return value;
}

}  // namespace

void ShowTitleHint(std::u16string_view hint, std::u16string_view seconds)
{
    if (!MainWindowPointer) {
        plat::MessageBox(nullptr, u"还没有设置主窗口指针，无法设置标题提示", u"信息:",
                         plat::MB_ICONINFORMATION);
        return;
    }
    if (SavedMainTitle.IsEmpty())
        SavedMainTitle = MainWindowPointer->GetText();
    if (hint.empty()) {
        if (!SavedMainTitle.IsEmpty())
            MainWindowPointer->SetText(SavedMainTitle.View());
        return;
    }
    CWString title(SavedMainTitle);
    title.Append(u" - ");
    if (LeadingNumber(seconds) > 0) {
        title.Append(u"等待 ");
        title.Append(seconds);
        title.Append(u" 秒后，");
    }
    title.Append(hint);
    MainWindowPointer->SetText(title.View());
}

}  // namespace rg_Korvel_MingLingJi
