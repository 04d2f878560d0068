/*
 * Builds, queries, prints and streams a tree of JSON nodes. Each node owns its children through
 * holder objects in an object array and keeps a non-owning Parent link. Path lookups go through
 * GetChild, which matches one part by position, by name, or by name and occurrence. Anything
 * missing gets a shared, lock-guarded empty node. ValueText strips a leaf's quotes, or prints a
 * container by sizing a buffer with SerialisedLength and filling it with Serialise. The stream
 * form writes the parent link as zero and drops it on load, so Load must relink the tree with
 * SetChildParents after LoadAtDepth has read it.
 */
#include "web/json_node.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "base/mutex.h"
#include "base/stream.h"
#include "base/owned_array_stream.h"

namespace rg_Korvel_MingLingJi {
namespace {

// Appends the raw bytes, two per code unit, so half the buffer's size is its length in units, as
// ValueText relies on.
void AppendUnits(CTesMem& bytes, std::u16string_view text)
{
    bytes.Append(text.data(), static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

bool IsQuote(char16_t unit) { return unit == u'"' || unit == u'\''; }

// C's atoi on wide text: leading blanks and a sign, then digits up to the first non-digit; 0
// without digits. Values beyond the 32-bit range stop growing instead of overflowing.
int64_t WideAtoi(std::u16string_view text)
{
    // Skips spaces and the controls from tab through carriage return. For example "  -42x" skips
    // two blanks, takes the minus and yields -42.
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (value <= INT32_MAX)
            value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

// The shared empty node, together with the lock that makes its check and reset one step.
struct EmptyNodeStore {
    rg_tessur_base::rg_HuChiSuoLei lock;  // JsonNodeLock
    rg_KorvelJSONJieDian node;             // JsonEmptyNode
};

EmptyNodeStore& EmptyStore()
{
    // A function-local static is built on first use, and C++ runs that construction once even when
    // threads race to it.
    static EmptyNodeStore store;
    return store;
}

}  // namespace

const rg_KorvelJSONJieDian& JsonEmptyNode()
{
    EmptyNodeStore& store = EmptyStore();
    std::lock_guard<rg_tessur_base::rg_HuChiSuoLei> guard(store.lock);
    // The node is reset only when its empty mark is gone, so repeated lookups do not rewrite it.
    // Holding the lock keeps two threads from resetting it at once.
    if (!store.node.IsEmptyObject()) {
        store.node.Reset();
        store.node.SetEmptyObject(true);
    }
    return store.node;
}

CWString UnquoteJsonText(std::u16string_view text)
{
    if (text.empty() || !IsQuote(text.front()))
        return CWString(text);
    // A lone quote unit has nothing inside it, so the result is empty text.
    if (text.size() < 2)
        return {};
    // For example "\" ab \"" loses both outer units and is trimmed to "ab"; the last unit goes
    // whatever it is.
    return CWString(TrimmedView(text.substr(1, text.size() - 2)));
}

bool JsonNameEquals(std::u16string_view storedName, std::u16string_view text)
{
    // Does the same stripping as UnquoteJsonText but on a view, so comparing each child's name
    // makes no copy; a stored "\"id\"" matches the part "id".
    if (!storedName.empty() && IsQuote(storedName.front())) {
        const std::u16string_view inner =
            storedName.size() < 2 ? std::u16string_view() : storedName.substr(1, storedName.size() - 2);
        return TrimmedView(inner) == text;
    }
    return storedName == text;
}

// --- rg_KorvelJSONJieDian -------------------------------------------------------------------

const rg_KorvelJSONJieDian& rg_KorvelJSONJieDian::ChildAt(int64_t index) const
{
    // Each element of Children is a holder, and the node lives inside it.
    return Children.GetAs<rg_KorvelJSONKanTao>(index)->Node;
}

rg_KorvelJSONJieDian& rg_KorvelJSONJieDian::ChildAt(int64_t index)
{
    return Children.GetAs<rg_KorvelJSONKanTao>(index)->Node;
}

rg_KorvelJSONJieDian& rg_KorvelJSONJieDian::AppendChild()
{
    // A long array doubles its children's grow step at every power of two, so that a reply
    // with a million elements is not copied a hundred thousand times while it is read.
    const int64_t count = Children.GetCount();
    // With 8-byte pointers, the step becomes 8192 bytes at 1024 children and 16384 at 2048. The
    // cap of INT32_MAX / 2 keeps the cast to 32 bits in range.
    if (count >= 1024 && (count & (count - 1)) == 0)
        Children.SetGrowStep(static_cast<int32_t>(std::min<int64_t>(count * sizeof(void*), INT32_MAX / 2)));
    auto holder = TesCreate<rg_KorvelJSONKanTao>();
    rg_KorvelJSONJieDian& node = holder->Node;
    Children.Append(std::move(holder));
    return node;
}

void rg_KorvelJSONJieDian::SetChildParents()
{
    // An explicit stack replaces recursion, and only nodes with children are pushed. The order of
    // visits does not matter, because each child's link depends only on the node that holds it.
    std::vector<rg_KorvelJSONJieDian*> pending{this};
    while (!pending.empty()) {
        rg_KorvelJSONJieDian* node = pending.back();
        pending.pop_back();
        for (int64_t i = 0; i < node->GetChildCount(); ++i) {
            rg_KorvelJSONJieDian& child = node->ChildAt(i);
            child.Parent = node;
            if (child.GetChildCount() > 0)
                pending.push_back(&child);
        }
    }
}

const rg_KorvelJSONJieDian& rg_KorvelJSONJieDian::GetChild(std::u16string_view part) const
{
    if (!part.empty() && part.front() == u'[' && part.back() == u']') {
        // WideAtoi stops at the closing bracket, so "[2]" selects the third child. A negative or
        // too large index gives the empty node.
        const int64_t n = WideAtoi(part.substr(1));
        return n >= 0 && n < GetChildCount() ? ChildAt(n) : JsonEmptyNode();
    }
    std::u16string_view name = part;
    int64_t wanted = 0;
    // "item->1" splits into the name "item" and occurrence 1, meaning the second child of that
    // name. Without an arrow, wanted stays 0 and the first match is taken.
    if (const size_t arrow = part.find(u"->"); arrow != std::u16string_view::npos) {
        name = part.substr(0, arrow);
        wanted = WideAtoi(TrimmedView(part.substr(arrow + 2)));
    }
    int64_t seen = 0;
    for (int64_t i = 0; i < GetChildCount(); ++i) {
        const rg_KorvelJSONJieDian& child = ChildAt(i);
        // seen counts only children whose name matches, so the loop returns the (wanted + 1)-th
        // match in child order.
        if (JsonNameEquals(child.Name, name) && ++seen == wanted + 1)
            return child;
    }
    return JsonEmptyNode();
}

CWString rg_KorvelJSONJieDian::ValueText() const
{
    if (Type != kObject && Type != kArray)
        return UnquoteJsonText(Value);
    // Growing by the subtree's summed name and value lengths writes a typical object with one
    // allocation.
    const int64_t step = std::clamp<int64_t>(SerialisedLength(0) * 2, 64, INT32_MAX);
    CTesMem bytes(static_cast<int32_t>(step));
    AppendUnits(bytes, Type == kObject ? u"{" : u"[");
    Serialise(bytes, 1);
    AppendUnits(bytes, Type == kObject ? u"}" : u"]");
    // The buffer holds whole units, so half its byte size is the text's length.
    return CWString(reinterpret_cast<const char16_t*>(bytes.GetData()), bytes.GetSize() / 2);
}

void rg_KorvelJSONJieDian::Serialise(CTesMem& out, int32_t depth) const
{
    for (int64_t i = 0; i < GetChildCount(); ++i) {
        const rg_KorvelJSONJieDian& child = ChildAt(i);
        // Only an object's children carry names; an array writes its elements' values alone.
        if (Type == kObject) {
            AppendUnits(out, child.Name);
            AppendUnits(out, u":");
        }
        // Containers recurse, so their children print between this child's brackets. Leaves print
        // their stored text, quotes included.
        if (child.Type == kObject || child.Type == kArray) {
            AppendUnits(out, child.Type == kObject ? u"{" : u"[");
            child.Serialise(out, depth + 1);
            AppendUnits(out, child.Type == kObject ? u"}" : u"]");
        } else {
            AppendUnits(out, child.Value);
        }
        // The separator goes between siblings only, never after the last one.
        if (i + 1 < GetChildCount())
            AppendUnits(out, u", ");
    }
}

int64_t rg_KorvelJSONJieDian::SerialisedLength(int64_t start) const
{
    // The running total is passed in and handed back, so every node adds to one count. A
    // container's own name counts, but brackets and separators do not.
    int64_t length = start + Name.GetLength();
    if (Type == kObject || Type == kArray) {
        for (int64_t i = 0; i < GetChildCount(); ++i)
            length = ChildAt(i).SerialisedLength(length);
    } else {
        length += Value.GetLength();
    }
    return length;
}

bool rg_KorvelJSONJieDian::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& o = static_cast<const rg_KorvelJSONJieDian&>(other);
    return Type == o.Type && Name == o.Name && Value == o.Value && Depth == o.Depth &&
           Parent == o.Parent && Children.Equals(o.Children);
}

bool rg_KorvelJSONJieDian::Load(InStream& stream)
{
    // Parent links are rebuilt only after the whole tree is read, since each node's Parent is
    // cleared while it loads.
    if (!LoadAtDepth(stream, 0))
        return false;
    SetChildParents();
    return true;
}

bool rg_KorvelJSONJieDian::LoadAtDepth(InStream& stream, int32_t depth)
{
    // The root loads at depth 0, so trees of up to kMaxJsonDepth + 1 levels load. A deeper one
    // marks the stream failed and stops the recursion.
    if (depth > kMaxJsonDepth) {
        stream.Fail(kStreamShortRead);
        return false;
    }
    stream.ReadValue(Type);
    Name.Load(stream);
    Value.Load(stream);
    // The smallest node form: type, two empty texts, no children, depth and the 8-byte link.
    LoadOwnedArray<rg_KorvelJSONKanTao>(Children, stream, 28, [depth](rg_KorvelJSONKanTao& holder, InStream& s) {
        // Each child loads one level deeper, which is how the limit reaches nested levels.
        holder.Node.LoadAtDepth(s, depth + 1);
    });
    stream.ReadValue(Depth);
    int64_t link = 0;
    // The 8-byte link is read to keep the stream in step, then dropped.
    stream.ReadValue(link);
    // Load sets this again for every node below the root; the root keeps null.
    Parent = nullptr;
    // The reads above are not checked one by one; the stream's state reports any failure among
    // them.
    return stream.IsGood();
}

bool rg_KorvelJSONJieDian::Save(OutStream& stream) const
{
    stream.WriteValue(Type);
    Name.Save(stream);
    Value.Save(stream);
    // Children are written in order, each in its holder's stream form, which is the node's own.
    SaveOwnedArray(Children, stream);
    stream.WriteValue(Depth);
    stream.WriteValue(int64_t{0});  // the parent link means nothing outside this process
    return stream.IsGood();
}

// --- rg_KorvelJSONKanTao --------------------------------------------------------------------

bool rg_KorvelJSONKanTao::Equals(const CTesObject& other) const
{
    // Compares the held nodes deeply, once the base comparison has passed.
    return CTesObject::Equals(other) && Node.Equals(static_cast<const rg_KorvelJSONKanTao&>(other).Node);
}

}  // namespace rg_Korvel_MingLingJi
