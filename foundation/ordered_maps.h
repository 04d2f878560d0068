// The typed ordered maps of the command set: integer, 64-bit integer and text keys to integer,
// text or boolean values, kept in ascending key order.
#pragma once

#include <cstdint>
#include <map>

#include "base/extension_object.h"
#include "base/wstring.h"

namespace rg_KorvelMingLingJi_ChangYongJiChengLei {

// The shared body of the maps. Integer keys are ordered as signed values, text keys by
// unsigned code units; a key occurs at most once, and enumeration runs in ascending key order,
// which users rely on (the IP-location history file is written in key order).
// Equality compares only the base words; copies copy every pair; there is no stream form.
template <class Key, class Value>
class OrderedMap : public rg_tessur_base::rg_KuoZhanDuiXiangLei {
public:
    using Pairs = std::map<Key, Value>;
    using iterator = typename Pairs::iterator;
    using const_iterator = typename Pairs::const_iterator;

    // The value for the key, inserting the key with the default value (0, false or the empty
    // text) when it is missing; counting is map[key] += 1.
    Value& operator[](const Key& key) { return m_Pairs[key]; }

    // 1 when the key is present, else 0; never inserts.
    int ContainsKey(const Key& key) const { return m_Pairs.count(key) ? 1 : 0; }

    // The stored value, or null when the key is missing; never inserts.
    Value* Find(const Key& key)
    {
        auto it = m_Pairs.find(key);
        return it == m_Pairs.end() ? nullptr : &it->second;
    }
    const Value* Find(const Key& key) const
    {
        auto it = m_Pairs.find(key);
        return it == m_Pairs.end() ? nullptr : &it->second;
    }

    int64_t GetCount() const { return static_cast<int64_t>(m_Pairs.size()); }
    void Clear() { m_Pairs.clear(); }

    // The pairs in ascending key order.
    iterator begin() { return m_Pairs.begin(); }
    iterator end() { return m_Pairs.end(); }
    const_iterator begin() const { return m_Pairs.begin(); }
    const_iterator end() const { return m_Pairs.end(); }

    // "哈希表成员数: n\r\n", then "关键字: k; 对应值: v\r\n" per pair in key order.
    void ToText(CWString& out) const override
    {
        out = CWString::Formatted(u"哈希表成员数: %d\r\n", GetCount());
        for (const auto& [key, value] : m_Pairs)
            out.Append(CWString::Formatted(u"关键字: %s; 对应值: %s\r\n", PartText(key), PartText(value)));
    }

private:
    static CWString PartText(const CWString& text) { return text; }
    static CWString PartText(bool value) { return CWConstString(value ? u"真" : u"假"); }
    static CWString PartText(int64_t value) { return CWString(static_cast<long long>(value)); }
    static CWString PartText(int32_t value) { return CWString(static_cast<int>(value)); }

    Pairs m_Pairs;
};

// Variable-width (64-bit here) signed integer to the same.
class rg_BianZhengShuDaoBianZhengShuHaXiBiao : public OrderedMap<int64_t, int64_t> {
    TES_CLASS(rg_BianZhengShuDaoBianZhengShuHaXiBiao, rg_tessur_base::rg_KuoZhanDuiXiangLei,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_BianZhengShuDaoBianZhengShuHaXiBiao")
};

// Variable-width (64-bit here) signed integer to text; the settings object's component table.
class rg_BianZhengShuDaoWenBenXingHaXiBiao : public OrderedMap<int64_t, CWString> {
    TES_CLASS(rg_BianZhengShuDaoWenBenXingHaXiBiao, rg_tessur_base::rg_KuoZhanDuiXiangLei,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_BianZhengShuDaoWenBenXingHaXiBiao")
};

// Text to boolean.
class rg_WenBenDaoLuoJiXingHaXiBiao : public OrderedMap<CWString, bool> {
    TES_CLASS(rg_WenBenDaoLuoJiXingHaXiBiao, rg_tessur_base::rg_KuoZhanDuiXiangLei,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_WenBenDaoLuoJiXingHaXiBiao")
};

// 64-bit signed integer to 32-bit signed integer; the statistics count by BytesHash keys.
class rg_ChangZhengShuDaoZhengShuHaXiBiao : public OrderedMap<int64_t, int32_t> {
    TES_CLASS(rg_ChangZhengShuDaoZhengShuHaXiBiao, rg_tessur_base::rg_KuoZhanDuiXiangLei,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_ChangZhengShuDaoZhengShuHaXiBiao")
};

// 64-bit signed integer to text; the IP-location cache.
class rg_ChangZhengShuDaoWenBenHaXiBiao : public OrderedMap<int64_t, CWString> {
    TES_CLASS(rg_ChangZhengShuDaoWenBenHaXiBiao, rg_tessur_base::rg_KuoZhanDuiXiangLei,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_ChangZhengShuDaoWenBenHaXiBiao")
};

// Text to 32-bit signed integer; the import's two share counters.
class rg_WenBenDaoZhengShuHaXiBiao : public OrderedMap<CWString, int32_t> {
    TES_CLASS(rg_WenBenDaoZhengShuHaXiBiao, rg_tessur_base::rg_KuoZhanDuiXiangLei,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_WenBenDaoZhengShuHaXiBiao")
};

// 32-bit signed integer to the same.
class rg_ZhengShuDaoZhengShuHaXiBiao : public OrderedMap<int32_t, int32_t> {
    TES_CLASS(rg_ZhengShuDaoZhengShuHaXiBiao, rg_tessur_base::rg_KuoZhanDuiXiangLei,
              "rg_KorvelMingLingJi_ChangYongJiChengLei::rg_ZhengShuDaoZhengShuHaXiBiao")
};

}  // namespace rg_KorvelMingLingJi_ChangYongJiChengLei
