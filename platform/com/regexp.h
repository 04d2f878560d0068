// Stand-in for the "VBScript.RegExp" automation object: script-style regular expressions on UTF-16 texts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Where a match or a group lies in the searched text, in UTF-16 code units. A group that took no
// part in the match has index -1.
struct RegExpSpan {
    int64_t index = -1;
    int64_t length = 0;
    bool Matched() const { return index >= 0; }
};

// The match collection of one Execute: every match with its groups ("SubMatches"), in text order.
class RegExpMatches {
public:
    RegExpMatches() = default;
    RegExpMatches(size_t groupCount, std::vector<RegExpSpan> spans);

    size_t Count() const;
    size_t SubMatchCount() const { return groupCount_; }
    // The i-th match (0-based); a zero span when i is out of range.
    RegExpSpan Match(size_t i) const;
    // Group number group + 1 of the i-th match, as the object's SubMatches(group) numbers them.
    RegExpSpan SubMatch(size_t i, size_t group) const;

private:
    size_t groupCount_ = 0;
    std::vector<RegExpSpan> spans_;  // (groupCount_ + 1) spans per match, the whole match first
};

// Why the last operation failed.
struct RegExpError {
    std::string message;  // empty when the last operation succeeded
    int64_t offset = -1;  // position in the pattern for a compile error
};

// One regular expression with the object's four properties. The expression language is the one
// of the script engines (close to JavaScript's): "\uXXXX" and "\xXX" escapes, "\v" is the vertical
// tab, an escaped letter without a meaning is that letter, "[^]" matches anything, a reference to a
// group that has not matched matches the empty text, "." and "$" stop before "\r" and "\n", and
// "\d", "\w", "\s" are ASCII classes. Texts are matched by UTF-16 code unit, without conversion.
// The pattern is compiled (with JIT) at the first use after a property change.
//
// Failures are results: Test gives false, Execute and Replace give no value, and LastError says
// why (a bad pattern, or a match that ran out of resources).
class RegExp {
public:
    RegExp();
    ~RegExp();
    RegExp(const RegExp&) = delete;
    RegExp& operator=(const RegExp&) = delete;

    void SetPattern(std::u16string_view pattern);
    const std::u16string& Pattern() const { return pattern_; }
    void SetIgnoreCase(bool on);
    bool IgnoreCase() const { return ignoreCase_; }
    // Global: Execute finds every match and Replace replaces every match, not only the first.
    void SetGlobal(bool on);
    bool Global() const { return global_; }
    // Multiline: "^" and "$" also match at line breaks ("\r", "\n" or "\r\n").
    void SetMultiline(bool on);
    bool Multiline() const { return multiline_; }

    // Compiles the pattern now: false (with LastError) when it is not a valid expression.
    bool Prepare();

    // True when the text holds a match.
    bool Test(std::u16string_view text);

    // The matches (only the first one unless Global is set).
    std::optional<RegExpMatches> Execute(std::u16string_view text);

    // The text with the matches replaced. In the replacement "$1" to "$99" stand for a group that
    // the pattern has (an unset group gives the empty text; "$12" with fewer than 12 groups is
    // "$1" and the digit "2"; a reference to a group the pattern lacks stays as written), "$&" for
    // the match, "$`" for the text before it, "$'" for the text after it and "$$" for "$".
    std::optional<std::u16string> Replace(std::u16string_view text, std::u16string_view replacement);

    const RegExpError& LastError() const { return error_; }

private:
    struct Compiled;
    bool EnsureCompiled();
    void Invalidate();
    // Calls onMatch(compiled) for each match from the start (only the first unless global);
    // false, with the error recorded, when the engine fails.
    template <typename OnMatch>
    bool ForEachMatch(std::u16string_view text, OnMatch&& onMatch);

    std::u16string pattern_;
    bool ignoreCase_ = false;
    bool global_ = false;
    bool multiline_ = false;
    std::unique_ptr<Compiled> compiled_;
    RegExpError error_;
};

}  // namespace plat
