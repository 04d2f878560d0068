// The tag tokenizer of the page parser: attribute pairs, one attribute's value and range, and
// the tag name, read from the text of one tag (or of a whole script element).
#include <string>

#include "base/split.h"
#include "drawing/layout_position.h"
#include "foundation/text_cutting.h"
#include "web/character_walker.h"
#include "web/key_value_pair.h"
#include "web/page_parser.h"

namespace rg_Korvel_MingLingJi {
namespace {

// Only A-Z move, by adding 32; every other unit, non-ASCII letters included, stays as it is, so
// comparisons built on it ignore ASCII case only.
std::u16string LowerAscii(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& unit : lowered) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit + 32);
    }
    return lowered;
}

// Line breaks read as blanks, so that a value spread over lines comes back on one.
std::u16string BreaksToBlanks(std::u16string_view text)
{
    // Each break becomes exactly one blank, so the length never changes and positions found in the
    // result also index the original text; a CR LF pair gives two blanks.
    std::u16string result(text);
    for (char16_t& unit : result) {
        if (unit == u'\r' || unit == u'\n')
            unit = u' ';
    }
    return result;
}

// The words of a text split at U+0020, each trimmed, empty ones dropped.
int64_t SplitWords(std::u16string_view text, rg_tessur_base::rg_WenBenShuZuLei& words)
{
    return SplitTextByText(text, words, u" ", true, true);
}

}  // namespace

// Works as a state machine over the units. While `name` is empty it reads a name token opened by a
// blank or '>' and closed by '='. Once a name is held, it reads a quoted value up to the matching
// quote, or an unquoted one up to a blank, '<' or '>'. Example: <a href="x"> gives the name href
// starting at index 3, the value x, and the range 3..10 ending on the closing quote.
CWString rg_KorvelWangYeJieXiLei::ParseTagAttributes(std::u16string_view tag, CTesObjectArray& pairs,
                                                     std::u16string_view wanted, rg_KorvelWeiZhiLei* range)
{
    const std::u16string t = BreaksToBlanks(tag);
    pairs.Clear();
    rg_KorvelWenBenQuChanZiLei walker;
    walker.SetText(t);
    const std::u16string wantedLower = LowerAscii(wanted);

    std::u16string name;  // the attribute name read so far; empty while a name is being read
    int32_t s = -1;       // start of the current token (one before its first unit)
    bool inQuote = false;
    char16_t quote = 0;
    int32_t nameStart = 0;
    const int32_t count = walker.GetCount();
    auto substr = [&](int32_t from, int32_t to) {
        return std::u16string_view(t).substr(size_t(from), size_t(to - from));
    };
    // An empty wanted name never matches, so every attribute is collected and the method returns
    // empty.
    auto isWanted = [&] { return !wantedLower.empty() && LowerAscii(name) == wantedLower; };
    auto setRange = [&](int32_t last) {
        if (range) {
            range->StartPosition = nameStart;
            range->EndPosition = last;
        }
    };

    for (int32_t i = 0; i < count; ++i) {
        const char16_t c = walker.At(i);
        if (name.empty()) {
            // Outside a name token only a blank or '>' starts one. This is what skips the tag
            // name, and it also means an attribute written right after a closing quote, with no
            // blank between, is not read.
            if (s == -1) {
                if (c == u' ' || c == u'>')
                    s = i;
            } else if (c == u'<' || c == u'>') {
                s = -1;
            } else if (c == u'=') {
                name = TrimmedView(substr(s + 1, i));
                nameStart = s + 1;
                s = -1;
                // Bare words before the name are attributes without values: drop them.
                rg_tessur_base::rg_WenBenShuZuLei words;
                // For <input disabled type=x> the token "disabled type" keeps only "type", while
                // nameStart still points at "disabled".
                if (SplitWords(name, words) > 1)
                    name = words.GetView(words.GetCount() - 1);
            }
        } else if (s == -1 && (c == u'"' || c == u'\'')) {
            s = i;
            quote = c;
            inQuote = true;
        } else if (!inQuote) {
            if (s == -1) {
                if (c != u' ' && c != u'>')
                    s = i - 1;
            } else if (c == u' ' || c == u'>' || c == u'<') {
                int32_t end = i;
                // In a self-closing end such as x=1/> the '/' is kept out of the value.
                if (c == u'>' && t[size_t(i - 1)] == u'/')
                    end = i - 1;
                const std::u16string_view value = substr(s + 1, end);
                if (isWanted()) {
                    setRange(end - 1);
                    return CWString(value);
                }
                AddAttributePairs(name, value, pairs);
                name.clear();
                s = i;  // the terminator opens the next name token
            }
        } else if (c == quote) {
            const std::u16string_view value = substr(s + 1, i);
            if (isWanted()) {
                // Here the last unit is the closing quote, so a rewrite through GetAttributeValue
                // replaces the quotes as well.
                setRange(i);
                return CWString(value);
            }
            AddAttributePairs(name, value, pairs);
            name.clear();
            inQuote = false;
            s = -1;
        }
    }
    // An unquoted value at the very end, or a quote that never closed, runs to the end.
    if (s != -1 && !name.empty()) {
        const std::u16string_view value = substr(s + 1, count);
        if (isWanted()) {
            setRange(count - 1);
            return CWString(value);
        }
        AddAttributePairs(name, value, pairs);
    }
    return {};
}

void rg_KorvelWangYeJieXiLei::AddAttributePairs(std::u16string_view name, std::u16string_view value,
                                                CTesObjectArray& pairs)
{
    // Example: name " Class" and value "Btn  Primary" give (class, btn) and (class, primary). A
    // value that is empty or only blanks gives a single pair holding the lowered value untrimmed.
    const std::u16string lowerName = LowerAscii(TrimmedView(name));
    const std::u16string lowerValue = LowerAscii(value);
    rg_tessur_base::rg_WenBenShuZuLei words;
    SplitWords(TrimmedView(lowerValue), words);
    for (int64_t i = 0; i < words.GetCount(); ++i)
        pairs.AppendClone(rg_KorvelJianZhiLei::FromTexts(lowerName, words.GetView(i)));
    if (words.GetCount() == 0 && !lowerName.empty())
        pairs.AppendClone(rg_KorvelJianZhiLei::FromTexts(lowerName, lowerValue));
}

// Every '/' goes first, so "</div>" and "<br/>" give "div" and "br". The end is the first blank
// anywhere in the text, so a blank before the '<' yields empty. With neither a blank nor a '>',
// the name runs to the end.
CWString rg_KorvelWangYeJieXiLei::GetTagName(std::u16string_view text)
{
    std::u16string t = BreaksToBlanks(text);
    std::erase(t, u'/');
    const size_t lt = t.find(u'<');
    const int64_t begin = lt == std::u16string::npos ? 0 : static_cast<int64_t>(lt) + 1;
    size_t e = t.find(u' ');
    if (e == std::u16string::npos)
        e = t.find(u'>');
    // One past the end; substr clamps the length to what is left.
    const int64_t end = e == std::u16string::npos ? static_cast<int64_t>(t.size()) + 1 : static_cast<int64_t>(e);
    if (end <= begin)
        return {};
    return CWString(std::u16string_view(t).substr(size_t(begin), size_t(end - begin)));
}

void rg_KorvelWangYeJieXiLei::TakeTagName(CWString& text)
{
    text = GetTagName(text.View());
}

// The range from ParseTagAttributes indexes the tag itself, because turning breaks into blanks
// keeps the length.
CWString rg_KorvelWangYeJieXiLei::GetAttributeValue(std::u16string_view tag, std::u16string_view name,
                                                    const CWString* newValue) const
{
    CTesObjectArray pairs;
    rg_KorvelWeiZhiLei range;
    range.StartPosition = -1;
    const CWString value = ParseTagAttributes(tag, pairs, name, &range);
    if (!newValue)
        return CWString(TrimmedView(value.View()));

    std::u16string replacement(name);
    replacement += u"=\"";
    replacement += newValue->View();
    replacement += u'"';
    const CWString tagText(tag);
    if (range.StartPosition == -1) {
        // The attribute is absent, so "<" plus the tag name, as GetTagName gives it, is looked up
        // from position 0 and followed by a blank and the new pair. The name and value are written
        // as given, unescaped.
        const std::u16string tagName = u"<" + std::u16string(GetTagName(tag).View());
        return ReplaceText(tagText, tagName, tagName + u" " + replacement, 0, 1);
    }
    // EndPosition is inclusive, hence the +1: for <a href="x"> the range 3..10 takes href="x", 8
    // units.
    const CWString attribute = tagText.Mid(range.StartPosition, range.EndPosition - range.StartPosition + 1);
    return ReplaceText(tagText, attribute, replacement, range.StartPosition, 1);
}

}  // namespace rg_Korvel_MingLingJi
