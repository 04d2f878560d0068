// Fast UTF-8 and UTF-16 conversions on raw buffers, under the charset functions and text files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rg_Korvel_MingLingJi {

// The plausibility test of LooksLikeUtf8 over raw bytes: 1 when the bytes hold more valid UTF-8
// sequences of two, three or four bytes than stray bytes of 0x80 or above, else 0 (also for
// pure ASCII). Runs of ASCII are skipped sixteen bytes at a time.
int CountsAsUtf8(const uint8_t* bytes, size_t size);

// The tally behind CountsAsUtf8, for a text read in pieces: the tallies of pieces cut just
// behind a CR or LF byte (or other ASCII byte) add up to the tally of the whole text.
struct Utf8Tally {
    size_t ascii = 0, valid = 0, invalid = 0;
    void Add(const Utf8Tally& other)
    {
        ascii += other.ascii;
        valid += other.valid;
        invalid += other.invalid;
    }
    // CountsAsUtf8 of the whole text, `size` bytes long.
    int Verdict(size_t size) const { return ascii == size ? 0 : (valid > invalid ? 1 : 0); }
};
Utf8Tally TallyUtf8(const uint8_t* bytes, size_t size);

// Decodes UTF-8 into `out`, which has room for `size` units (a byte never gives more than one
// unit). Invalid sequences become one U+FFFD per maximal invalid part; zero bytes are dropped,
// so that a run of NULs inside a log does not end its text. Returns the number of units.
// A large buffer is decoded by several threads, each from a line break on.
size_t DecodeUtf8(const uint8_t* bytes, size_t size, char16_t* out);

// Encodes UTF-16 into `out`, which has room for 3 × `count` bytes. Unpaired surrogates become
// U+FFFD; zero units are dropped. Returns the number of bytes.
size_t EncodeUtf8(const char16_t* units, size_t count, uint8_t* out);

// Removes the zero units in place and returns the new count.
size_t RemoveZeroUnits(char16_t* units, size_t count);

// Swaps the two bytes of every complete pair (UTF-16LE to UTF-16BE and back); an odd last
// byte stays as it is.
void SwapBytePairs(uint8_t* bytes, size_t size);

// The first unit equal to `unit` in [begin, end), or end.
const char16_t* FindUnit(const char16_t* begin, const char16_t* end, char16_t unit);

// The first CR or LF in [begin, end), or end.
const char16_t* FindLineBreak(const char16_t* begin, const char16_t* end);

}  // namespace rg_Korvel_MingLingJi
