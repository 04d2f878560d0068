// Free functions on address texts: completing, cutting, resolving and percent-coding.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// None of these parses an address into parts: each works with prefix tests and searches for
// "//", "://", "/" and "#", so odd texts give what those tests give.

// "https:" and the text when it begins with "//"; otherwise a copy.
CWString CompleteSchemeRelativeUrl(std::u16string_view text);

// Completes the caller's text with CompleteSchemeRelativeUrl, then returns it unchanged when it
// begins with "http" (ASCII case ignored), and "http://" followed by it otherwise.
CWString NormalizeUrl(CWString& text);

// The text less one last "/"; otherwise a copy.
CWString RemoveTrailingSlash(std::u16string_view text);

// The text ending in "/": a copy when it does, else the text and "/".
CWString EnsureTrailingSlash(std::u16string_view text);

// The host part: from after the first "//" (from the start without one) to the first "/" behind
// it (to the end without one). With `withScheme` and a "://" in the text, everything through
// the first "://" goes in front.
CWString GetUrlRoot(std::u16string_view url, int32_t withScheme);

// The absolute address of `relative` seen from `base`. The relative text is trimmed and cut
// before its first "#" in place first. "./" and "../" are removed wherever they stand, and
// "../" climbs one level however many there were.
CWString ResolveRelativeUrl(std::u16string_view base, CWString& relative);

// Whether going from the address `from` to `to` leaves https: `from`'s scheme is https and
// `to`'s is anything else (schemes before "://", ASCII case ignored; none counts as another).
bool LeavesHttps(std::u16string_view from, std::u16string_view to);

// Replaces the text by its percent-decoded form: "%" and two hexadecimal digits become that
// byte, other units below U+0080 stay bytes, and the bytes are read as UTF-8. Characters of
// U+0080 and above come through unchanged.
void PercentDecodeUrl(CWString& text);

// The text in UTF-8 with every byte but A-Z, a-z, 0-9 and "-._~" written as "%" and two
// upper-case hexadecimal digits: safe to put into an address's query as one value.
CWString PercentEncodeQueryText(std::u16string_view text);

}  // namespace rg_Korvel_MingLingJi
