// rg_KorvelJSONLei: a lenient JSON reader for web-service replies, queried by dotted paths.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/text_array.h"
#include "web/file_reference.h"
#include "web/json_node.h"

namespace rg_Korvel_MingLingJi {

// The parser is one character scanner that rejects nothing: names may be quoted with either
// quote or bare, values keep their quotes, escapes stay as written (a backslash only keeps
// the next unit from acting as a quote, bracket or separator), members without a value and
// trailing commas add nothing, and the members of several top-level containers gather under
// one root named "JSON".
//
// Paths: parts separated by "."; a part is a name (the first child of that name, a quoted
// name compared without its quotes), "name->n" (the n-th child of that name, from 0) or "[n]"
// (the n-th child); "a[1]" reads as "a.[1]", "#46#" stands for a dot inside a name, and a
// leading "//" is dropped when the path has more than one part.
class rg_KorvelJSONLei : public CTesObject {
    TES_CLASS(rg_KorvelJSONLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelJSONLei")

    // The deepest text that Parse accepts nests kMaxJsonDepth containers inside the root's.
    static constexpr int32_t kTooDeep = -1;

    rg_KorvelJSONLei() = default;

    // Replaces the tree by the parse of the text and returns the root's Type: 0 when the text
    // holds no "{" or "[", else 2 or 3. An empty text is first set to "{}" (the caller sees
    // it); "-1" parses the kept source, which is empty between parses. A text nested deeper
    // than kMaxJsonDepth gives kTooDeep and an empty root.
    int32_t Parse(CWString& text);

    // The value text of the node at the path (see rg_KorvelJSONJieDian::ValueText); empty when
    // there is none. `node` receives the node or null; `elapsedMs` the milliseconds taken.
    CWString GetText(std::u16string_view path, const rg_KorvelJSONJieDian** node = nullptr,
                     int64_t* elapsedMs = nullptr) const;
    // The node at the path, from the root; null when the path leads nowhere.
    const rg_KorvelJSONJieDian* FindNode(std::u16string_view path) const;
    // The path's parts; an empty path gives none.
    void SplitPath(std::u16string_view path, rg_tessur_base::rg_WenBenShuZuLei& parts) const;
    // The node reached from `node` over parts k, k + 1, ...; null when a part finds nothing.
    static const rg_KorvelJSONJieDian* WalkPath(const rg_KorvelJSONJieDian& node,
                                                const rg_tessur_base::rg_WenBenShuZuLei& parts, int64_t k);

    // Every field equal (the current-node link as a link).
    bool Equals(const CTesObject& other) const override;
    // Stream form: Source, Root, the file object, SourceLength (8 bytes), the carried int32,
    // byte set, two int32 and byte set, the current-node link (8 bytes, written as 0),
    // CurrentPath and SlashSeparator (4 bytes). A loaded tree is relinked.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    rg_KorvelJSONJieDian Root;
    const rg_KorvelJSONJieDian* CurrentNode = nullptr;  // reset by every parse; paths start at Root
    CWString CurrentPath;
    int32_t SlashSeparator = 0;  // 0: parts are separated by "."
    CWString Source;             // the text being parsed; empty outside a parse
    int64_t SourceLength = 0;
    rg_KorvelWenJianDouXieLei File;  // carried along, unused
    int32_t CarriedNumber1 = 0;
    CTesMem CarriedBytes1;
    int32_t CarriedNumber2 = 10240;
    int32_t CarriedNumber3 = 0;
    CTesMem CarriedBytes2;

private:
    // Scans the container whose bracket follows `start` into `node` and returns the position
    // where the scan stopped (its closing bracket, or the end of the text).
    int64_t ParseValue(int64_t start, rg_KorvelJSONJieDian& node, int32_t depth);
    // Source units from..to, both included, trimmed of units up to U+0020.
    CWString SourceRange(int64_t from, int64_t to) const;

    bool m_TooDeep = false;
};

}  // namespace rg_Korvel_MingLingJi
