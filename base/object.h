// The object base CTesObject and its class descriptor CTesClassInfo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/pool_mem.h"

class CTesObject;
class CWString;
class InStream;
class OutStream;

// One descriptor per class, made on first use and never freed. Two descriptors denote the same
// class when they are the same object or agree in hash, name length and name.
struct CTesClassInfo {
    using Factory = CTesObject* (*)();

    // `name` is the qualified name ("package::class", or just the class for run-time classes);
    // `base` is the descriptor of the base class, null only for CTesObject itself.
    CTesClassInfo(Factory factory, const char* name, const CTesClassInfo* base);

    // The 31-bit name hash: h = 5h + each byte taken as signed 8-bit, then bit 0 set and bit 31
    // cleared.
    static uint32_t HashName(const char* name, size_t length);

    // A new default instance of the class, owned by the caller (free it with CTesObject::Delete).
    CTesObject* CreateObject() const { return factory(); }

    Factory factory;
    const char* name;
    int32_t nameLength;
    uint32_t hash;
    const CTesClassInfo* base;
};

bool operator==(const CTesClassInfo& a, const CTesClassInfo& b);

// Declares a class's descriptor and the copy-based virtual operations every class shares:
// class information, a new default instance, a clone, assignment from a related object and
// reset. Put it in the public part of every class derived from CTesObject; the class needs a
// default constructor and a copy assignment that copies its content.
#define TES_CLASS(Cls, Base, QualifiedName)                                                  \
public:                                                                                      \
    static const CTesClassInfo& ClassInfo()                                                  \
    {                                                                                        \
        static const CTesClassInfo info([]() -> CTesObject* { return new Cls(); },           \
                                        QualifiedName, &Base::ClassInfo());                  \
        return info;                                                                         \
    }                                                                                        \
    const CTesClassInfo& GetClassInfo() const override { return ClassInfo(); }               \
    CTesObject* NewInstance() const override { return new Cls(); }                          \
    CTesObject* Clone() const override { return new Cls(*this); }                           \
    int Assign(const CTesObject& source) override { return ::TesAssign(*this, source); }    \
    void Reset() override { ::TesReset(*this); }

// For a class that cannot be instantiated (it has pure virtual operations): a descriptor whose
// factory gives null; its concrete subclasses use TES_CLASS.
#define TES_ABSTRACT_CLASS(Cls, Base, QualifiedName)                                         \
public:                                                                                      \
    static const CTesClassInfo& ClassInfo()                                                  \
    {                                                                                        \
        static const CTesClassInfo info([]() -> CTesObject* { return nullptr; },              \
                                        QualifiedName, &Base::ClassInfo());                  \
        return info;                                                                         \
    }                                                                                        \
    const CTesClassInfo& GetClassInfo() const override { return ClassInfo(); }

// Every class of the program derives from CTesObject. Besides its virtual operations an object
// carries two base words: flags (bit 0: an empty object that stands for none, the mark of an
// absent optional argument; bit 1: being destroyed) and a tag that its owner may use.
// Objects are allocated from the small-block pool.
class CTesObject {
public:
    static constexpr uint64_t kFlagEmpty = 1;       // stands for no object / absent argument
    static constexpr uint64_t kFlagDestroying = 2;  // set when the destructor starts

    CTesObject() = default;
    CTesObject(const CTesObject&) = default;
    CTesObject& operator=(const CTesObject&) = default;
    virtual ~CTesObject() { m_Flags |= kFlagDestroying; }

    static void* operator new(size_t size) { return CPoolMem::Allocate(size); }
    static void operator delete(void* p) { CPoolMem::Free(p); }

    static const CTesClassInfo& ClassInfo();

    // The descriptor of the object's dynamic class.
    virtual const CTesClassInfo& GetClassInfo() const { return ClassInfo(); }

    // True when the other object is of exactly this class, both have the same empty mark and
    // tag, and the class's content is equal. Overrides call this first, then compare content.
    virtual bool Equals(const CTesObject& other) const;

    // A new default instance / a copy of this object, owned by the caller.
    virtual CTesObject* NewInstance() const { return new CTesObject(); }
    virtual CTesObject* Clone() const { return new CTesObject(*this); }

    // Copies base words and content from `source` and returns 1; returns 0 and changes nothing
    // unless the source is of this object's class or derived from it.
    virtual int Assign(const CTesObject& source);

    // Back to the state of a new default instance, base words 0.
    virtual void Reset();

    // Destroys and frees an object made by a factory, NewInstance or Clone; null is ignored.
    static void Delete(CTesObject* object) { delete object; }

    // True when `info` is this object's class or one of its base classes.
    virtual bool IsKindOf(const CTesClassInfo& info) const;

    // A text form for diagnostics, replacing the content of `out`.
    virtual void ToText(CWString& out) const;

    // Reads / writes the object's stream form. The base words are never part of it. Both return
    // true when the stream is still good afterwards.
    virtual bool Load(InStream& stream);
    virtual bool Save(OutStream& stream) const;

    // Runs before an assignment and a reset: classes holding outside resources drop them here.
    virtual void ReleaseContents() {}

    uint64_t GetFlags() const { return m_Flags; }
    void SetFlags(uint64_t flags) { m_Flags = flags; }
    int64_t GetTag() const { return m_Tag; }
    void SetTag(int64_t tag) { m_Tag = tag; }

    // The mark of an object that stands for none (an optional argument the caller left out).
    bool IsEmptyObject() const { return (m_Flags & kFlagEmpty) != 0; }
    void SetEmptyObject(bool empty)
    {
        m_Flags = empty ? (m_Flags | kFlagEmpty) : (m_Flags & ~kFlagEmpty);
    }

protected:
    // Equality of the base words only (the empty mark and the tag).
    bool BaseWordsEqual(const CTesObject& other) const
    {
        return ((m_Flags ^ other.m_Flags) & kFlagEmpty) == 0 && m_Tag == other.m_Tag;
    }

private:
    uint64_t m_Flags = 0;
    int64_t m_Tag = 0;
};

// An owning pointer to an object from a factory, NewInstance or Clone.
template <class T>
using TesPtr = std::unique_ptr<T>;

// A default object marked as absent (flags bit 0): what a caller passes for an optional
// argument it leaves out. The mark differs from the object being empty of content.
template <class T>
T TesAbsent()
{
    T value;
    value.SetEmptyObject(true);
    return value;
}

// A new default instance of the class `T`, made through its descriptor's factory.
template <class T>
TesPtr<T> TesCreate()
{
    return TesPtr<T>(static_cast<T*>(T::ClassInfo().CreateObject()));
}

// The shared body of Assign: refuses a source that is not of the target's class (or derived
// from it); otherwise releases the target's contents and copies base words and content.
template <class T>
int TesAssignContent(T& target, const CTesObject& source)
{
    if (!source.IsKindOf(target.GetClassInfo()))
        return 0;
    auto* typed = dynamic_cast<const T*>(&source);
    if (!typed)
        return 0;
    if (typed == &target)
        return 1;
    target.ReleaseContents();
    target = *typed;
    return 1;
}

template <class T>
int TesAssign(T& target, const CTesObject& source)
{
    return TesAssignContent(target, source);
}

// The shared body of Reset: releases the contents, then takes a fresh default instance's state.
template <class T>
void TesReset(T& target)
{
    target.ReleaseContents();
    target = T();
}

// Downcast that checks the class: null when the object is not of class T or derived from it.
template <class T>
T* TesCast(CTesObject* object)
{
    return object && object->IsKindOf(T::ClassInfo()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* TesCast(const CTesObject* object)
{
    return object && object->IsKindOf(T::ClassInfo()) ? static_cast<const T*>(object) : nullptr;
}
