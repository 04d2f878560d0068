#include "platform/system/message_box_fit.h"

#include <algorithm>
#include <vector>

namespace plat {
namespace {

struct Line {
    std::u16string_view text;
    std::u16string_view lineBreak;  // empty for the last line
};

std::vector<Line> SplitLines(std::u16string_view text)
{
    std::vector<Line> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.push_back({text.substr(start), {}});
            return lines;
        }
        const size_t breakSize = text.substr(end, 2) == u"\r\n" ? 2 : 1;
        lines.push_back({text.substr(start, end - start), text.substr(end, breakSize)});
        start = end + breakSize;
    }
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

}  // namespace

std::u16string ShortenedBoxText(std::u16string_view text, BoxTextLimits limits)
{
    const std::vector<Line> lines = SplitLines(text);
    const size_t maxLines = std::max<size_t>(limits.lines, 3);
    const size_t head = lines.size() > maxLines ? maxLines - 2 : lines.size();
    std::u16string out;
    for (size_t i = 0; i < head; ++i) {
        AppendLine(out, lines[i].text, limits.lineUnits);
        out += lines[i].lineBreak;
    }
    if (head < lines.size()) {
        out += kShortenedMark;
        out += lines[head].lineBreak;
        AppendLine(out, lines.back().text, limits.lineUnits);
    }
    return out;
}

BoxTextLimits SmallerBoxTextLimits(BoxTextLimits limits)
{
    return {std::max<size_t>(limits.lineUnits * 2 / 3, std::min<size_t>(limits.lineUnits, 16)),
            std::max<size_t>(limits.lines * 2 / 3, std::min<size_t>(limits.lines, 3))};
}

void KeepFrameInside(BoxRect& frame, const BoxRect& area)
{
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    int left = std::min(frame.left, area.right - width);
    int top = std::min(frame.top, area.bottom - height);
    left = std::max(left, area.left);
    top = std::max(top, area.top);
    frame = {left, top, left + width, top + height};
}

}  // namespace plat
