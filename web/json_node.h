// The nodes of a parsed JSON document: rg_KorvelJSONJieDian, its holder rg_KorvelJSONKanTao,
// and the shared empty node that lookups hand out for a missing member.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/object_array.h"
#include "base/wstring.h"

namespace rg_Korvel_MingLingJi {

// Containers nest at most this deep; the parser refuses deeper texts, so every walk over a
// tree (copying, freeing, serialising) stays within a small, fixed stack.
inline constexpr int32_t kMaxJsonDepth = 512;

// One member or element. Names and values are kept as written in the source, quotes included
// and escapes untouched, so that reading a value back can tell a quoted text from a bare one.
class rg_KorvelJSONJieDian : public CTesObject {
    TES_CLASS(rg_KorvelJSONJieDian, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelJSONJieDian")

    enum Kind : int32_t { kBare = 0, kQuoted = 1, kObject = 2, kArray = 3 };

    rg_KorvelJSONJieDian() = default;

    // Sets Parent of every node below this one to the node that holds it.
    void SetChildParents();
    // The child selected by one path part ("name", "name->n" or "[n]"); the shared empty
    // node when there is none.
    const rg_KorvelJSONJieDian& GetChild(std::u16string_view part) const;
    // A bare or quoted value's text without its quotes; an object or array as compact JSON
    // text (names and values as stored, ", " between members, nothing escaped).
    CWString ValueText() const;
    // Appends the children as JSON text (UTF-16LE units, without this node's own brackets).
    void Serialise(CTesMem& out, int32_t depth) const;
    // start plus the lengths of all names and leaf values below the node: the size of the
    // serialisation buffer.
    int64_t SerialisedLength(int64_t start) const;

    int64_t GetChildCount() const { return Children.GetCount(); }
    const rg_KorvelJSONJieDian& ChildAt(int64_t index) const;
    rg_KorvelJSONJieDian& ChildAt(int64_t index);
    // Appends a default child and returns it.
    rg_KorvelJSONJieDian& AppendChild();

    // Every field equal, the children deeply; the parent links compare as links.
    bool Equals(const CTesObject& other) const override;
    // Stream form: Type, Name, Value, Children (a 32-bit count and each child), Depth and an
    // 8-byte parent link written as 0. Loading fails for trees deeper than kMaxJsonDepth;
    // loaded trees are relinked by SetChildParents.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;
    bool LoadAtDepth(InStream& stream, int32_t depth);

    int32_t Type = kBare;
    CWString Name;
    CWString Value;
    CTesObjectArray Children;  // rg_KorvelJSONKanTao
    int32_t Depth = 0;
    rg_KorvelJSONJieDian* Parent = nullptr;  // not owned
};

// Holds one node by value, so that a node's children array can hold nodes.
class rg_KorvelJSONKanTao : public CTesObject {
    TES_CLASS(rg_KorvelJSONKanTao, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelJSONKanTao")

    rg_KorvelJSONKanTao() = default;

    bool Equals(const CTesObject& other) const override;
    // The held node's stream form.
    bool Load(InStream& stream) override { return Node.Load(stream); }
    bool Save(OutStream& stream) const override { return Node.Save(stream); }

    rg_KorvelJSONJieDian Node;
};

// The shared empty node, reset to its defaults and marked (the object base's empty mark)
// whenever the mark was found missing. Safe to call from any thread; callers must not change
// the node.
const rg_KorvelJSONJieDian& JsonEmptyNode();

// The text without its surrounding quotes: when it begins with a double or single quote, the
// first and last units go and the rest is trimmed; any other text comes back unchanged.
CWString UnquoteJsonText(std::u16string_view text);
// A stored name against a path part: a quoted name compares without its quotes, trimmed; a
// bare one as it stands. Exact comparison, no case folding.
bool JsonNameEquals(std::u16string_view storedName, std::u16string_view text);

}  // namespace rg_Korvel_MingLingJi
