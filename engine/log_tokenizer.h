// Splits Apache and Nginx access lines into fields: quoted fields, bracketed time stamps and
// escaped characters keep their blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rg_tessur_app {

// One line at a time, reusing its buffers: the fields are views into the line or into the
// tokenizer's own buffer and stay valid until the next Split or until the line goes away.
class LogLineTokenizer {
public:
    // Splits the line. Every bracketed time stamp becomes year-month-day hh:mm:ss; with
    // requestPosition > 0, the quoted field that would be field number requestPosition
    // (1-based) is split at its blanks into several fields instead. Splitting stops once
    // `maxFields` fields are made: a caller that needs only the first few does not pay for
    // every field of a huge line.
    void Split(std::u16string_view line, int32_t requestPosition, size_t maxFields = SIZE_MAX);

    const std::vector<std::u16string_view>& Fields() const { return m_Fields; }
    // True when field i was a quoted field that was closed by its quote.
    bool WasQuoted(size_t i) const { return m_Quoted[i] != 0; }
    // True when the last line split cleanly: every quote and bracket it opened at the start of a
    // field was closed, each followed by a blank or the line's end. A stray quote (a `""` inside
    // a quoted field) makes the fields of the rest of the line come out shifted.
    bool WellFormed() const { return m_WellFormed; }

private:
    void Emit(std::u16string_view text, bool quoted);

    std::u16string m_Scratch;
    std::vector<std::u16string_view> m_Fields;
    std::vector<uint8_t> m_Quoted;
    bool m_WellFormed = true;
};

}  // namespace rg_tessur_app
