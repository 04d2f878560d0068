/*
 * Tests the text, integer, double and object arrays and the text splitters. They cover stored
 * copies, range edits, equality, saving to and loading from a stream (including a short read), the
 * text dump form, and how the splitters cut, trim and drop pieces. Counted keeps a static count of
 * its live instances, so the object-array tests can check by count when clones are made and when
 * owned elements are deleted. The counter is shared by every test in the binary, so each test that
 * uses it must leave it at a known value. Texts copies a text array into a vector, so whole
 * contents compare in one expectation.
 */
#include "base/object_array.h"
#include "base/split.h"
#include "base/text_array.h"
#include "base/value_arrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stream.h"

using rg_tessur_base::rg_WenBenShuZuLei;
using rg_tessur_base::rg_ZhengShuShuZuLei;

namespace {

// Counts live instances, to see that an array deletes what it owns.
class Counted : public CTesObject {
    TES_CLASS(Counted, CTesObject, "rg_test::Counted")
    static inline int live = 0;
    int value = 0;
    // Each constructor adds one to live and the destructor takes one away, so live equals the
    // number of Counted objects in existence at any moment.
    Counted() { ++live; }
    Counted(const Counted& other) : CTesObject(other), value(other.value) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() override { --live; }
    // Two Counted objects are equal only when the base comparison passes and their value fields
    // match. The equality check after copying an object array depends on this.
    bool Equals(const CTesObject& other) const override
    {
        return CTesObject::Equals(other) && value == static_cast<const Counted&>(other).value;
    }
};

// Reads each element by index through GetView, so the result keeps the stored order and shows
// empty elements as empty strings.
std::vector<std::u16string> Texts(const rg_WenBenShuZuLei& array)
{
    std::vector<std::u16string> out;
    for (int64_t i = 0; i < array.GetCount(); ++i)
        out.emplace_back(array.GetView(i));
    return out;
}

}  // namespace

TEST(TextArray, OwnsCopiesAndKeepsEmptyAsNull)
{
    rg_WenBenShuZuLei array;
    std::u16string source = u"one";
    // Append returns the new element's index. Changing source afterwards must leave element 0 as
    // "one", which shows the array stored its own text.
    EXPECT_EQ(array.Append(source), 0);
    source[0] = u'X';  // the array holds its own copy
    EXPECT_EQ(array.Append(u""), 1);
    array.AppendTexts({u"three", u"four"});
    EXPECT_EQ(Texts(array), (std::vector<std::u16string>{u"one", u"", u"three", u"four"}));
    // Asking for the empty element still gives a non-null pointer.
    EXPECT_NE(array.GetText(1), nullptr);
    // The length is counted in UTF-16 code units, so "three" gives 5.
    EXPECT_EQ(array.GetLength(2), 5);
    EXPECT_EQ(array.GetAt(3), u"four");

    // The source here is a view into element 2 of the same array. The expected contents show
    // "three" was taken intact, even though the array is being changed by the same call.
    array.SetAt(0, array.GetView(2));  // from one of its own elements
    array.SetAt(2, u"");
    // A count past the end removes only up to the end. Starting at index 3 with 10 asked for, only
    // "four" goes.
    array.RemoveRange(3, 10);
    EXPECT_EQ(Texts(array), (std::vector<std::u16string>{u"three", u"", u""}));

    rg_WenBenShuZuLei other = array;
    // Appending the array to itself while reading from it doubles it from 3 to 6 elements.
    other.AppendAll(other);
    EXPECT_EQ(other.GetCount(), 6);
    EXPECT_FALSE(other.Equals(array));
    // Dropping the first three leaves the appended half, which equals array again.
    other.RemoveRange(0, 3);
    EXPECT_TRUE(other.Equals(array));
    other.Clear();
    EXPECT_EQ(other.GetCount(), 0);
}

TEST(TextArray, StreamRoundTripAndTextForm)
{
    rg_WenBenShuZuLei array{u"a", u"", u"日志"};
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(array.Save(out));
    }
    // count, "a" (4 bytes + 4), "" (count 0), "日志" (6 bytes + 4)
    EXPECT_EQ(bytes.GetSize(), 4 + 8 + 4 + 10);
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    // back starts non-empty, so the equality check shows Load replaces the contents rather than
    // appending to them.
    rg_WenBenShuZuLei back{u"stale"};
    EXPECT_TRUE(back.Load(in));
    EXPECT_TRUE(back.Equals(array));

    // Cutting the last 3 bytes falls inside the third text. Load fails, the stream reports a short
    // read, and the two texts read in full before the cut stay in back.
    MemorySource cut(bytes.GetData(), bytes.GetSize() - 3);
    InStream shortIn(cut);
    EXPECT_FALSE(back.Load(shortIn));
    EXPECT_EQ(shortIn.GetStatus(), kStreamShortRead);
    EXPECT_EQ(Texts(back), (std::vector<std::u16string>{u"a", u""}));  // what was read so far

    CWString text;
    array.ToText(text);
    // A result of 0 means the dump begins with the header, which gives the element count.
    EXPECT_EQ(text.Find(u"<数组> 总共 3 个成员:"), 0);
    array.ToText(text, 1);
    // With a limit of 1, the header also gives how many elements were written and how many were
    // left out: 1 and 2 here.
    EXPECT_EQ(text.Find(u"<数组> 总共 3 个成员,输出了 1 个,还有 2 个未被输出."), 0);
}

TEST(ValueArrays, AppendGetSetAndStreamForm)
{
    rg_ZhengShuShuZuLei ints;
    // AppendValues accepts mixed argument types. The second value is overwritten by Set below, so
    // its conversion is not checked here.
    ints.AppendValues(1, 2.9, int64_t{-3});
    EXPECT_EQ(ints.Append(400), 3);
    ints.Set(1, 20);
    ASSERT_EQ(ints.GetCount(), 4);
    EXPECT_EQ(ints.Get(0), 1);
    EXPECT_EQ(ints.Get(1), 20);
    EXPECT_EQ(ints.Get(2), -3);
    // The packed elements live in a byte block whose grow step is 128.
    EXPECT_EQ(ints.GetBytes().GetGrowStep(), 128);

    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        ints.Save(out);
    }
    // Four elements of 4 bytes each give 16 bytes, after a 4-byte length.
    EXPECT_EQ(bytes.GetSize(), 4 + 16);  // the byte-set form of the packed elements
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_ZhengShuShuZuLei back;
    EXPECT_TRUE(back.Load(in));
    EXPECT_TRUE(back.Equals(ints));

    rg_tessur_base::rg_XiaoShuShuZuLei doubles;
    doubles.AppendValues(0.5, 1e20);
    CWString text;
    doubles.ToText(text);
    // The dump writes large doubles in exponent form.
    EXPECT_GE(text.Find(u"1E+20"), 0);
    EXPECT_FALSE(doubles.Equals(ints));  // another class
}

TEST(ObjectArray, OwnsItsElements)
{
    ASSERT_EQ(Counted::live, 0);
    {
        CTesObjectArray array;
        Counted item;
        item.value = 7;
        // AppendClone stores a new copy, so live goes from 1 (item) to 2, and the stored pointer
        // is not &item.
        EXPECT_EQ(array.AppendClone(item), 0);
        EXPECT_EQ(Counted::live, 2);
        EXPECT_NE(array.Get(0), &item);

        // InsertNew builds a default object from the class info at the given index and returns it.
        // The clone moves to index 1.
        CTesObject* made = array.InsertNew(0, Counted::ClassInfo());
        EXPECT_EQ(array.Get(0), made);
        EXPECT_EQ(array.GetAs<Counted>(1)->value, 7);
        array.InsertNew(99, Counted::ClassInfo());  // beyond the end appends
        EXPECT_EQ(array.GetCount(), 3);
        EXPECT_EQ(Counted::live, 4);

        // Copying the array clones each of its 3 elements: 4 + 3 = 7.
        CTesObjectArray copy = array;  // clones
        EXPECT_EQ(Counted::live, 7);
        EXPECT_TRUE(copy.Equals(array));

        // RemoveAt deletes its element. Detach hands ownership to the caller without deleting, so
        // live drops only when taken is reset.
        array.RemoveAt(0);
        EXPECT_EQ(Counted::live, 6);
        TesPtr<CTesObject> taken = array.Detach(0);
        EXPECT_EQ(Counted::live, 6);
        taken.reset();
        EXPECT_EQ(Counted::live, 5);

        // Clearing copy deletes its 3 clones: 5 − 3 = 2, which leaves item and the one element
        // still in array.
        copy.Clear();
        EXPECT_EQ(copy.GetCount(), 0);
        EXPECT_EQ(Counted::live, 2);
    }
    EXPECT_EQ(Counted::live, 0);  // destruction deletes the rest
}

TEST(ObjectArray, AssignClonesAndRefusesOtherClasses)
{
    CTesObjectArray source, target;
    Counted item;
    item.value = 1;
    source.AppendClone(item);
    source.AppendClone(item);
    target.AppendClone(item);
    // A result of 1 means target's contents were replaced by new clones. Its single element gives
    // way to two objects distinct from source's.
    EXPECT_EQ(target.Assign(source), 1);
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_NE(target.Get(0), source.Get(0));

    // Assigning from a text array is refused with 0, and target keeps its two elements.
    EXPECT_EQ(target.Assign(rg_WenBenShuZuLei{u"x"}), 0);
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.Assign(target), 1);  // itself: nothing lost
    EXPECT_EQ(target.GetCount(), 2);
    target.Clear();
    source.Clear();
    // Only the local item is still alive here.
    EXPECT_EQ(Counted::live, 1);
}

TEST(Split, ByTextAndByCharacters)
{
    struct Case {
        bool byChars;
        std::u16string text, delimiter;
        bool trim, dropEmpty;
        std::vector<std::u16string> pieces;
    };
    // For text splits: a trailing delimiter leaves a final empty piece, and empty input gives no
    // pieces. An empty delimiter returns the whole text as one piece, trimming leaves U+3000 in
    // place, and a delimiter equal to the whole text gives two empty pieces. Character splits cut
    // at any one of the delimiter characters.
    const Case cases[] = {
        {false, u"a,b,", u",", false, false, {u"a", u"b", u""}},
        {false, u"a,b,", u",", false, true, {u"a", u"b"}},
        {false, u"", u",", false, false, {}},
        {false, u"a,b", u"", false, false, {u"a,b"}},
        {false, u" a :: b ::  ", u"::", true, false, {u"a", u"b", u""}},
        {false, u" a :: b ::  ", u"::", true, true, {u"a", u"b"}},
        {false, u" a :: b ::  ", u"::", false, true, {u" a ", u" b "}},  // blank pieces dropped untrimmed
        {false, u"a\u3000,b", u",", true, false, {u"a\u3000", u"b"}},
        {false, u",,", u",", false, false, {u"", u"", u""}},
        {false, u"abc", u"abc", false, false, {u"", u""}},
        {true, u"a;b,c;", u",;", false, false, {u"a", u"b", u"c", u""}},
        {true, u"a; b ,,c", u",;", true, true, {u"a", u"b", u"c"}},
        {true, u"abc", u"", false, false, {u"abc"}},
        {true, u"", u",", false, false, {}},
    };
    for (const Case& c : cases) {
        // The stale element shows that each split clears the array before filling it.
        rg_WenBenShuZuLei pieces{u"stale"};
        int64_t count = c.byChars
                            ? SplitTextByChars(c.text, pieces, c.delimiter, c.trim, c.dropEmpty)
                            : SplitTextByText(c.text, pieces, c.delimiter, c.trim, c.dropEmpty);
        EXPECT_EQ(count, static_cast<int64_t>(c.pieces.size()));
        EXPECT_EQ(Texts(pieces), c.pieces);
    }
}
