/*
 * Turns the IP-location cache into file bytes and back, and finds where the file is read and
 * saved. IpHistoryBytes first builds the plain form and keeps it only when every entry survives
 * it; otherwise it rebuilds the whole image in the escaped form behind the mark piece.
 * ReadIpHistoryBytes splits the image on 0A 00 and decides the form from the first piece alone. It
 * then decodes each piece by that form's rule. SaveIpHistory and LoadIpHistory wrap these in a
 * file write and a file read.
 */
#include "app/ip_history_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/convert.h"
#include "base/object_array.h"
#include "foundation/file_saving.h"
#include "foundation/stored_file_place.h"

namespace rg_tessur_app {
namespace {

constexpr uint8_t kLineFeed = 0x0A;
// Escaping 0B as well as 0A keeps a literal 0B from being read as the start of an escape, so
// Unescaped gives back exactly the bytes AppendEscaped was given.
constexpr uint8_t kEscape = 0x0B;
constexpr uint8_t kEscapedLineFeed = 0x01;
constexpr uint8_t kEscapedEscape = 0x02;

CTesMem Separator()
{
    CTesMem separator;
    // The separator is sought as a byte pair, so a key byte 0A followed by a 00 counts as one too;
    // that is why SurvivesPlainForm searches the key bytes as well as the text.
    separator.AppendBytes({kLineFeed, 0x00});
    return separator;
}

// An entry as the plain form stores it: the key's 8 bytes, then the text's code units.
CTesMem EntryBytes(int64_t key, const CWString& text)
{
    CTesMem entry;
    entry.AppendValue(key);
    entry.Append(text.GetText(), text.GetLength() * 2);
    return entry;
}

// Whether the plain form gives the entry back as it was: no 0A 00 inside it, and no U+0000 in
// the text, where reading stops.
bool SurvivesPlainForm(const CTesMem& entry, const CWString& text)
{
    const uint8_t separator[] = {kLineFeed, 0x00};
    // Example: key 10 is stored as 0A 00 00 00 00 00 00 00, which already holds the separator, so
    // a cache with that key is written in the escaped form.
    return entry.Find(separator, 2) < 0 && text.View().find(u'\0') == std::u16string_view::npos;
}

void AppendEscaped(CTesMem& image, const CTesMem& entry)
{
    // Only 0A and 0B are rewritten and 00 bytes pass through. An escaped entry therefore never
    // contains 0A, and so never the separator.
    for (int64_t i = 0; i < entry.GetSize(); ++i) {
        const uint8_t byte = entry.GetData()[i];
        if (byte == kLineFeed)
            image.AppendBytes({kEscape, kEscapedLineFeed});
        else if (byte == kEscape)
            image.AppendBytes({kEscape, kEscapedEscape});
        else
            image.AppendBytes({byte});
    }
}

CTesMem Unescaped(const CTesMem& piece)
{
    CTesMem bytes;
    const uint8_t* data = piece.GetData();
    for (int64_t i = 0; i < piece.GetSize(); ++i) {
        // A 0B at the end of a piece, or followed by anything but 01 or 02, is kept as it stands
        // rather than dropped.
        if (data[i] == kEscape && i + 1 < piece.GetSize()) {
            const uint8_t next = data[i + 1];
            if (next == kEscapedLineFeed || next == kEscapedEscape) {
                bytes.AppendBytes({next == kEscapedLineFeed ? kLineFeed : kEscape});
                // Consumes the second escape byte as well, so 0B 01 0B 02 decodes to 0A 0B.
                ++i;
                continue;
            }
        }
        bytes.AppendBytes({data[i]});
    }
    return bytes;
}

// The key in a piece's first 8 bytes, little-endian; a shorter piece's bytes zero-extended.
int64_t PieceKey(const CTesMem& piece)
{
    uint64_t key = 0;
    // Example: a 2-byte piece 05 01 gives key 0x0105, which is 261.
    const int64_t size = piece.GetSize() < 8 ? piece.GetSize() : 8;
    for (int64_t i = 0; i < size; ++i)
        key |= static_cast<uint64_t>(piece.GetData()[i]) << (8 * i);
    // The key is built unsigned so the shifts never go into a signed value; the cast gives back
    // negative keys, whose top byte is 80 or above.
    return static_cast<int64_t>(key);
}

// Every code unit after the key, U+0000 included; an odd last byte is a unit of its own.
CWString AllUnitsAfterKey(const CTesMem& bytes)
{
    CWString text;
    for (int64_t i = 8; i < bytes.GetSize(); i += 2) {
        // An odd trailing byte becomes a unit with high byte 0; for example, a trailing 41 gives
        // U+0041.
        const uint16_t high = i + 1 < bytes.GetSize() ? bytes.GetData()[i + 1] : 0;
        text.Append(static_cast<char16_t>(bytes.GetData()[i] | (high << 8)));
    }
    return text;
}

bool StartsWithEscapedFormMark(const CTesObjectArray& pieces)
{
    if (pieces.GetCount() == 0)
        return false;
    const CTesMem& first = *pieces.GetAs<CTesMem>(0);
    // The first piece must equal the mark exactly, length included; a plain first entry that only
    // begins with the same bytes does not match.
    return first.GetSize() == static_cast<int64_t>(sizeof(kEscapedFormMark)) &&
           std::memcmp(first.GetData(), kEscapedFormMark, sizeof(kEscapedFormMark)) == 0;
}

}  // namespace

namespace {

rg_Korvel_MingLingJi::StoredFilePlace IpHistoryPlace()
{
    CWString folder;
    ProgramDirectory(folder);
    return rg_Korvel_MingLingJi::PlaceOfStoredFile(rg_Korvel_MingLingJi::StoredFileKind::Settings, folder,
                                                   kIpHistoryFileName);
}

}  // namespace

CWString IpHistoryFilePath()
{
    // The write and read paths come from the same placement of the settings file and may differ
    // from each other.
    return IpHistoryPlace().writePath;
}

CWString IpHistoryReadPath()
{
    return IpHistoryPlace().readPath;
}

CTesMem IpHistoryBytes(const IpLocationCacheMap& cache)
{
    const CTesMem separator = Separator();
    CTesMem plain;
    // One failing entry is enough to switch the whole file to the escaped form; the plain image
    // built so far is then thrown away.
    bool plainWillDo = true;
    for (const auto& [key, text] : cache) {
        const CTesMem entry = EntryBytes(key, text);
        plainWillDo = plainWillDo && SurvivesPlainForm(entry, text);
        // There is no separator before the first entry, so an empty cache gives an empty image.
        if (!plain.IsEmpty())
            plain.Append(separator);
        plain.Append(entry);
    }
    if (plainWillDo)
        return plain;

    CTesMem escaped;
    escaped.Append(kEscapedFormMark, sizeof(kEscapedFormMark));
    for (const auto& [key, text] : cache) {
        // In the escaped form every entry, the first one included, follows a separator, because
        // the mark takes the first piece.
        escaped.Append(separator);
        AppendEscaped(escaped, EntryBytes(key, text));
    }
    return escaped;
}

void ReadIpHistoryBytes(const CTesMem& bytes, IpLocationCacheMap& cache)
{
    CTesObjectArray pieces;
    SplitBytes(bytes, Separator(), pieces);
    const bool escaped = StartsWithEscapedFormMark(pieces);
    for (int64_t i = escaped ? 1 : 0; i < pieces.GetCount(); ++i) {
        const CTesMem& piece = *pieces.GetAs<CTesMem>(i);
        // An empty piece is skipped rather than read as key 0; two adjacent separators or an empty
        // image produce one.
        if (piece.IsEmpty())
            continue;
        if (escaped) {
            const CTesMem entry = Unescaped(piece);
            // AllUnitsAfterKey keeps U+0000 units, which the escaped form was chosen to carry.
            cache[PieceKey(entry)] = AllUnitsAfterKey(entry);
        } else {
            // A plain piece of 8 bytes or fewer gives an empty location under its key.
            cache[PieceKey(piece)] = piece.GetSize() > 8 ? Utf16BytesToText(piece.GetData() + 8, piece.GetSize() - 8)
                                                         : CWString();
        }
    }
}

bool SaveIpHistory(const IpLocationCacheMap& cache, const CWString& path)
{
    // errno is cleared first so that a value left over from an earlier call is not reported as
    // this write's failure.
    errno = 0;
    // Only a return of 1 counts as written.
    if (rg_Korvel_MingLingJi::WriteBytesToFile(path, IpHistoryBytes(cache)) == 1)
        return true;
    const int error = errno;
    std::fprintf(stderr, "IP location history not saved to \"%s\": %s\n", TextToUtf8(path.View()).GetText(),
                 std::strerror(error));
    return false;
}

void LoadIpHistory(IpLocationCacheMap& cache, const CWString& path)
{
    CTesMem bytes;
    // When the load gives no bytes, the cache is left as it was.
    if (bytes.LoadFile(path) > 0)
        ReadIpHistoryBytes(bytes, cache);
}

}  // namespace rg_tessur_app
