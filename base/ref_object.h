// Shared resources: CRefObject (reference-counted data) and CTesRefObject (its holder).
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "base/object.h"

// Reference-counted shared data. The count starts at 1; releasing the last reference deletes
// the data. Counts change atomically, so holders on several threads may share it.
class CRefObject {
public:
    CRefObject() = default;
    CRefObject(const CRefObject&) = delete;
    CRefObject& operator=(const CRefObject&) = delete;
    virtual ~CRefObject() = default;

    void AddRef() { m_Count.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (m_Count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int64_t GetCount() const { return m_Count.load(std::memory_order_relaxed); }

    static void* operator new(size_t size) { return CPoolMem::Allocate(size); }
    static void operator delete(void* p) { CPoolMem::Free(p); }

private:
    std::atomic<int64_t> m_Count{1};
};

// Shared data that holds one value of type T.
template <class T>
class CRefObjectWithData : public CRefObject {
public:
    template <class... Args>
    explicit CRefObjectWithData(Args&&... args) : data(std::forward<Args>(args)...) {}
    T data;
};

// Holds one reference to shared data (or none). Copying or assigning shares the data: the new
// data's count is raised first, then the old data released. Destruction releases it.
class CTesRefObject : public CTesObject {
    TES_CLASS(CTesRefObject, CTesObject, "CTesRefObject")

    CTesRefObject() = default;
    // Takes over the reference that `data` comes with (a new CRefObject has count 1).
    explicit CTesRefObject(CRefObject* data) : m_Data(data) {}
    CTesRefObject(const CTesRefObject& other) : CTesObject(other), m_Data(other.m_Data)
    {
        if (m_Data)
            m_Data->AddRef();
    }
    CTesRefObject& operator=(const CTesRefObject& other)
    {
        CTesObject::operator=(other);
        SetData(other.m_Data);
        return *this;
    }
    ~CTesRefObject() override
    {
        if (m_Data)
            m_Data->Release();
    }

    CRefObject* GetData() const { return m_Data; }
    // Shares `data` (raising its count) and releases the previous data.
    void SetData(CRefObject* data)
    {
        if (data)
            data->AddRef();
        CRefObject* old = m_Data;
        m_Data = data;
        if (old)
            old->Release();
    }
    // Takes over the reference that `data` comes with and releases the previous data.
    void AdoptData(CRefObject* data)
    {
        CRefObject* old = m_Data;
        m_Data = data;
        if (old)
            old->Release();
    }

    // Equal base words and the same shared data.
    bool Equals(const CTesObject& other) const override
    {
        return CTesObject::Equals(other) && m_Data == static_cast<const CTesRefObject&>(other).m_Data;
    }

private:
    CRefObject* m_Data = nullptr;
};
