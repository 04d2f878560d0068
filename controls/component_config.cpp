/*
 * Saves and restores the text of text components in a configuration, under a key made from a
 * prefix, a name and a suffix. When no name is given, a name is remembered per component. That
 * name is built from the caption, or else from the window text. Components are keyed by address,
 * and a reference to each one's event binding is held. A binding that reports closed, or is
 * replaced by a new one at the same address, drops the remembered name.
 */
#include "controls/component_config.h"

#include "base/stream.h"

namespace rg_Korvel_MingLingJi {

namespace {

constexpr std::u16string_view kKeyPrefix = u"组合框";
constexpr std::u16string_view kKeySuffix = u".内容";

CWString Prefixed(std::u16string_view name)
{
    CWString key(kKeyPrefix);
    key.Append(name);
    return key;
}

}  // namespace

rg_KorvelMFCZuJianPeiZhiLei::rg_KorvelMFCZuJianPeiZhiLei(const rg_KorvelMFCZuJianPeiZhiLei& other)
    : rg_KorvelPeiZhiLei(other), ComponentNames(other.ComponentNames), SaveMode(other.SaveMode),
      m_Identities(other.m_Identities)
{
    // The copy shares the same binding pointers, so it takes its own reference to each, and
    // ReleaseIdentities later returns it.
    for (auto& [address, binding] : m_Identities)
        binding->AddRef();
}

rg_KorvelMFCZuJianPeiZhiLei& rg_KorvelMFCZuJianPeiZhiLei::operator=(const rg_KorvelMFCZuJianPeiZhiLei& other)
{
    if (this == &other)
        return *this;
    rg_KorvelPeiZhiLei::operator=(other);
    ComponentNames = other.ComponentNames;
    SaveMode = other.SaveMode;
    // The other's bindings gain references before ours are released, so a binding held by both
    // never reaches zero in between.
    for (auto& [address, binding] : other.m_Identities)
        binding->AddRef();
    ReleaseIdentities();
    m_Identities = other.m_Identities;
    return *this;
}

rg_KorvelMFCZuJianPeiZhiLei::~rg_KorvelMFCZuJianPeiZhiLei()
{
    ReleaseIdentities();
}

void rg_KorvelMFCZuJianPeiZhiLei::ReleaseIdentities()
{
    for (auto& [address, binding] : m_Identities)
        binding->Release();
    m_Identities.clear();
}

void rg_KorvelMFCZuJianPeiZhiLei::ForgetGoneComponents()
{
    for (auto it = m_Identities.begin(); it != m_Identities.end();) {
        // Only bindings reporting closed are dropped, and each one's remembered name is cleared
        // with it.
        if (!it->second->IsClosed()) {
            ++it;
            continue;
        }
        auto& pairs = ComponentNames;
        if (CWString* name = pairs.Find(it->first))
            name->Clear();
        it->second->Release();
        it = m_Identities.erase(it);
    }
}

CWString& rg_KorvelMFCZuJianPeiZhiLei::RememberedName(rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi& component)
{
    ForgetGoneComponents();
    // The address alone cannot tell a new component from one freed earlier at the same place;
    // comparing the binding does.
    const auto address = static_cast<int64_t>(reinterpret_cast<intptr_t>(&component));
    CTesEventObjectPointer* binding = component.GetEventPointer();
    auto known = m_Identities.find(address);
    if (known == m_Identities.end() || known->second != binding) {
        // A component not met before, or another one at the address of one that went.
        if (known != m_Identities.end()) {
            known->second->Release();
            m_Identities.erase(known);
        }
        ComponentNames[address].Clear();
        // A component without a binding gets no identity, so every later call clears its name
        // again and it is rebuilt from the caption.
        if (binding) {
            binding->AddRef();
            m_Identities.emplace(address, binding);
        }
    }
    return ComponentNames[address];
}

void rg_KorvelMFCZuJianPeiZhiLei::SaveOrRestore(KeptTextComponent& box, CWString& name)
{
    if (!name.IsEmpty()) {
        // A given name is prefixed in place, so the caller's string comes back prefixed.
        name = Prefixed(name);
    } else {
        CWString& remembered = RememberedName(box.Component());
        if (remembered.IsEmpty()) {
            const CWString caption = box.Caption();
            remembered = Prefixed(caption.IsEmpty() ? box.WindowText().View() : caption.View());
        }
        name = remembered;
    }
    CWString key = name;
    key.Append(kKeySuffix);
    // Any SaveMode other than 1 restores, reading the key with the box's current text passed
    // along.
    if (SaveMode == 1) {
        WriteMultiLineValue(key, box.Text());
        return;
    }
    const CWString current = box.Text();
    box.SetText(ReadMultiLineValue(key, current).View());
}

bool rg_KorvelMFCZuJianPeiZhiLei::Load(InStream& stream)
{
    // The base load's result is not checked; only the stream's state decides the return.
    rg_KorvelPeiZhiLei::Load(stream);
    stream.ReadValue(SaveMode);
    return stream.IsGood();
}

bool rg_KorvelMFCZuJianPeiZhiLei::Save(OutStream& stream) const
{
    rg_KorvelPeiZhiLei::Save(stream);
    stream.WriteValue(SaveMode);
    return stream.IsGood();
}

rg_KorvelMFCZuJianPeiZhiLei& GlobalComponentConfig()
{
    static rg_KorvelMFCZuJianPeiZhiLei config;
    return config;
}

}  // namespace rg_Korvel_MingLingJi
