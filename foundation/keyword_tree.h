// The keyword trees rg_KorvelZiDianShu (keys are UTF-16 units below 128) and
// rg_KorvelZiDianShuZiJieJiBan (keys are bytes): tries that tell which stored word occurs.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/mem.h"
#include "base/object_array.h"
#include "base/text_array.h"

namespace rg_Korvel_MingLingJi {

// The tree object is its own root; every node is an object of the tree's class. After a build:
// the root has its full set of children; a node has children exactly when it lies on the path
// of a stored word (the word's last node included), so a child that has children continues some
// stored word; the last node of a word holds the word's index (of equal words the later one).
// Capital ASCII letters are folded to small ones before use.

// The text tree. It has no search of its own: the log import walks it one code unit at a time
// (Child, HasChildren, WordIndex), leaving out units of 128 and above.
class rg_KorvelZiDianShu : public CTesObject {
    TES_CLASS(rg_KorvelZiDianShu, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelZiDianShu")

    static constexpr int kKeys = 128;

    CTesObjectArray Children{256};  // none, or kKeys nodes: child k stands for key k
    int32_t WordIndex = -1;         // the stored word that ends here, -1 for none

    // Rebuilds the tree: word i of the array gets index i. Words holding a unit of 128 or above
    // after folding are left out. Returns the tree.
    rg_KorvelZiDianShu& Build(const rg_tessur_base::rg_WenBenShuZuLei& words);
    // Inserts one word; 0 (and nothing stored) when it holds a unit of 128 or above.
    int AddWord(std::u16string_view word, int32_t index);

    bool HasChildren() const { return Children.GetCount() != 0; }
    // The child for a key, null when this node has no children or the key is out of range.
    rg_KorvelZiDianShu* Child(int key) const;

    // A node equals only itself.
    bool Equals(const CTesObject& other) const override { return &other == this; }
    // Stream form: the word index as a 32-bit integer.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;
};

// The byte tree, searched over the UTF-16LE bytes of a text. A byte 0x41-0x5A is folded only at
// an even offset with a zero byte after it (an ASCII capital in UTF-16LE).
class rg_KorvelZiDianShuZiJieJiBan : public CTesObject {
    TES_CLASS(rg_KorvelZiDianShuZiJieJiBan, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelZiDianShuZiJieJiBan")

    static constexpr int kKeys = 256;

    CTesObjectArray Children{256};
    int32_t WordIndex = -1;

    // Rebuilds from byte sets (an array of CTesMem) or from texts taken as their UTF-16LE
    // bytes; word i gets index i. Returns the tree.
    rg_KorvelZiDianShuZiJieJiBan& BuildFromBytes(const CTesObjectArray& words);
    rg_KorvelZiDianShuZiJieJiBan& BuildFromTexts(const rg_tessur_base::rg_WenBenShuZuLei& words);
    void AddBytes(const CTesMem& word, int32_t index);
    void AddBytes(const void* word, int64_t size, int32_t index);

    // The index of the first stored word completed while walking the bytes, -1 when none. A
    // match starts only at an even offset; after a failed walk the next one starts at the next
    // code unit, so a word that begins inside a failed walk is not found.
    int32_t Find(const CTesMem& text) const;
    int32_t Find(const void* bytes, int64_t size) const;

    bool HasChildren() const { return Children.GetCount() != 0; }
    rg_KorvelZiDianShuZiJieJiBan* Child(int key) const;

    bool Equals(const CTesObject& other) const override { return &other == this; }
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;
};

}  // namespace rg_Korvel_MingLingJi
