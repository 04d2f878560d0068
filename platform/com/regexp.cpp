#include "platform/com/regexp.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>

namespace plat {
namespace {

// Our texts are char16_t, PCRE2's 16-bit units are uint16_t: the same bytes, viewed in place.
PCRE2_SPTR ToPcre(const char16_t* p) { return reinterpret_cast<PCRE2_SPTR>(p); }

std::string ErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(code, buffer, 256);
    std::string text;
    for (int i = 0; i < n; ++i)
        text.push_back(static_cast<char>(buffer[i] < 0x80 ? buffer[i] : '?'));
    return text;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Rewrites the escapes whose meaning differs between the script engines and PCRE2. The script
// engines read an escaped letter without a meaning of its own as the letter ("\q" is "q", and so
// are PCRE2's own "\A", "\Z", "\Q", "\K", "\h", "\R", ...), and "\v" is only the vertical tab, where
// PCRE2 takes it for every vertical blank. "\u" and "\x" are left to PCRE2_ALT_BSUX.
std::u16string TranslatePattern(std::u16string_view pattern)
{
    static constexpr std::u16string_view kShared = u"bBcdDfnrsStwWuUx";
    std::u16string out;
    out.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char16_t c = pattern[i];
        if (c != u'\\' || i + 1 == pattern.size()) {
            out.push_back(c);
            continue;
        }
        char16_t next = pattern[++i];
        if (next == u'v') {
            out.append(u"\\x0b");
        } else if (IsAsciiLetter(next) && kShared.find(next) == std::u16string_view::npos) {
            out.push_back(next);
        } else {
            out.push_back(u'\\');
            out.push_back(next);
        }
    }
    return out;
}

// One piece of a parsed replacement text.
struct ReplacePart {
    enum Kind { Literal, Group, Whole, Before, After } kind;
    size_t start = 0;   // Literal: range in the replacement text
    size_t length = 0;
    size_t group = 0;   // Group: its number
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Parses the replacement once per Replace call, with the group count of the compiled pattern.
std::vector<ReplacePart> ParseReplacement(std::u16string_view r, size_t groups)
{
    std::vector<ReplacePart> parts;
    auto literal = [&](size_t start, size_t length) {
        if (length == 0)
            return;
        if (!parts.empty() && parts.back().kind == ReplacePart::Literal &&
            parts.back().start + parts.back().length == start)
            parts.back().length += length;
        else
            parts.push_back({ReplacePart::Literal, start, length, 0});
    };
    size_t i = 0;
    while (i < r.size()) {
        size_t dollar = r.find(u'$', i);
        if (dollar == std::u16string_view::npos) {
            literal(i, r.size() - i);
            break;
        }
        literal(i, dollar - i);
        i = dollar + 1;
        if (i == r.size()) {
            literal(dollar, 1);
            break;
        }
        char16_t c = r[i];
        if (c == u'$') {
            literal(i, 1);
            ++i;
        } else if (c == u'&') {
            parts.push_back({ReplacePart::Whole});
            ++i;
        } else if (c == u'`') {
            parts.push_back({ReplacePart::Before});
            ++i;
        } else if (c == u'\'') {
            parts.push_back({ReplacePart::After});
            ++i;
        } else if (IsDigit(c)) {
            size_t one = static_cast<size_t>(c - u'0');
            size_t two = (i + 1 < r.size() && IsDigit(r[i + 1])) ? one * 10 + (r[i + 1] - u'0') : 0;
            if (two >= 1 && two <= groups) {
                parts.push_back({ReplacePart::Group, 0, 0, two});
                i += 2;
            } else if (one >= 1 && one <= groups) {
                parts.push_back({ReplacePart::Group, 0, 0, one});
                i += 1;
            } else {
                literal(dollar, 1);  // "$" of a missing group stays, the digits follow as text
            }
        } else {
            literal(dollar, 1);
        }
    }
    return parts;
}

}  // namespace

struct RegExp::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* stack = nullptr;
    bool jit = false;
    size_t groups = 0;

    ~Compiled()
    {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }

    // One search from start. Returns 1 on a match, 0 on none, a PCRE2 error code below 0.
    int Search(std::u16string_view text, size_t start)
    {
        int rc = jit ? pcre2_jit_match(code, ToPcre(text.data()), text.size(), start, 0, data, context)
                     : pcre2_match(code, ToPcre(text.data()), text.size(), start, 0, data, context);
        if (rc == PCRE2_ERROR_NOMATCH)
            return 0;
        return rc < 0 ? rc : 1;
    }

    RegExpSpan Span(size_t group) const
    {
        const PCRE2_SIZE* v = pcre2_get_ovector_pointer(data);
        if (v[2 * group] == PCRE2_UNSET)
            return {};
        return {static_cast<int64_t>(v[2 * group]), static_cast<int64_t>(v[2 * group + 1] - v[2 * group])};
    }
};

RegExpMatches::RegExpMatches(size_t groupCount, std::vector<RegExpSpan> spans)
    : groupCount_(groupCount), spans_(std::move(spans))
{
}

size_t RegExpMatches::Count() const { return spans_.size() / (groupCount_ + 1); }

RegExpSpan RegExpMatches::Match(size_t i) const
{
    if (i >= Count())
        return {};
    return spans_[i * (groupCount_ + 1)];
}

RegExpSpan RegExpMatches::SubMatch(size_t i, size_t group) const
{
    if (i >= Count() || group >= groupCount_)
        return {};
    return spans_[i * (groupCount_ + 1) + group + 1];
}

RegExp::RegExp() = default;
RegExp::~RegExp() = default;

void RegExp::Invalidate() { compiled_.reset(); }

void RegExp::SetPattern(std::u16string_view pattern)
{
    pattern_.assign(pattern);
    Invalidate();
}

void RegExp::SetIgnoreCase(bool on)
{
    if (on != ignoreCase_)
        Invalidate();
    ignoreCase_ = on;
}

void RegExp::SetGlobal(bool on) { global_ = on; }

void RegExp::SetMultiline(bool on)
{
    if (on != multiline_)
        Invalidate();
    multiline_ = on;
}

bool RegExp::EnsureCompiled()
{
    if (compiled_)
        return true;
    // Script-engine semantics: line breaks are "\r", "\n" and "\r\n" (so "." and "$" stop before
    // either), "$" without Multiline is the very end, a group that has not matched is an empty
    // back-reference, "[]" and "[^]" are allowed, and no pattern can switch on Unicode classes.
    uint32_t options = PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF |
                       PCRE2_NEVER_UTF | PCRE2_NEVER_UCP | PCRE2_NEVER_BACKSLASH_C;
    options |= multiline_ ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    if (ignoreCase_)
        options |= PCRE2_CASELESS;

    pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
    const std::u16string translated = TranslatePattern(pattern_);
    int code = 0;
    PCRE2_SIZE offset = 0;
    auto compiled = std::make_unique<Compiled>();
    compiled->code = pcre2_compile(ToPcre(translated.data()), translated.size(), options, &code, &offset, cc);
    pcre2_compile_context_free(cc);
    if (!compiled->code) {
        error_ = {ErrorText(code), static_cast<int64_t>(offset)};
        return false;
    }
    uint32_t groups = 0;
    pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &groups);
    compiled->groups = groups;
    compiled->data = pcre2_match_data_create_from_pattern(compiled->code, nullptr);
    compiled->context = pcre2_match_context_create(nullptr);
    // JIT where the machine has it; the interpreter gives the same results otherwise. A larger
    // JIT stack lets long lines with nested repeats match instead of failing.
    compiled->jit = pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE) == 0;
    if (compiled->jit) {
        compiled->stack = pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr);
        pcre2_jit_stack_assign(compiled->context, nullptr, compiled->stack);
    }
    compiled_ = std::move(compiled);
    error_ = {};
    return true;
}

bool RegExp::Prepare() { return EnsureCompiled(); }

bool RegExp::Test(std::u16string_view text)
{
    if (!EnsureCompiled())
        return false;
    int rc = compiled_->Search(text, 0);
    if (rc < 0) {
        error_ = {ErrorText(rc), -1};
        return false;
    }
    error_ = {};
    return rc == 1;
}

template <typename OnMatch>
bool RegExp::ForEachMatch(std::u16string_view text, OnMatch&& onMatch)
{
    Compiled& c = *compiled_;
    size_t pos = 0;
    while (pos <= text.size()) {
        int rc = c.Search(text, pos);
        if (rc < 0) {
            error_ = {ErrorText(rc), -1};
            return false;
        }
        if (rc == 0)
            break;
        onMatch(c);
        if (!global_)
            break;
        // Like the script engines, a search after an empty match starts one code unit later.
        const RegExpSpan whole = c.Span(0);
        pos = static_cast<size_t>(whole.index + whole.length) + (whole.length == 0 ? 1 : 0);
    }
    error_ = {};
    return true;
}

std::optional<RegExpMatches> RegExp::Execute(std::u16string_view text)
{
    if (!EnsureCompiled())
        return std::nullopt;
    std::vector<RegExpSpan> spans;
    const bool ok = ForEachMatch(text, [&](const Compiled& c) {
        for (size_t g = 0; g <= c.groups; ++g)
            spans.push_back(c.Span(g));
    });
    if (!ok)
        return std::nullopt;
    return RegExpMatches(compiled_->groups, std::move(spans));
}

std::optional<std::u16string> RegExp::Replace(std::u16string_view text, std::u16string_view replacement)
{
    if (!EnsureCompiled())
        return std::nullopt;
    const std::vector<ReplacePart> parts = ParseReplacement(replacement, compiled_->groups);
    std::u16string out;
    out.reserve(text.size() + text.size() / 8 + 16);
    size_t copied = 0;  // text before this position is already in the output
    const bool ok = ForEachMatch(text, [&](const Compiled& c) {
        const RegExpSpan whole = c.Span(0);
        const size_t start = static_cast<size_t>(whole.index);
        const size_t end = start + static_cast<size_t>(whole.length);
        out.append(text.substr(copied, start - copied));
        for (const ReplacePart& part : parts) {
            switch (part.kind) {
            case ReplacePart::Literal: out.append(replacement.substr(part.start, part.length)); break;
            case ReplacePart::Whole: out.append(text.substr(start, end - start)); break;
            case ReplacePart::Before: out.append(text.substr(0, start)); break;
            case ReplacePart::After: out.append(text.substr(end)); break;
            case ReplacePart::Group: {
                const RegExpSpan g = c.Span(part.group);
                if (g.Matched())
                    out.append(text.substr(static_cast<size_t>(g.index), static_cast<size_t>(g.length)));
                break;
            }
            }
        }
        copied = end;
    });
    if (!ok)
        return std::nullopt;
    out.append(text.substr(copied));
    return out;
}

}  // namespace plat
