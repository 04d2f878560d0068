// The value arrays: 32-bit and 64-bit integers, doubles, booleans and UTF-16 characters.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "base/extension_object.h"
#include "base/mem.h"
#include "base/stream.h"
#include "base/wstring.h"

namespace rg_tessur_base {

// The shared body of the value arrays: the elements packed little-endian in one byte set.
// Indexes are 0-based; an index out of range is the caller's error.
template <class T>
class ValueArray : public rg_KuoZhanDuiXiangLei {
public:
    using Value = T;

    int64_t GetCount() const { return m_Bytes.GetSize() / static_cast<int64_t>(sizeof(T)); }
    T Get(int64_t index) const
    {
        T value;
        std::memcpy(&value, m_Bytes.GetData() + index * static_cast<int64_t>(sizeof(T)), sizeof(T));
        return value;
    }
    void Set(int64_t index, T value)
    {
        std::memcpy(m_Bytes.GetData() + index * static_cast<int64_t>(sizeof(T)), &value, sizeof(T));
    }
    // Appends one value and returns its index.
    int64_t Append(T value)
    {
        int64_t index = GetCount();
        m_Bytes.AppendValue(value);
        return index;
    }
    // Appends several values in order, each converted to the element type.
    template <class... Values>
    void AppendValues(Values... values)
    {
        (Append(static_cast<T>(values)), ...);
    }
    void Clear() { m_Bytes.Clear(); }
    // The packed elements (null when empty).
    const T* GetData() const { return reinterpret_cast<const T*>(m_Bytes.GetData()); }
    const CTesMem& GetBytes() const { return m_Bytes; }
    CTesMem& GetBytes() { return m_Bytes; }

    bool Equals(const CTesObject& other) const override
    {
        return CTesObject::Equals(other) &&
               m_Bytes.Equals(static_cast<const ValueArray&>(other).m_Bytes);
    }
    // "<数组> 总共 n 个成员:" and the members, at most 64 (or `limit`).
    void ToText(CWString& out) const override { ToText(out, 64); }
    void ToText(CWString& out, int64_t limit) const
    {
        int64_t count = GetCount();
        int64_t shown = limit < 0 ? 0 : (limit < count ? limit : count);
        out = ArrayTextHeader(count, shown);
        for (int64_t i = 0; i < shown; ++i) {
            out.Append(CWString::Formatted(u"\r\n[%d]: ", i));
            out.Append(ElementText(Get(i)));
        }
    }
    // Stream form: the byte set of the element bytes.
    bool Load(InStream& stream) override { return m_Bytes.Load(stream); }
    bool Save(OutStream& stream) const override { return m_Bytes.Save(stream); }

protected:
    explicit ValueArray(int32_t growStep) : m_Bytes(growStep) {}

private:
    static CWString ElementText(T value)
    {
        if constexpr (std::is_same_v<T, char16_t>)
            return CWString(&value, 1);
        else if constexpr (std::is_same_v<T, bool>)
            return CWString(value ? u"真" : u"假");
        else if constexpr (std::is_floating_point_v<T>)
            return CWString(static_cast<double>(value));
        else
            return CWString(static_cast<long long>(value));
    }

    CTesMem m_Bytes;
};

// 32-bit integers, grow step 128 bytes.
class rg_ZhengShuShuZuLei : public ValueArray<int32_t> {
    TES_CLASS(rg_ZhengShuShuZuLei, rg_KuoZhanDuiXiangLei, "rg_tessur_base::rg_ZhengShuShuZuLei")
    rg_ZhengShuShuZuLei() : ValueArray(128) {}
};

// 64-bit integers.
class rg_ChangZhengShuShuZuLei : public ValueArray<int64_t> {
    TES_CLASS(rg_ChangZhengShuShuZuLei, rg_KuoZhanDuiXiangLei, "rg_tessur_base::rg_ChangZhengShuShuZuLei")
    rg_ChangZhengShuShuZuLei() : ValueArray(128) {}
};

// Doubles.
class rg_XiaoShuShuZuLei : public ValueArray<double> {
    TES_CLASS(rg_XiaoShuShuZuLei, rg_KuoZhanDuiXiangLei, "rg_tessur_base::rg_XiaoShuShuZuLei")
    rg_XiaoShuShuZuLei() : ValueArray(128) {}
};

// Booleans, one byte each.
class rg_LuoJiXingShuZuLei : public ValueArray<bool> {
    TES_CLASS(rg_LuoJiXingShuZuLei, rg_KuoZhanDuiXiangLei, "rg_tessur_base::rg_LuoJiXingShuZuLei")
    rg_LuoJiXingShuZuLei() : ValueArray(128) {}
};

// UTF-16 characters.
class rg_ZiFuShuZuLei : public ValueArray<char16_t> {
    TES_CLASS(rg_ZiFuShuZuLei, rg_KuoZhanDuiXiangLei, "rg_tessur_base::rg_ZiFuShuZuLei")
    rg_ZiFuShuZuLei() : ValueArray(128) {}
};

}  // namespace rg_tessur_base
