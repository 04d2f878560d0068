#include "web/json_document.h"

#include <algorithm>

#include "base/split.h"
#include "base/stream.h"
#include "platform/system/clock.h"

namespace rg_Korvel_MingLingJi {
namespace {

bool IsSeparator(char16_t c) { return c == u',' || c == u':' || c == u']' || c == u'}'; }
bool IsClosing(char16_t c) { return c == u']' || c == u'}'; }

}  // namespace

// --- parsing --------------------------------------------------------------------------------

int32_t rg_KorvelJSONLei::Parse(CWString& text)
{
    if (text.IsEmpty())
        text.SetText(u"{}");
    if (text.View() != u"-1")
        Source = text;
    SourceLength = Source.GetLength();
    Root.Reset();
    Root.Name.SetText(u"JSON");
    m_TooDeep = false;

    // Values are read one after another while a bracket lies ahead. The first bracket after
    // a value's end is searched again only once the scan has passed the one found before: a
    // stray closing bracket ends a value early, and searching the rest of the text for each of
    // them would take time quadratic in their number.
    const std::u16string_view source = Source.View();
    size_t next = source.find_first_of(u"{[");
    for (int64_t b = -1; next != std::u16string_view::npos;) {
        b = ParseValue(b, Root, 0);
        if (m_TooDeep)
            break;
        if (b >= static_cast<int64_t>(next))
            next = b + 1 < SourceLength ? source.find_first_of(u"{[", static_cast<size_t>(b + 1))
                                        : std::u16string_view::npos;
    }
    Source.Clear();
    CurrentNode = nullptr;
    CurrentPath.Clear();
    if (m_TooDeep) {
        Root.Reset();
        Root.Name.SetText(u"JSON");
        return kTooDeep;
    }
    Root.SetChildParents();
    return Root.Type;
}

CWString rg_KorvelJSONLei::SourceRange(int64_t from, int64_t to) const
{
    // Mid and Trim in one step, so that each name and value is allocated once.
    const std::u16string_view source = Source.View();
    const int64_t length = static_cast<int64_t>(source.size());
    const int64_t begin = std::clamp<int64_t>(from, 0, length);
    const int64_t end = to < from ? begin : std::clamp<int64_t>(to + 1, begin, length);
    return CWString(TrimmedView(source.substr(size_t(begin), size_t(end - begin))));
}

int64_t rg_KorvelJSONLei::ParseValue(int64_t start, rg_KorvelJSONJieDian& node, int32_t depth)
{
    const std::u16string_view source = Source.View();
    const int64_t length = SourceLength;
    int64_t open = -1;        // own bracket, then the last separator handled
    int64_t quoteStart = -1;  // opening quote of the last quoted text since the last separator
    int inQuote = 0;          // 0 outside, 1 inside, 2 a quote just closed
    char16_t quoteChar = 0;
    bool namePending = false;
    CWString pendingName;
    bool afterChild = false, closedQuoted = false, rawDone = false;

    auto appendChild = [&](CWString name, CWString value, int32_t type) {
        rg_KorvelJSONJieDian& child = node.AppendChild();
        child.Name = std::move(name);
        child.Value = std::move(value);
        child.Type = type;
    };

    int64_t i = start + 1;
    while (i < length) {
        const char16_t c = source[size_t(i)];
        const int64_t p = i - 1;
        if (c == u'\\') {  // protects the next unit everywhere; both stay in the texts
            i += 2;
            continue;
        }
        if (c == u'{' || c == u'[') {
            if (inQuote == 1) {
                ++i;
                continue;
            }
            if (open == -1) {
                node.Type = c == u'{' ? rg_KorvelJSONJieDian::kObject : rg_KorvelJSONJieDian::kArray;
                node.Depth = depth;
                open = i;
                ++i;
                continue;
            }
            // A nested container. Its depth is capped so that the scan, and every later walk
            // over the tree, keeps to a bounded stack.
            if (depth + 1 > kMaxJsonDepth) {
                m_TooDeep = true;
                return length;
            }
            rg_KorvelJSONJieDian& child = node.AppendChild();
            if (namePending) {
                child.Name = std::move(pendingName);
                namePending = false;
            }
            const int64_t stop = ParseValue(p, child, depth + 1);
            if (m_TooDeep)
                return length;
            afterChild = true;
            i = stop + 1;
            continue;
        }
        if (open == -1) {  // before the own bracket only a closing bracket matters
            if (IsClosing(c))
                return i;
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            if (quoteStart == -1) {
                quoteStart = i;
                quoteChar = c;
                inQuote = 1;
            } else if (c == quoteChar) {
                inQuote = 2;
                CWString quoted = SourceRange(quoteStart, i);
                if (namePending) {
                    appendChild(std::move(pendingName), std::move(quoted), rg_KorvelJSONJieDian::kQuoted);
                    namePending = false;
                } else {
                    pendingName = std::move(quoted);
                    namePending = true;
                }
            }
            ++i;
            continue;
        }
        if (inQuote == 1 || !IsSeparator(c)) {
            ++i;
            continue;
        }

        // A separator: first what it does for the text since the last one.
        if (c == u':') {
            if (namePending)
                open = i;  // the value starts after the colon
        } else if (afterChild) {
            if (!namePending)
                open = i;
        } else if (!namePending) {
            if (quoteStart == -1) {
                if (open < p) {
                    CWString raw = SourceRange(open + 1, p);
                    if (!raw.IsEmpty())
                        appendChild({}, std::move(raw), rg_KorvelJSONJieDian::kBare);
                }
                rawDone = true;
            }
            open = i;
        } else if (quoteStart != -1) {  // a quoted array element
            appendChild({}, std::move(pendingName), rg_KorvelJSONJieDian::kQuoted);
            namePending = false;
            open = i;
        }

        // Then what every separator does.
        if (quoteStart != -1) {
            quoteStart = -1;
            inQuote = 0;
            if (!IsClosing(c)) {
                ++i;
                continue;
            }
            closedQuoted = true;
        }
        if (afterChild) {
            afterChild = false;
        } else if (closedQuoted) {
            closedQuoted = false;
        } else if (rawDone) {
            rawDone = false;
        } else {
            if (namePending) {
                namePending = false;
                if (open + 1 <= p)
                    appendChild(std::move(pendingName), SourceRange(open + 1, p), rg_KorvelJSONJieDian::kBare);
            } else {
                pendingName = SourceRange(open + 1, p);
                namePending = true;
            }
            open = i;
        }
        if (IsClosing(c))
            return i;
        ++i;
    }
    return i < length ? i : length;
}

// --- paths ----------------------------------------------------------------------------------

void rg_KorvelJSONLei::SplitPath(std::u16string_view path, rg_tessur_base::rg_WenBenShuZuLei& parts) const
{
    // "a[1]" reads as "a.[1]"; a "[" after a backslash belongs to its name.
    std::u16string copy;
    copy.reserve(path.size() + 8);
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == u'[' && i > 0 && copy.back() != u'.' && copy.back() != u'\\')
            copy.push_back(u'.');
        copy.push_back(path[i]);
    }
    SplitTextByText(copy, parts, u".", true, false);
    for (int64_t k = 0; k < parts.GetCount(); ++k) {
        if (parts.GetView(k).find(u"#46#") == std::u16string_view::npos)
            continue;
        CWString part = parts.GetAt(k);
        part.Replace(u"#46#", u".");
        parts.SetAt(k, part.View());
    }
    if (parts.GetCount() >= 2 && parts.GetView(0).starts_with(u"//")) {
        const std::u16string_view rest = parts.GetView(0).substr(2);
        if (rest.empty())
            parts.RemoveRange(0, 1);
        else
            parts.SetAt(0, CWString(rest).View());
    }
}

const rg_KorvelJSONJieDian* rg_KorvelJSONLei::WalkPath(const rg_KorvelJSONJieDian& node,
                                                       const rg_tessur_base::rg_WenBenShuZuLei& parts, int64_t k)
{
    // One step per part, iteratively: a path may hold any number of parts.
    const rg_KorvelJSONJieDian* current = &node;
    for (;; ++k) {
        if (current->IsEmptyObject())
            return nullptr;
        if (k >= parts.GetCount())
            return current;
        current = &current->GetChild(parts.GetView(k));
    }
}

const rg_KorvelJSONJieDian* rg_KorvelJSONLei::FindNode(std::u16string_view path) const
{
    rg_tessur_base::rg_WenBenShuZuLei parts;
    SplitPath(path, parts);
    return WalkPath(Root, parts, 0);
}

CWString rg_KorvelJSONLei::GetText(std::u16string_view path, const rg_KorvelJSONJieDian** node,
                                   int64_t* elapsedMs) const
{
    const uint32_t startTick = elapsedMs ? plat::GetTickCount() : 0;
    const rg_KorvelJSONJieDian* found = FindNode(path);
    if (node)
        *node = found;
    CWString text = found ? found->ValueText() : CWString();
    if (elapsedMs)
        *elapsedMs = static_cast<uint32_t>(plat::GetTickCount() - startTick);
    return text;
}

// --- object base ----------------------------------------------------------------------------

bool rg_KorvelJSONLei::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& o = static_cast<const rg_KorvelJSONLei&>(other);
    return Root.Equals(o.Root) && CurrentNode == o.CurrentNode && CurrentPath == o.CurrentPath &&
           SlashSeparator == o.SlashSeparator && Source == o.Source && SourceLength == o.SourceLength &&
           File.Equals(o.File) && CarriedNumber1 == o.CarriedNumber1 && CarriedBytes1.Equals(o.CarriedBytes1) &&
           CarriedNumber2 == o.CarriedNumber2 && CarriedNumber3 == o.CarriedNumber3 &&
           CarriedBytes2.Equals(o.CarriedBytes2);
}

bool rg_KorvelJSONLei::Load(InStream& stream)
{
    Source.Load(stream);
    Root.Load(stream);
    File.Load(stream);
    stream.ReadValue(SourceLength);
    stream.ReadValue(CarriedNumber1);
    CarriedBytes1.Load(stream);
    stream.ReadValue(CarriedNumber2);
    stream.ReadValue(CarriedNumber3);
    CarriedBytes2.Load(stream);
    int64_t link = 0;
    stream.ReadValue(link);
    CurrentNode = nullptr;
    CurrentPath.Load(stream);
    stream.ReadValue(SlashSeparator);
    return stream.IsGood();
}

bool rg_KorvelJSONLei::Save(OutStream& stream) const
{
    Source.Save(stream);
    Root.Save(stream);
    File.Save(stream);
    stream.WriteValue(SourceLength);
    stream.WriteValue(CarriedNumber1);
    CarriedBytes1.Save(stream);
    stream.WriteValue(CarriedNumber2);
    stream.WriteValue(CarriedNumber3);
    CarriedBytes2.Save(stream);
    stream.WriteValue(int64_t{0});  // the current-node link means nothing outside this process
    CurrentPath.Save(stream);
    stream.WriteValue(SlashSeparator);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
