/*
 * Tests the runtime class system behind CTesObject: the name hash, equality of class info,
 * IsKindOf, creating objects through the factory, NewInstance and Clone, and the Equals, Assign,
 * Reset and ToText defaults. Animal adds legs and compares them in its Equals override. Dog adds a
 * name but keeps Animal's Equals. ReferenceHash recomputes the hash rule on its own so the
 * expected hash values do not come from the code under test. Tag, flags and the empty-object mark
 * are set through the base-class setters and checked in every operation.
 */
#include "base/object.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/mem.h"
#include "base/wstring.h"

namespace {

class Animal : public CTesObject {
    TES_CLASS(Animal, CTesObject, "rg_test::Animal")
    int legs = 4;
    // The base comparison is checked first, and because && short-circuits it refuses objects of
    // another class before the static_cast runs.
    bool Equals(const CTesObject& other) const override
    {
        return CTesObject::Equals(other) && legs == static_cast<const Animal&>(other).legs;
    }
};

class Dog : public Animal {
    TES_CLASS(Dog, Animal, "rg_test::Dog")
    CWString name;
};

// h = h * 5 + byte for each byte, then bit 0 is set and bit 31 is cleared. For "ab": 97 * 5 + 98 =
// 583, which is already odd. For "": 0 | 1 = 1.
uint32_t ReferenceHash(const char* name)
{
    uint32_t h = 0;
    for (const char* p = name; *p; ++p)
        h = h * 5 + static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(*p)));
    return (h | 1) & 0x7FFFFFFF;
}

}  // namespace

TEST(ClassInfo, HashFollowsTheNameRule)
{
    struct Case {
        const char* name;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 1},
        {"a", 97},                    // 97 is odd already
        {"ab", (97 * 5 + 98) | 1},    // 583
        {"CWString", ReferenceHash("CWString")},
        // A byte above 127 counts as negative.
        {"\xE4\xB8\xAD", ReferenceHash("\xE4\xB8\xAD")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTesClassInfo::HashName(c.name, std::strlen(c.name)), c.hash) << c.name;
    EXPECT_EQ(CTesClassInfo::HashName("\xFF", 1), 0x7FFFFFFFu);  // -1 | 1, bit 31 cleared
    EXPECT_EQ(CWString::ClassInfo().hash, ReferenceHash("CWString"));
    EXPECT_EQ(std::string(Dog::ClassInfo().name), "rg_test::Dog");
    // The length counts the characters of "rg_test::Dog", which is 12.
    EXPECT_EQ(Dog::ClassInfo().nameLength, 12);
}

TEST(ClassInfo, EqualByObjectOrByHashLengthAndName)
{
    // This is a separate object built with Dog's factory, name and base, so equality here has to
    // come from the hash, the length and the name, not from the address.
    CTesClassInfo copy(Dog::ClassInfo().factory, "rg_test::Dog", &Animal::ClassInfo());
    EXPECT_TRUE(copy == Dog::ClassInfo());
    // Different names mean different class infos, even between a base class and its derived class.
    EXPECT_FALSE(Animal::ClassInfo() == Dog::ClassInfo());
    Dog dog;
    EXPECT_TRUE(dog.GetClassInfo() == Dog::ClassInfo());
    // Each object's class info is the single static object of its class, not a copy.
    EXPECT_EQ(&dog.GetClassInfo(), &Dog::ClassInfo());
}

TEST(Object, IsKindOfWalksUpToTheBase)
{
    Dog dog;
    Animal animal;
    EXPECT_TRUE(dog.IsKindOf(Dog::ClassInfo()));
    EXPECT_TRUE(dog.IsKindOf(Animal::ClassInfo()));
    EXPECT_TRUE(dog.IsKindOf(CTesObject::ClassInfo()));
    EXPECT_FALSE(animal.IsKindOf(Dog::ClassInfo()));
    EXPECT_FALSE(dog.IsKindOf(CWString::ClassInfo()));
}

TEST(Object, FactoryNewInstanceAndCloneMakeTheRightClass)
{
    // The factory creates a Dog, reached here through the CTesObject base, and TesPtr owns it.
    TesPtr<CTesObject> made(Dog::ClassInfo().CreateObject());
    EXPECT_TRUE(made->GetClassInfo() == Dog::ClassInfo());

    Dog dog;
    dog.legs = 3;
    dog.name = u"Rex";
    dog.SetTag(42);
    // NewInstance makes a default object of the same class and copies none of the fields, so legs
    // are back at 4 and the tag is 0.
    TesPtr<CTesObject> fresh(dog.NewInstance());
    ASSERT_NE(TesCast<Dog>(fresh.get()), nullptr);
    EXPECT_EQ(TesCast<Dog>(fresh.get())->legs, 4);
    EXPECT_EQ(fresh->GetTag(), 0);

    // Clone copies the class's fields and the tag from the base class.
    TesPtr<CTesObject> clone(dog.Clone());
    const Dog* copy = TesCast<Dog>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->legs, 3);
    EXPECT_EQ(copy->name, u"Rex");
    EXPECT_EQ(copy->GetTag(), 42);
    EXPECT_TRUE(clone->Equals(dog));
    CTesObject::Delete(nullptr);  // ignored
}

TEST(Object, EqualsNeedsSameClassMarkTagAndContent)
{
    Animal a, b;
    Dog d;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(d));  // derived class is another class
    EXPECT_FALSE(d.Equals(a));
    b.SetTag(1);
    EXPECT_FALSE(a.Equals(b));
    b.SetTag(0);
    b.SetFlags(CTesObject::kFlagDestroying);  // only bit 0 of the flags counts
    EXPECT_TRUE(a.Equals(b));
    // The empty-object mark counts in Equals even though the content is unchanged.
    b.SetEmptyObject(true);
    EXPECT_FALSE(a.Equals(b));
    b.SetEmptyObject(false);
    b.legs = 2;
    EXPECT_FALSE(a.Equals(b));
}

TEST(Object, AssignAcceptsOwnClassAndDerivedAndRefusesOthers)
{
    Animal animal;
    Dog dog;
    dog.legs = 3;
    dog.SetTag(7);
    dog.SetEmptyObject(true);
    // Assign returns 1 when it accepts the source and 0 when it refuses it. An accepted Assign
    // also copies the tag and the empty-object mark from the base class.
    EXPECT_EQ(animal.Assign(dog), 1);  // a dog is an animal
    EXPECT_EQ(animal.legs, 3);
    EXPECT_EQ(animal.GetTag(), 7);
    EXPECT_TRUE(animal.IsEmptyObject());

    Dog target;
    target.legs = 5;
    // A refused Assign leaves the target as it was.
    EXPECT_EQ(target.Assign(Animal()), 0);  // an animal is not a dog
    EXPECT_EQ(target.legs, 5);

    CWString text(u"keep");
    CTesMem bytes(u8"abc", 3);
    EXPECT_EQ(text.Assign(bytes), 0);
    EXPECT_EQ(text, u"keep");
}

TEST(Object, ResetGivesTheDefaultStateAndClearsBaseWords)
{
    Dog dog;
    dog.legs = 1;
    dog.name = u"x";
    dog.SetTag(9);
    dog.SetEmptyObject(true);
    // Reset brings back the initial field values (legs 4, empty name) and clears the tag and all
    // flags, the empty-object mark included.
    dog.Reset();
    EXPECT_EQ(dog.legs, 4);
    EXPECT_TRUE(dog.name.IsEmpty());
    EXPECT_EQ(dog.GetTag(), 0);
    EXPECT_EQ(dog.GetFlags(), 0u);
}

TEST(Object, DefaultTextFormNamesClassAndMarksEmptyObjects)
{
    Dog dog;
    CWString text;
    dog.ToText(text);
    // A return of 0 means the text starts with the class-name message, and the object's address
    // follows the "0x".
    EXPECT_EQ(text.Find(u"无法解析的对象数据,其输出类名为: \"rg_test::Dog\", 地址为: 0x"), 0);
    // A negative result means the marker was not found, because the object is not marked empty.
    EXPECT_LT(text.Find(u", 为空对象"), 0);
    dog.SetEmptyObject(true);
    dog.ToText(text);
    // The marker is six characters long (comma, space and four Chinese characters), so a match at
    // length minus 6 means it ends the text.
    EXPECT_EQ(text.Find(u", 为空对象", -1, false, true), text.GetLength() - 6);
}

TEST(Object, AbsentArgumentMarkIsCopiedAndDiffersFromEmptyContent)
{
    // TesAbsent gives an object with empty content that is also marked as an empty object. Copying
    // keeps the mark, and Equals tells it apart from an object that has the same empty content but
    // no mark.
    CWString absent = TesAbsent<CWString>();
    EXPECT_TRUE(absent.IsEmptyObject());
    EXPECT_TRUE(absent.IsEmpty());
    CWString copy = absent;
    EXPECT_TRUE(copy.IsEmptyObject());
    CWString present;
    EXPECT_FALSE(present.IsEmptyObject());
    EXPECT_FALSE(present.Equals(absent));
}
