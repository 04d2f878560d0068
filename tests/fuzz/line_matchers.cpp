// The hand-written line matchers against the expressions they stand for: a global replacement
// by "$1|$2|..." must come out the same from the matcher and from the expression engine, and
// so must the time stamps the date finder picks. The first byte chooses the layout (or the
// date), the second how the bytes become text and whether the matcher is told the text has no
// line breaks.
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "engine/line_patterns.h"
#include "foundation/regex.h"
#include "fuzz_application.h"

using namespace rg_tessur_app;
using rg_Korvel_MingLingJi::rg_KorvelZhengZeBiaoDaShiLei;

namespace {

// The layouts with a line pattern; the date finder comes after them.
const int32_t kVariants[] = {
    VariantLinePattern1, VariantCommon, VariantVirtualHost, VariantCombined,
    VariantCombinedServerIp, VariantCombinedRest, VariantQuotedExtrasBase + 1,
    VariantQuotedExtrasBase + 2, VariantQuotedExtrasBase + 3, VariantQuotedExtrasBase + 7,
    VariantQuotedExtrasBase + MaxQuotedExtras};
constexpr size_t kDateChoice = std::size(kVariants);

// Compiled once per pattern: compiling costs more than most inputs.
rg_KorvelZhengZeBiaoDaShiLei& Expression(int32_t key, std::u16string_view pattern, int ignoreCase)
{
    static std::map<int32_t, std::unique_ptr<rg_KorvelZhengZeBiaoDaShiLei>> compiled;
    auto& slot = compiled[key];
    if (!slot) {
        slot = std::make_unique<rg_KorvelZhengZeBiaoDaShiLei>();
        if (slot->Compile(pattern, ignoreCase) != 1)
            FuzzFail("a line pattern does not compile");
    }
    return *slot;
}

std::u16string MatcherRewrite(int32_t variant, std::u16string_view text, bool holdsNoBreaks)
{
    LinePatternMatcher matcher(variant);
    matcher.SetLine(text, holdsNoBreaks);
    std::u16string out;
    LineMatch m;
    size_t pos = 0;
    while (matcher.FindNext(pos, m)) {
        if (m.begin < pos || m.end < m.begin || m.end > text.size() || m.groupCount != matcher.GroupCount())
            FuzzFail("a line match lies outside the text");
        out.append(text.substr(pos, m.begin - pos));
        for (int g = 0; g < m.groupCount; ++g) {
            if (g)
                out += u'|';
            out.append(text.substr(m.groups[g].begin, m.groups[g].end - m.groups[g].begin));
        }
        // An empty match would repeat forever; no line pattern matches the empty text.
        if (m.end == m.begin)
            FuzzFail("an empty line match");
        pos = m.end;
    }
    out.append(text.substr(pos));
    return out;
}

// The date finder's matches written as the replacement "<$1|$2|$3|$4>" would write them.
std::u16string DateRewrite(std::u16string_view text)
{
    std::u16string out;
    DateMatch m;
    size_t pos = 0;
    auto part = [&](TextSpan span) { return text.substr(span.begin, span.end - span.begin); };
    for (size_t at; (at = FindDate(text, pos, m)) != std::u16string_view::npos;) {
        if (at < pos || at != m.begin || m.end <= m.begin || m.end > text.size())
            FuzzFail("a date match lies outside the text");
        out.append(text.substr(pos, m.begin - pos));
        out += u'<';
        out.append(part(m.day)) += u'|';
        out.append(part(m.month)) += u'|';
        out.append(part(m.year)) += u'|';
        out.append(part(m.time)) += u'>';
        pos = m.end;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const size_t choice = input.TakeByte() % (kDateChoice + 1);
    const uint8_t form = input.TakeByte();
    const std::u16string text = BytesToText(input.TakeRest(), TextFormOf(form));

    if (choice == kDateChoice) {
        const CWString expected =
            Expression(-1, DatePattern, 1).Replace(text, u"<$1|$2|$3|$4>");
        if (expected.View() != DateRewrite(text))
            FuzzFail("the date finder and the date expression disagree");
        std::u16string converted;
        ConvertDatesInto(text, converted);
        converted.clear();
        ConvertBracketTimeStamp(text, converted);
        return 0;
    }

    const int32_t variant = kVariants[choice];
    const bool holdsNoBreaks = (form & 0x80) && text.find_first_of(u"\r\n") == std::u16string::npos;
    const CWString expected = Expression(variant, LinePatternText(variant), 0)
                                  .Replace(text, LineReplacementText(variant));
    if (expected.View() != MatcherRewrite(variant, text, holdsNoBreaks))
        FuzzFail("the line matcher and its expression disagree");
    return 0;
}
