/*
 * String helpers for URLs held as UTF-16 text. They complete scheme-relative addresses with https,
 * prefix http where missing, add or drop a trailing slash, cut out the host, resolve links against
 * a base URL, tell whether a move leaves https, and percent-decode or percent-encode.
 * ResolveRelativeUrl builds on GetUrlRoot, EnsureTrailingSlash and the local helpers, and it and
 * NormalizeUrl also rewrite the text passed by reference. Both percent functions go through UTF-8
 * bytes.
 */
#include "web/url_helpers.h"

#include <string>

#include "base/convert.h"
#include "foundation/number_text.h"
#include "foundation/path_parts.h"

namespace rg_Korvel_MingLingJi {

namespace {

bool StartsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Removes every occurrence of `piece`, looking again at the same place after each removal.
// What follows a removal is always the rest of the original text, so that is removing every
// occurrence from left to right in one pass.
void RemoveEvery(CWString& text, std::u16string_view piece)
{
    const std::u16string_view source = text.View();
    std::u16string kept;
    kept.reserve(source.size());
    size_t from = 0;
    // Each search resumes after the previous match in the unchanged source, so matches never
    // overlap: "../../a" with "../" gives "a".
    for (size_t at = source.find(piece); at != std::u16string_view::npos; at = source.find(piece, from)) {
        kept.append(source.substr(from, at - from));
        from = at + piece.size();
    }
    kept.append(source.substr(from));
    text = CWString(kept);
}

bool IsHttpsScheme(std::u16string_view url)
{
    const size_t end = url.find(u"://");
    if (end != 5)
        return false;
    for (size_t i = 0; i < 5; ++i) {
        const char16_t c = url[i] >= u'A' && url[i] <= u'Z' ? static_cast<char16_t>(url[i] + 32) : url[i];
        if (c != u"https"[i])
            return false;
    }
    return true;
}

CWString Joined(std::u16string_view a, std::u16string_view b, std::u16string_view c = {})
{
    CWString out(a);
    out.Append(b);
    out.Append(c);
    return out;
}

}  // namespace

CWString CompleteSchemeRelativeUrl(std::u16string_view text)
{
    return StartsWith(text, u"//") ? Joined(u"https:", text) : CWString(text);
}

CWString NormalizeUrl(CWString& text)
{
    text = CompleteSchemeRelativeUrl(text.View());
    CWString head = text.Left(4);
    head.MakeLower();
    return head == u"http" ? text : Joined(u"http://", text.View());
}

CWString RemoveTrailingSlash(std::u16string_view text)
{
    if (!text.empty() && text.back() == u'/')
        text.remove_suffix(1);
    return CWString(text);
}

CWString EnsureTrailingSlash(std::u16string_view text)
{
    return !text.empty() && text.back() == u'/' ? CWString(text) : Joined(text, u"/");
}

CWString GetUrlRoot(std::u16string_view url, int32_t withScheme)
{
    size_t slashes = url.find(u"//");
    size_t start = slashes == std::u16string_view::npos ? 0 : slashes + 2;
    size_t end = url.find(u'/', start);
    std::u16string_view host = url.substr(start, end == std::u16string_view::npos ? url.npos : end - start);
    size_t scheme = url.find(u"://");
    if (withScheme && scheme != std::u16string_view::npos)
        return Joined(url.substr(0, scheme + 3), host);
    return CWString(host);
}

CWString ResolveRelativeUrl(std::u16string_view base, CWString& relative)
{
    // The trim and the fragment cut also change the caller's text.
    relative.Trim();
    int64_t fragment = relative.Find(u"#");
    if (fragment >= 0)
        relative = relative.Left(fragment);
    std::u16string_view r = relative.View();
    // This is tested before the single '/' case, which "//" would also match.
    if (StartsWith(r, u"//"))
        return Joined(u"https:", r);
    if (r.find(u"://") != std::u16string_view::npos)
        return relative;
    if (StartsWith(r, u"/"))
        return Joined(GetUrlRoot(base, 1).View(), r);
    if (StartsWith(r, u"./")) {
        CWString rest = relative;
        RemoveEvery(rest, u"./");
        return Joined(GetDirectoryPart(base, 1).View(), u"/", rest.View());
    }
    if (StartsWith(r, u"../")) {
        CWString rest = relative;
        // Every "../" is removed, yet only one more GetDirectoryPart step is taken whatever their
        // number. When that step leaves no "://", the root of base with a trailing slash is used
        // instead.
        RemoveEvery(rest, u"../");
        CWString up = GetDirectoryPart(GetDirectoryPart(base, 1).View(), 1);
        if (up.Find(u"://") >= 0)
            return Joined(up.View(), u"/", rest.View());
        return Joined(EnsureTrailingSlash(GetUrlRoot(base, 1).View()).View(), rest.View());
    }
    return Joined(GetDirectoryPart(base, 1).View(), u"/", r);
}

bool LeavesHttps(std::u16string_view from, std::u16string_view to)
{
    return IsHttpsScheme(from) && !IsHttpsScheme(to);
}

void PercentDecodeUrl(CWString& text)
{
    static constexpr char kPlace[] = "\xFF\xFF\xFF";
    std::u16string_view units = text.View();
    std::string bytes;
    std::u16string keptAside;
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t unit = units[i];
        // Escapes become raw bytes and ASCII passes as bytes, so %C3%A9 joins into é at the final
        // decode; a '%' not followed by two hex digits stays as written.
        if (unit == u'%' && i + 2 < units.size() && HexDigitValue(units[i + 1]) >= 0 && HexDigitValue(units[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexDigitValue(units[i + 1]) * 16 + HexDigitValue(units[i + 2])));
            i += 2;
        } else if (unit < 0x80) {
            bytes.push_back(static_cast<char>(unit));
        } else {
            // A unit at or above 0x80 is already a character: it is held out and three marker
            // bytes keep its place until its own UTF-8 is put back.
            keptAside.push_back(unit);
            bytes.append(kPlace, 3);
        }
    }
    // Each place, in order, takes the next kept-aside character; once they run out, the next
    // place goes and any later ones stay.
    size_t next = 0;
    size_t at = bytes.find(kPlace, 0, 3);
    while (at != std::string::npos) {
        if (next < keptAside.size()) {
            CTesMem utf8 = TextToUtf8Bytes(std::u16string_view(&keptAside[next++], 1));
            bytes.replace(at, 3, reinterpret_cast<const char*>(utf8.GetData()), static_cast<size_t>(utf8.GetSize()));
        } else {
            bytes.erase(at, 3);
            break;
        }
        at = bytes.find(kPlace, at + 1, 3);
    }
    text = Utf8BytesToText(std::string_view(bytes));
}

CWString PercentEncodeQueryText(std::u16string_view text)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    CTesMem utf8 = TextToUtf8Bytes(text);
    CWString out;
    for (int64_t i = 0; i < utf8.GetSize(); ++i) {
        uint8_t byte = utf8.GetData()[i];
        // Only letters, digits and "-._~" pass; every other byte, space, '/', '=' and '+'
        // included, becomes %XX in upper-case hex, so "a b" gives "a%20b" and é gives "%C3%A9".
        bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                     byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            out.Append(static_cast<char16_t>(byte));
        } else {
            char16_t escape[3] = {u'%', kHex[byte >> 4], kHex[byte & 15]};
            out.Append(escape, 3);
        }
    }
    return out;
}

}  // namespace rg_Korvel_MingLingJi
