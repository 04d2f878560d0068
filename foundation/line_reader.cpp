#include "foundation/line_reader.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "base/stream.h"
#include "foundation/utf_codec.h"

namespace rg_Korvel_MingLingJi {

namespace {

// The break a text uses: "\r\n" when it holds one anywhere, else "\r" when it holds one, else
// "\n". Searched unit by unit with the vector search, as a log may be hundreds of megabytes.
const char16_t* DetectBreak(std::u16string_view text)
{
    const char16_t* const end = text.data() + text.size();
    const char16_t* cr = FindUnit(text.data(), end, u'\r');
    if (cr == end)
        return u"\n";
    for (const char16_t* p = cr; p != end; p = FindUnit(p + 1, end, u'\r')) {
        if (p + 1 != end && p[1] == u'\n')
            return u"\r\n";
    }
    return u"\r";
}

}  // namespace

void rg_KorvelDouRuYiHangLei::SetText(std::u16string_view lineBreak)
{
    if (lineBreak.empty() || lineBreak == u"\r\n")
        LineBreak = CWString(DetectBreak(Text.View()));
    else
        LineBreak = CWString(lineBreak);
    BreakLength = static_cast<int32_t>(LineBreak.GetLength());
    Position = 0;
    LastIndex = Text.GetLength() - 1;
}

int64_t rg_KorvelDouRuYiHangLei::FindBreak(int64_t from) const
{
    const std::u16string_view text = Text.View();
    const std::u16string_view brk = LineBreak.View();
    if (brk.empty() || from < 0 || static_cast<size_t>(from) >= text.size())
        return -1;
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    for (const char16_t* p = begin + from;; ++p) {
        p = FindUnit(p, end, brk[0]);
        if (static_cast<size_t>(end - p) < brk.size())
            return -1;
        if (std::u16string_view(p, brk.size()) == brk)
            return p - begin;
    }
}

std::u16string_view rg_KorvelDouRuYiHangLei::NextLine(bool& broken)
{
    // Position may lie beyond a text that was shortened after SetText (that line is empty).
    Position = std::clamp<int64_t>(Position, 0, Text.GetLength());
    int64_t next = FindBreak(Position);
    broken = next >= 0;
    if (!broken)
        next = Text.GetLength();
    const std::u16string_view line = Text.View().substr(static_cast<size_t>(Position),
                                                        static_cast<size_t>(next - Position));
    // Behind the break found, whatever BreakLength says; the text's last line ends the reading
    // even when LastIndex lies beyond a text shortened after SetText, or when no SetText chose a
    // break: every read moves on, and `while (!IsAtEnd())` ends.
    if (broken)
        Position = next + static_cast<int64_t>(LineBreak.GetLength());
    else
        Position = std::max(next + BreakLength, LastIndex + 1);
    return line;
}

std::u16string_view rg_KorvelDouRuYiHangLei::ReadLineView()
{
    if (Position > LastIndex)
        return {};
    bool broken = false;
    return NextLine(broken);
}

std::u16string_view rg_KorvelDouRuYiHangLei::ReadLineViewAtAnyBreak()
{
    if (Position > LastIndex)
        return {};
    const std::u16string_view text = Text.View();
    const char16_t* const begin = text.data() + std::min<size_t>(static_cast<size_t>(Position), text.size());
    const char16_t* const end = text.data() + text.size();
    const char16_t* brk = FindLineBreak(begin, end);
    const std::u16string_view line(begin, static_cast<size_t>(brk - begin));
    if (brk == end) {
        Position = std::max<int64_t>(end - text.data(), LastIndex + 1);  // the last line: the end
        return line;
    }
    brk += *brk == u'\r' && brk + 1 != end && brk[1] == u'\n' ? 2 : 1;
    Position = brk - text.data();
    return line;
}

void rg_KorvelDouRuYiHangLei::ReadLine(CWString& line, CWString* lineBreak)
{
    if (Position > LastIndex) {
        line.Clear();
        return;
    }
    bool broken = false;
    line.SetText(NextLine(broken));
    if (lineBreak) {
        if (broken)
            *lineBreak = LineBreak;
        else
            lineBreak->Clear();
    }
}

bool rg_KorvelDouRuYiHangLei::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    auto& o = static_cast<const rg_KorvelDouRuYiHangLei&>(other);
    return Position == o.Position && Text == o.Text && LineBreak == o.LineBreak && LastIndex == o.LastIndex &&
           BreakLength == o.BreakLength;
}

namespace {

bool WriteNarrow(OutStream& stream, int64_t value)
{
    if (value < INT32_MIN || value > INT32_MAX) {
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    return stream.WriteValue(static_cast<int32_t>(value));
}

void ReadWide(InStream& stream, int64_t& value)
{
    int32_t narrow = 0;
    if (stream.ReadValue(narrow))
        value = narrow;
}

}  // namespace

bool rg_KorvelDouRuYiHangLei::Load(InStream& stream)
{
    rg_KorvelDouRuYiHangLei read;
    ReadWide(stream, read.Position);
    read.Text.Load(stream);
    read.LineBreak.Load(stream);
    ReadWide(stream, read.LastIndex);
    stream.ReadValue(read.BreakLength);
    if (!stream.IsGood())
        return false;
    if (!read.IsConsistent()) {
        stream.Fail(kStreamShortRead);
        return false;
    }
    Position = read.Position;
    Text = std::move(read.Text);
    LineBreak = std::move(read.LineBreak);
    LastIndex = read.LastIndex;
    BreakLength = read.BreakLength;
    return true;
}

bool rg_KorvelDouRuYiHangLei::EndsInBreak() const
{
    const std::u16string_view text = Text.View();
    const std::u16string_view brk = LineBreak.View();
    if (text.empty())
        return false;
    return text.back() == u'\r' || text.back() == u'\n' || (!brk.empty() && text.ends_with(brk));
}

bool rg_KorvelDouRuYiHangLei::IsConsistent() const
{
    const int64_t length = Text.GetLength();
    if (BreakLength != LineBreak.GetLength() || LastIndex < -1 || Position < 0)
        return false;
    // A new reader has LastIndex 0 over its empty text; SetText makes it -1 then.
    const bool lastIndexInText = LastIndex <= std::max<int64_t>(length - 1, 0);
    const bool readAtTheEndToCome =
        LastIndex == length && Position <= length && (Position == length || EndsInBreak());
    // The last read leaves the position behind the text and its break, or just past LastIndex.
    return (lastIndexInText || readAtTheEndToCome) && Position <= std::max(length + BreakLength, LastIndex + 1);
}

void rg_KorvelDouRuYiHangLei::SavedPositions(int64_t& position, int64_t& lastIndex) const
{
    const int64_t length = Text.GetLength();
    position = Position;
    lastIndex = LastIndex;
    if (position > lastIndex) {
        // At the end, which it stays at.
        lastIndex = std::min(lastIndex, std::max<int64_t>(length - 1, 0));
        position = std::min(position, std::max(length + LineBreak.GetLength(), lastIndex + 1));
        return;
    }
    position = std::min(position, length);
    // Any LastIndex beyond the text reads as the length does; the length minus 1 reads the same
    // where no read at the end can come.
    if (lastIndex >= length)
        lastIndex = position == length || EndsInBreak() ? length : length - 1;
}

bool rg_KorvelDouRuYiHangLei::Save(OutStream& stream) const
{
    if (Position < 0 || LastIndex < -1) {
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    int64_t position = 0;
    int64_t lastIndex = 0;
    SavedPositions(position, lastIndex);
    WriteNarrow(stream, position);
    Text.Save(stream);
    LineBreak.Save(stream);
    WriteNarrow(stream, lastIndex);
    // The break's own length: the lines read go by the break, whatever BreakLength holds.
    WriteNarrow(stream, LineBreak.GetLength());
    return stream.IsGood();
}

void UniqueLines(CWString& text, CWString& lineBreak, std::u16string_view separator, int64_t* count)
{
    const std::u16string_view given = lineBreak.View();
    if (given.empty() || given == u"换行" || given == u"\\r\\n")
        lineBreak = CWString(u"\r\n");
    else if (given == u"\\r")
        lineBreak = CWString(u"\r");
    else if (given == u"\\n")
        lineBreak = CWString(u"\n");

    rg_KorvelDouRuYiHangLei reader;
    reader.Text = std::move(text);
    reader.SetText(lineBreak.View());
    text.Clear();

    // Keys are views into the reader's text, which lives until the end of the call.
    std::unordered_set<std::u16string_view> seen;
    std::u16string out;
    out.reserve(static_cast<size_t>(reader.Text.GetLength() / 3));
    bool first = true;
    while (!reader.IsAtEnd()) {
        const std::u16string_view line = reader.ReadLineView();
        std::u16string_view key = line;
        if (!separator.empty())
            key = line.substr(0, line.find(separator));
        if (!seen.insert(key).second)
            continue;
        if (!first)
            out.append(lineBreak.View());
        out.append(line);
        first = false;
        if (count)
            ++*count;
    }
    text.SetText(out);
}

}  // namespace rg_Korvel_MingLingJi
