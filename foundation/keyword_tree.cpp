/*
 * Builds and searches two tries of the same shape through shared templates. Populate gives a node
 * one child per key. Insert walks a word's keys from the root, populating each node on the way,
 * and stores the index in the last node. Restart empties the root before a rebuild. The text tree
 * folds each UTF-16 unit with FoldUnit; the byte tree folds raw bytes with ByteKey, and Find walks
 * it over a text's bytes, going back to the root after a dead end.
 */
#include "foundation/keyword_tree.h"

#include "base/stream.h"

namespace rg_Korvel_MingLingJi {
namespace {

// Gives a node its full set of children, each made through the factory of the node's class.
template <class Node>
void Populate(Node& node)
{
    const CTesClassInfo& info = node.GetClassInfo();
    for (int k = 0; k < Node::kKeys; ++k)
        node.Children.InsertNew(k, info);
}

template <class Node>
Node* ChildOf(const Node& node, int key)
{
    // An unpopulated node has a count of 0, so every key gives null there.
    if (key < 0 || key >= node.Children.GetCount())
        return nullptr;
    return static_cast<Node*>(node.Children.Get(key));
}

// Walks the keys from the root, populating the nodes on the way, and marks the last one.
template <class Node, class Keys>
void Insert(Node& root, const Keys& keys, size_t count, int32_t index)
{
    if (!root.HasChildren())
        Populate(root);
    Node* node = &root;
    for (size_t i = 0; i < count; ++i) {
        Node* child = ChildOf(*node, keys(i));
        if (!child->HasChildren())
            Populate(*child);
        node = child;
    }
    // With a count of 0 (an empty word) the root takes the index; Find never reads the root's
    // index, so an empty word matches nothing.
    node->WordIndex = index;
}

template <class Node>
void Restart(Node& root)
{
    root.Children.Clear();
    Populate(root);
}

int FoldUnit(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 32 : unit; }

}  // namespace

rg_KorvelZiDianShu* rg_KorvelZiDianShu::Child(int key) const { return ChildOf(*this, key); }

int rg_KorvelZiDianShu::AddWord(std::u16string_view word, int32_t index)
{
    for (char16_t unit : word) {
        // All units are checked before Insert, so a refused word populates no nodes; u'é' (0xE9)
        // is refused, while u'Q' folds to 113 and passes.
        if (FoldUnit(unit) >= kKeys)
            return 0;
    }
    Insert(*this, [&](size_t i) { return FoldUnit(word[i]); }, word.size(), index);
    return 1;
}

rg_KorvelZiDianShu& rg_KorvelZiDianShu::Build(const rg_tessur_base::rg_WenBenShuZuLei& words)
{
    Restart(*this);
    for (int64_t i = 0; i < words.GetCount(); ++i)
        AddWord(words.GetView(i), static_cast<int32_t>(i));
    return *this;
}

bool rg_KorvelZiDianShu::Load(InStream& stream)
{
    stream.ReadValue(WordIndex);
    return stream.IsGood();
}

bool rg_KorvelZiDianShu::Save(OutStream& stream) const
{
    stream.WriteValue(WordIndex);
    return stream.IsGood();
}

namespace {

// The byte key at offset i: an ASCII capital's low byte in UTF-16LE is folded.
int ByteKey(const uint8_t* p, int64_t size, int64_t i)
{
    const uint8_t b = p[i];
    // Only a byte at an even offset with a zero byte after it is the low byte of an ASCII unit,
    // and the i + 1 < size check keeps that read inside the buffer. Bytes 0x41 0x00 give key 0x61,
    // while in 0x00 0x41 the 0x41 at offset 1 stays 0x41.
    if (i % 2 == 0 && i + 1 < size && p[i + 1] == 0 && b >= 0x41 && b <= 0x5A)
        return b + 32;
    return b;
}

}  // namespace

rg_KorvelZiDianShuZiJieJiBan* rg_KorvelZiDianShuZiJieJiBan::Child(int key) const { return ChildOf(*this, key); }

void rg_KorvelZiDianShuZiJieJiBan::AddBytes(const void* word, int64_t size, int32_t index)
{
    const auto* p = static_cast<const uint8_t*>(word);
    Insert(*this, [&](size_t i) { return ByteKey(p, size, static_cast<int64_t>(i)); },
           static_cast<size_t>(size < 0 ? 0 : size), index);
}

void rg_KorvelZiDianShuZiJieJiBan::AddBytes(const CTesMem& word, int32_t index)
{
    AddBytes(word.GetData(), word.GetSize(), index);
}

rg_KorvelZiDianShuZiJieJiBan& rg_KorvelZiDianShuZiJieJiBan::BuildFromBytes(const CTesObjectArray& words)
{
    Restart(*this);
    for (int64_t i = 0; i < words.GetCount(); ++i) {
        // A missing or foreign element counts as the empty word.
        const CTesMem* word = words.GetAs<CTesMem>(i);
        if (word)
            AddBytes(*word, static_cast<int32_t>(i));
        else
            AddBytes(nullptr, 0, static_cast<int32_t>(i));
    }
    return *this;
}

rg_KorvelZiDianShuZiJieJiBan& rg_KorvelZiDianShuZiJieJiBan::BuildFromTexts(
    const rg_tessur_base::rg_WenBenShuZuLei& words)
{
    Restart(*this);
    for (int64_t i = 0; i < words.GetCount(); ++i) {
        const std::u16string_view word = words.GetView(i);
        // Two bytes per code unit.
        AddBytes(word.data(), static_cast<int64_t>(word.size() * 2), static_cast<int32_t>(i));
    }
    return *this;
}

int32_t rg_KorvelZiDianShuZiJieJiBan::Find(const void* bytes, int64_t size) const
{
    if (!HasChildren())
        return -1;
    const auto* p = static_cast<const uint8_t*>(bytes);
    const rg_KorvelZiDianShuZiJieJiBan* node = this;
    for (int64_t i = 0; i < size; ++i) {
        // Skipping odd bytes while at the root makes every walk begin at an even offset, that is
        // at the start of a code unit.
        if (i % 2 == 1 && node == this)
            continue;
        const rg_KorvelZiDianShuZiJieJiBan* child = node->Child(ByteKey(p, size, i));
        // The child is never null here, as keys stay below kKeys and node always has children.
        // Insert populated each word's last node, so its index is seen in this branch, and the
        // first word completed wins even where a longer one continues.
        if (child->HasChildren()) {
            node = child;
            if (child->WordIndex >= 0)
                return child->WordIndex;
        } else {
            // The byte that failed is not tried again from the root. With "ab" stored, the text
            // "aab" fails at the second 'a', restarts at 'b', and "ab" is not found.
            node = this;
        }
    }
    return -1;
}

int32_t rg_KorvelZiDianShuZiJieJiBan::Find(const CTesMem& text) const { return Find(text.GetData(), text.GetSize()); }

bool rg_KorvelZiDianShuZiJieJiBan::Load(InStream& stream)
{
    stream.ReadValue(WordIndex);
    return stream.IsGood();
}

bool rg_KorvelZiDianShuZiJieJiBan::Save(OutStream& stream) const
{
    stream.WriteValue(WordIndex);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
