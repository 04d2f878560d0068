/*
 * Converts between UTF-8 and UTF-16 on raw buffers and scans UTF-16 for one unit or a line break.
 * Big UTF-8 inputs are cut at line-feed bytes and handled by up to four threads. TallyUtf8 sums
 * the votes of each piece. DecodeUtf8 first counts each piece's output units, so each thread
 * writes its own range of out. DecodeSerially and CountUnits both build on DecodeSequence and must
 * agree unit for unit, because the counts place the decoded pieces.
 */
#include "foundation/utf_codec.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rg_Korvel_MingLingJi {
namespace {

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Big buffers are worked on by several threads, one piece each, cut at line feeds: a line feed
// is never part of a longer sequence, so every piece gives what one pass over it would give.
constexpr size_t kParallelFrom = size_t{32} << 20;

// CutAtLineFeeds starts cuts with 0 and ends them with the size, so Count() is at least 1; equal
// neighbouring cuts give an empty piece of zero bytes.
struct Pieces {
    std::vector<size_t> cuts;  // piece k is [cuts[k], cuts[k + 1])
    size_t Count() const { return cuts.size() - 1; }

    // Runs work(k) for every piece, piece 0 on the calling thread.
    template <class Work>
    void InParallel(Work&& work) const
    {
        std::vector<std::thread> workers;
        // std::thread copies the callable, but the lambdas passed here capture by reference, so
        // each worker writes into the caller's vectors at its own index k.
        for (size_t k = 1; k < Count(); ++k)
            workers.emplace_back(work, k);
        work(size_t{0});
        for (std::thread& worker : workers)
            worker.join();
    }
};

Pieces CutAtLineFeeds(const uint8_t* p, size_t n)
{
    Pieces pieces{{0}};
    // hardware_concurrency may report 0; the clamp keeps the thread count between one and four.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    if (n >= kParallelFrom) {
        for (size_t t = 1; t < threads; ++t) {
            // Aims at an even share, t/threads of the way in, but never before the last cut; e.g.
            // 64 MiB on four threads aims at 16, 32 and 48 MiB.
            const size_t from = std::max(pieces.cuts.back(), n / threads * t);
            const void* feed = std::memchr(p + from, '\n', n - from);
            if (!feed)
                break;
            // The cut lies on the line feed itself, so that feed starts the next piece.
            pieces.cuts.push_back(static_cast<size_t>(static_cast<const uint8_t*>(feed) - p));
        }
    }
    pieces.cuts.push_back(n);
    return pieces;
}

// Length of the run of ASCII bytes at the start of [p, p + size).
size_t AsciiRun(const uint8_t* p, size_t size)
{
    size_t i = 0;
#ifdef __SSE2__
    while (i + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // movemask gathers the top bit of each of the sixteen bytes; a set bit marks a byte of
        // 0x80 or above, and ctz gives the first one.
        const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (stop)
            return i + static_cast<size_t>(__builtin_ctz(stop));
        i += 16;
    }
#endif
    while (i < size && p[i] < 0x80)
        ++i;
    return i;
}

// Decodes the sequence that starts with a byte of 0x80 or above at p[0]. Writes its units to
// out and returns (bytes consumed, units written). An invalid part gives one U+FFFD and
// consumes the bytes that were valid so far (at least one).
struct Step {
    size_t bytes;
    size_t units;
};

Step DecodeSequence(const uint8_t* p, size_t size, char16_t* out)
{
    const uint8_t b = p[0];
    size_t need = 0;
    uint32_t cp = 0;
    // Narrowing the second byte rejects overlong forms, surrogates and values past U+10FFFF: after
    // E0 it must be at least A0, as E0 80 to E0 9F encode values below U+0800; after F4 it is at
    // most 8F.
    uint8_t low = 0x80, high = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        cp = b & 0x0F;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;  // no encoded surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        cp = b & 0x07;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        // A stray continuation byte, or a lead of C0, C1 or F5 and above, is one invalid byte.
        out[0] = 0xFFFD;
        return {1, 1};
    }
    size_t i = 1;
    for (; i <= need; ++i) {
        if (i >= size) {
            out[0] = 0xFFFD;
            return {i, 1};
        }
        const uint8_t c = p[i];
        const bool ok = i == 1 ? (c >= low && c <= high) : IsContinuation(c);
        // The offending byte is not consumed, so it starts the next step and may itself begin a
        // valid sequence.
        if (!ok) {
            out[0] = 0xFFFD;
            return {i, 1};
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char16_t>(cp);
        return {i, 1};
    }
    // Above the BMP a surrogate pair is written: U+1F600 gives 0xF600, so D800 + 0x3D = D83D and
    // DC00 + 0x200 = DE00.
    cp -= 0x10000;
    out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    return {i, 2};
}

}  // namespace

namespace {

struct Votes {
    size_t ascii = 0, valid = 0, invalid = 0;
};

Votes CountVotes(const uint8_t* p, size_t n)
{
    Votes votes;
    size_t i = 0;
    while (i < n) {
        const size_t run = AsciiRun(p + i, n - i);
        votes.ascii += run;
        i += run;
        if (i >= n)
            break;
        const uint8_t b = p[i];
        // Votes look only at bit patterns, not at the narrower ranges DecodeSequence checks; the
        // bound tests keep each look inside the buffer.
        if (i + 1 < n && (b & 0xE0) == 0xC0 && IsContinuation(p[i + 1])) {
            ++votes.valid;
            i += 2;
        } else if (i + 2 < n && (b & 0xF0) == 0xE0 && IsContinuation(p[i + 1]) && IsContinuation(p[i + 2])) {
            ++votes.valid;
            i += 3;
        } else if (i + 3 < n && (b & 0xF8) == 0xF0 && IsContinuation(p[i + 1]) && IsContinuation(p[i + 2]) &&
                   IsContinuation(p[i + 3])) {
            ++votes.valid;  // four-byte sequences (emoji, rare CJK) count too
            i += 4;
        } else {
            // A byte of 0x80 or above that starts no complete pattern counts once, and scanning
            // resumes at the next byte.
            ++votes.invalid;
            ++i;
        }
    }
    return votes;
}

}  // namespace

Utf8Tally TallyUtf8(const uint8_t* p, size_t n)
{
    const Pieces pieces = CutAtLineFeeds(p, n);
    std::vector<Votes> votes(pieces.Count());
    pieces.InParallel([&](size_t k) { votes[k] = CountVotes(p + pieces.cuts[k], pieces.cuts[k + 1] - pieces.cuts[k]); });
    Utf8Tally all;
    for (const Votes& v : votes)
        all.Add({v.ascii, v.valid, v.invalid});
    return all;
}

int CountsAsUtf8(const uint8_t* p, size_t n)
{
    return TallyUtf8(p, n).Verdict(n);
}

namespace {

size_t DecodeSerially(const uint8_t* p, size_t n, char16_t* out)
{
    size_t i = 0, o = 0;
    for (;;) {
#ifdef __SSE2__
        // One pass over ASCII: sixteen bytes are tested and widened at once. Nothing is written
        // beyond the units decoded, as another thread may be filling the units after them.
        const __m128i zero = _mm_setzero_si128();
        while (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            // Zero bytes also stop the fast path, because they are dropped and must not be widened
            // into the output.
            const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(v) |
                                                        _mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
            if (stop)
                break;
            // Interleaving with zero bytes widens each ASCII byte into a 16-bit unit, eight units
            // per store.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8), _mm_unpackhi_epi8(v, zero));
            i += 16;
            o += 16;
        }
#endif
        while (i < n && p[i] > 0 && p[i] < 0x80)
            out[o++] = p[i++];
        if (i >= n)
            break;
        // Zero bytes give no unit, just as CountUnits counts them as nothing.
        if (p[i] == 0) {
            ++i;
            continue;
        }
        if (p[i] < 0x80)
            continue;
        // A four-byte sequence gives two units from four bytes, so out never overtakes the input.
        const Step step = DecodeSequence(p + i, n - i, out + o);
        i += step.bytes;
        o += step.units;
    }
    return o;
}

// The number of units DecodeSerially gives for the bytes, without writing them.
size_t CountUnits(const uint8_t* p, size_t n)
{
    size_t i = 0, count = 0;
    char16_t scratch[2];
    while (i < n) {
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        while (i + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
            const unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
            if (high == 0) {
                // Sixteen ASCII bytes add their non-zero bytes: with three zeros among them, 13.
                count += 16 - static_cast<size_t>(__builtin_popcount(zeros));
                i += 16;
                continue;
            }
            const unsigned run = static_cast<unsigned>(__builtin_ctz(high));
            // Only the ASCII bytes before the first high byte count here: with it at index 3, the
            // mask 0b111 picks the zeros among bytes 0 to 2; the high byte goes to the scalar
            // step.
            count += run - static_cast<size_t>(__builtin_popcount(zeros & ((1u << run) - 1)));
            i += run;
            break;
        }
        if (i >= n)
            break;
#endif
        if (p[i] < 0x80) {
            count += p[i] != 0;
            ++i;
            continue;
        }
        const Step step = DecodeSequence(p + i, n - i, scratch);
        i += step.bytes;
        count += step.units;
    }
    return count;
}

}  // namespace

size_t DecodeUtf8(const uint8_t* p, size_t n, char16_t* out)
{
    // Counting first gives each piece its place in the output; the threads then also share the
    // cost of the output's fresh pages.
    const Pieces pieces = CutAtLineFeeds(p, n);
    if (pieces.Count() == 1)
        return DecodeSerially(p, n, out);
    const std::vector<size_t>& cuts = pieces.cuts;
    std::vector<size_t> offsets(pieces.Count() + 1, 0);
    pieces.InParallel([&](size_t k) { offsets[k + 1] = CountUnits(p + cuts[k], cuts[k + 1] - cuts[k]); });
    // The prefix sum turns per-piece counts into start offsets: counts 5, 3 and 4 give offsets 0,
    // 5, 8 and 12, and 12 is returned.
    for (size_t k = 0; k < pieces.Count(); ++k)
        offsets[k + 1] += offsets[k];
    // Relies on DecodeSerially producing exactly the count CountUnits gave for the same piece;
    // otherwise pieces would overlap or leave gaps.
    pieces.InParallel([&](size_t k) { DecodeSerially(p + cuts[k], cuts[k + 1] - cuts[k], out + offsets[k]); });
    return offsets.back();
}

size_t EncodeUtf8(const char16_t* u, size_t count, uint8_t* out)
{
    size_t o = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = u[i];
        if (c < 0x80) {
            if (c != 0)
                out[o++] = static_cast<uint8_t>(c);
            continue;
        }
        // A high surrogate combines only with a low surrogate right after it; the pair becomes one
        // four-byte sequence.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
            out[o++] = static_cast<uint8_t>(0xF0 | (c >> 18));
            out[o++] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x800) {
            out[o++] = static_cast<uint8_t>(0xC0 | (c >> 6));
        } else {
            out[o++] = static_cast<uint8_t>(0xE0 | (c >> 12));
            out[o++] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
        }
        out[o++] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    }
    return o;
}

const char16_t* FindUnit(const char16_t* p, const char16_t* end, char16_t unit)
{
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // A 16-bit compare sets both bytes of a matching unit, so movemask gives two bits per unit
        // and half the bit index is the unit index.
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, wanted)));
        if (mask)
            return p + __builtin_ctz(mask) / 2;
        p += 8;
    }
#endif
    while (p < end && *p != unit)
        ++p;
    return p;
}

const char16_t* FindLineBreak(const char16_t* p, const char16_t* end)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask)
            return p + __builtin_ctz(mask) / 2;
        p += 8;
    }
#endif
    while (p < end && *p != u'\r' && *p != u'\n')
        ++p;
    return p;
}

size_t RemoveZeroUnits(char16_t* units, size_t count)
{
    char16_t* const end = units + count;
    char16_t* out = const_cast<char16_t*>(FindUnit(units, end, 0));
    if (out == end)
        return count;
    // Compaction starts at the first zero and out never runs ahead of p, so it works in place: a,
    // 0, b, 0, c becomes a, b, c and 3 is returned.
    for (char16_t* p = out; p < end; ++p) {
        if (*p != 0)
            *out++ = *p;
    }
    return static_cast<size_t>(out - units);
}

void SwapBytePairs(uint8_t* bytes, size_t size)
{
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        // Both masks keep one byte of each 16-bit lane; shifting them in opposite directions swaps
        // the bytes of all four pairs at once.
        w = ((w & 0x00FF00FF00FF00FFull) << 8) | ((w >> 8) & 0x00FF00FF00FF00FFull);
        std::memcpy(bytes + i, &w, 8);
    }
    for (; i + 2 <= size; i += 2) {
        const uint8_t t = bytes[i];
        bytes[i] = bytes[i + 1];
        bytes[i + 1] = t;
    }
}

}  // namespace rg_Korvel_MingLingJi
