/*
 * Tests the in-memory settings set rg_KorvelNeiCunPeiZhiJiLei without touching files. ParseText
 * turns text into sections and keys, and ToText writes them back sorted by code unit with "\r\n"
 * after every line. Parsing merges into what the set already holds. Reads fall back to the
 * caller's default, and clones are independent of the original. The stream form written by Save
 * carries no sections at all.
 */
#include "foundation/ini_set.h"

#include <gtest/gtest.h>

#include "base/stream.h"

using namespace rg_Korvel_MingLingJi;

namespace {

// Flattens the set with ToText, so each assertion compares the whole normalised text at once.
CWString Serialised(const rg_KorvelNeiCunPeiZhiJiLei& set)
{
    CWString out;
    set.ToText(out);
    return out;
}

// name labels the failing case; expected is what ToText gives after ParseText on a fresh set.
struct ParseCase {
    const char* name;
    std::u16string_view input;
    std::u16string_view expected;
};

}  // namespace

TEST(IniSet, ParseThenSerialise)
{
    // Each row pins one parse rule. For example, in "repeated section merges" both [s] blocks end
    // in one section holding a and b, and [t] follows it because sections are written in code-unit
    // order.
    const ParseCase cases[] = {
        {"sorted sections and keys", u"[b]\r\nz=1\r\na=2\r\n[a]\r\nk=v\r\n", u"[a]\r\nk=v\r\n[b]\r\na=2\r\nz=1\r\n"},
        {"repeated section merges", u"[s]\r\na=1\r\n[t]\r\nx=y\r\n[s]\r\nb=2", u"[s]\r\na=1\r\nb=2\r\n[t]\r\nx=y\r\n"},
        {"repeated key keeps the last value", u"[s]\r\na=1\r\na=2\r\n", u"[s]\r\na=2\r\n"},
        {"split at the first equals sign", u"[s]\r\na=b=c\r\n", u"[s]\r\na=b=c\r\n"},
        {"line starting with equals is the empty key", u"[s]\r\n=v\r\n", u"[s]\r\n=v\r\n"},
        {"blanks stay part of key and value", u"[ s ]\r\n k = v \r\n", u"[ s ]\r\n k = v \r\n"},
        {"lines before the first section are ignored", u"a=1\r\n[s]\r\nb=2\r\n", u"[s]\r\nb=2\r\n"},
        {"section without keys is left out", u"[empty]\r\n[s]\r\nb=2\r\n", u"[s]\r\nb=2\r\n"},
        {"line without equals is skipped", u"[s]\r\njunk\r\nb=2\r\n", u"[s]\r\nb=2\r\n"},
        {"blank lines are skipped", u"\r\n[s]\r\n\r\n\r\nb=2\r\n\r\n", u"[s]\r\nb=2\r\n"},
        {"empty section name", u"[]\r\nk=v\r\n", u"[]\r\nk=v\r\n"},
        {"section line with equals is a section", u"[a=b]\r\nk=v\r\n", u"[a=b]\r\nk=v\r\n"},
        {"lone bracket is a key line", u"[s]\r\n[=x\r\n", u"[s]\r\n[=x\r\n"},
        {"names compare case-sensitively", u"[S]\r\nk=1\r\n[s]\r\nK=2\r\nk=3\r\n", u"[S]\r\nk=1\r\n[s]\r\nK=2\r\nk=3\r\n"},
        {"LF breaks", u"[s]\na=1\nb=2", u"[s]\r\na=1\r\nb=2\r\n"},
        {"CR breaks", u"[s]\ra=1\rb=2\r", u"[s]\r\na=1\r\nb=2\r\n"},
        {"LF stays inside a line when CRLF is the break", u"[s]\r\na=1\nb=2\r\n", u"[s]\r\na=1\nb=2\r\n"},
        {"order by code unit, not by locale", u"[s]\r\n中=1\r\nb=2\r\nB=3\r\n", u"[s]\r\nB=3\r\nb=2\r\n中=1\r\n"},
        {"empty text", u"", u""},
    };
    // A new set per case is needed because ParseText merges rather than replaces, as the next test
    // shows.
    for (const auto& c : cases) {
        rg_KorvelNeiCunPeiZhiJiLei set;
        set.ParseText(c.input);
        EXPECT_EQ(Serialised(set).View(), c.expected) << c.name;
    }
}

TEST(IniSet, ParseMergesIntoWhatIsThere)
{
    rg_KorvelNeiCunPeiZhiJiLei set;
    set.WriteValue(u"s", u"a", u"old");
    set.WriteValue(u"s", u"keep", u"1");
    // "a" is overwritten by the parsed value while "keep" survives, so parsing never clears
    // existing keys.
    set.ParseText(u"[s]\r\na=new\r\n");
    EXPECT_EQ(Serialised(set).View(), u"[s]\r\na=new\r\nkeep=1\r\n");
}

TEST(IniSet, ReadAndWriteValues)
{
    rg_KorvelNeiCunPeiZhiJiLei set;
    EXPECT_EQ(set.ReadValue(u"主界面", u"k", u"默认").View(), u"默认");
    EXPECT_EQ(set.WriteValue(u"主界面", u"k", u"值"), 0);
    EXPECT_EQ(set.ReadValue(u"主界面", u"k", u"默认").View(), u"值");
    // Key lookup is case-sensitive, so "K" misses "k" and yields the default.
    EXPECT_EQ(set.ReadValue(u"主界面", u"K", u"d").View(), u"d");
    EXPECT_EQ(set.ReadValue(u"other", u"k", u"d").View(), u"d");
    set.WriteValue(u"主界面", u"empty", u"");
    // A stored empty value is returned as is, not replaced by the default, so present-but-empty is
    // told apart from missing.
    EXPECT_EQ(set.ReadValue(u"主界面", u"empty", u"d").View(), u"");
    set.Clear();
    EXPECT_EQ(set.ReadValue(u"主界面", u"k", u"d").View(), u"d");
    EXPECT_TRUE(Serialised(set).IsEmpty());
}

TEST(IniSet, CopiesAreIndependentAndEqualOnlyToThemselves)
{
    rg_KorvelNeiCunPeiZhiJiLei set;
    set.WriteValue(u"s", u"k", u"v");
    TesPtr<CTesObject> copy(set.Clone());
    // Clone hands back a CTesObject; the cast recovers the concrete type, and a null result would
    // mean the clone has another type.
    auto* typed = TesCast<rg_KorvelNeiCunPeiZhiJiLei>(copy.get());
    ASSERT_NE(typed, nullptr);
    typed->WriteValue(u"s", u"k", u"changed");
    EXPECT_EQ(set.ReadValue(u"s", u"k", u"").View(), u"v");
    EXPECT_TRUE(set.Equals(set));
    // The copy, already changed, compares unequal to the original.
    EXPECT_FALSE(set.Equals(*copy));
    set.Reset();
    EXPECT_TRUE(Serialised(set).IsEmpty());
}

TEST(IniSet, StreamFormHoldsNoSections)
{
    rg_KorvelNeiCunPeiZhiJiLei set;
    set.WriteValue(u"s", u"k", u"v");
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        EXPECT_TRUE(set.Save(out));
    }
    // Digest, path and spare text (each an empty text: a zero count) and the spare integer.
    EXPECT_EQ(bytes.GetSize(), 4 + 4 + 4 + 4);
    // The full 16 bytes reload without error.
    MemorySource source(bytes.GetData(), bytes.GetSize());
    InStream in(source);
    rg_KorvelNeiCunPeiZhiJiLei loaded;
    EXPECT_TRUE(loaded.Load(in));
    // Six bytes end partway through the second count field, so Load fails and the stream reports a
    // short read.
    CTesMem truncated = bytes.Mid(0, 6);
    MemorySource shortSource(truncated.GetData(), truncated.GetSize());
    InStream shortIn(shortSource);
    EXPECT_FALSE(loaded.Load(shortIn));
    EXPECT_EQ(shortIn.GetStatus(), kStreamShortRead);
}
