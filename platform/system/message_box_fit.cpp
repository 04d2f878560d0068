#include "platform/system/message_box_fit.h"

#include <algorithm>
#include <vector>

namespace plat {
namespace {

struct Line {
    std::u16string_view text;
    std::u16string_view lineBreak;  // empty for the last line
};

// The line of `text` that starts at `start`.
Line LineFrom(std::u16string_view text, size_t start)
{
    const size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos)
        return {text.substr(start), {}};
    const size_t breakSize = text.substr(end, 2) == u"\r\n" ? 2 : 1;
    return {text.substr(start, end - start), text.substr(end, breakSize)};
}

// Where the last line that holds more than its break starts; npos when every line is empty.
// Line breaks after it are no line a reader sees, and the line before them is where a message
// says what to do.
size_t LastTextLineStart(std::u16string_view text)
{
    const size_t last = text.find_last_not_of(u"\r\n");
    if (last == std::u16string_view::npos)
        return last;
    const size_t lineBreak = text.find_last_of(u"\r\n", last);
    return lineBreak == std::u16string_view::npos ? 0 : lineBreak + 1;
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

void AppendLine(std::u16string& out, std::u16string_view line, size_t lineUnits)
{
    if (line.size() <= lineUnits) {
        out += line;
        return;
    }
    size_t keep = lineUnits;
    if (keep > 0 && IsHighSurrogate(line[keep - 1]))
        --keep;
    out += line.substr(0, keep);
    out += kShortenedMark;
}

bool IsWordBreak(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// How many units of the word, from its start, make the longest piece that fits: at least one
// character, and never half a surrogate pair. The search doubles up from one unit before it
// halves, so that finding a piece costs about what the piece holds, however long the word.
size_t FittingPiece(std::u16string_view word, const std::function<bool(std::u16string_view)>& fits)
{
    size_t low = 1;  // fits, or is taken anyway
    size_t high = word.size();
    while (low < high) {
        const size_t probe = std::min(low * 2, high);
        if (!fits(word.substr(0, probe))) {
            high = probe - 1;
            break;
        }
        low = probe;
    }
    while (low < high) {
        const size_t middle = low + (high - low + 1) / 2;
        if (fits(word.substr(0, middle)))
            low = middle;
        else
            high = middle - 1;
    }
    if (low < word.size() && IsHighSurrogate(word[low - 1]))
        low = low > 1 ? low - 1 : low + 1;
    return low;
}

}  // namespace

std::u16string ShortenedBoxText(std::u16string_view text, BoxTextLimits limits)
{
    // Only the lines the box may show are read, so that a text of a million lines costs no more
    // than one of a few.
    const size_t maxLines = std::max<size_t>(limits.lines, 3);
    std::vector<size_t> starts;
    std::vector<Line> lines;
    size_t start = 0;
    bool more = false;
    for (;;) {
        const Line line = LineFrom(text, start);
        starts.push_back(start);
        lines.push_back(line);
        if (line.lineBreak.empty())
            break;
        start += line.text.size() + line.lineBreak.size();
        if (lines.size() == maxLines) {
            more = true;
            break;
        }
    }
    const size_t head = more ? maxLines - 2 : lines.size();
    std::u16string out;
    for (size_t i = 0; i < head; ++i) {
        AppendLine(out, lines[i].text, limits.lineUnits);
        out += lines[i].lineBreak;
    }
    if (more) {
        out += kShortenedMark;
        out += lines[head].lineBreak;
        const size_t last = LastTextLineStart(text);
        if (last != std::u16string_view::npos && last >= starts[head])
            AppendLine(out, LineFrom(text, last).text, limits.lineUnits);
    }
    return out;
}

std::u16string WithWideWordsBroken(std::u16string_view text, const std::function<bool(std::u16string_view)>& fits)
{
    std::u16string out;
    size_t at = 0;
    while (at < text.size()) {
        if (IsWordBreak(text[at])) {
            out += text[at++];
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsWordBreak(text[end]))
            ++end;
        std::u16string_view word = text.substr(at, end - at);
        for (size_t piece = FittingPiece(word, fits); piece < word.size(); piece = FittingPiece(word, fits)) {
            out += word.substr(0, piece);
            out += u'\n';
            word.remove_prefix(piece);
        }
        out += word;
        at = end;
    }
    return out;
}

BoxTextLimits SmallerBoxTextLimits(BoxTextLimits limits)
{
    return {std::max<size_t>(limits.lineUnits * 2 / 3, std::min<size_t>(limits.lineUnits, 16)),
            std::max<size_t>(limits.lines * 2 / 3, std::min<size_t>(limits.lines, 3))};
}

BoxTextLimits ScreenfulBoxTextLimits(int32_t width, int32_t height, int32_t rowHeight, int32_t narrowest)
{
    const size_t rows = static_cast<size_t>(std::max(height / std::max(rowHeight, 1), 1));
    const size_t perRow = static_cast<size_t>(std::max(width / std::max(narrowest, 1), 1));
    return {rows * perRow, rows};
}

BoxTextLimits BoxTextLimitsForScreen(std::u16string_view text, BoxTextLimits screenful,
                                     const std::function<size_t(std::u16string_view)>& rowsOf)
{
    auto mayFit = [&](std::u16string_view shown) {
        const auto characters = static_cast<size_t>(
            std::ranges::count_if(shown, [](char16_t c) { return c != u'\r' && c != u'\n'; }));
        if (characters > screenful.lineUnits)
            return false;
        size_t rows = 0;
        for (size_t start = 0; start <= shown.size() && rows <= screenful.lines;) {
            const Line line = LineFrom(shown, start);
            rows += std::max<size_t>(rowsOf(line.text), 1);
            if (line.lineBreak.empty())
                break;
            start += line.text.size() + line.lineBreak.size();
        }
        return rows <= screenful.lines;
    };
    BoxTextLimits limits = screenful;
    for (;;) {
        const BoxTextLimits smaller = SmallerBoxTextLimits(limits);
        if (smaller == limits || mayFit(ShortenedBoxText(text, limits)))
            return limits;
        limits = smaller;
    }
}

void KeepFrameInside(RECT& frame, const RECT& area)
{
    const int32_t width = frame.Width();
    const int32_t height = frame.Height();
    const int32_t left = std::max(std::min(frame.left, area.right - width), area.left);
    const int32_t top = std::max(std::min(frame.top, area.bottom - height), area.top);
    frame = {left, top, left + width, top + height};
}

}  // namespace plat
