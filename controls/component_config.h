// rg_KorvelMFCZuJianPeiZhiLei: the settings file that also keeps the texts of components (the
// home-address box) under keys made from their names.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "base/container.h"
#include "foundation/ini_file.h"
#include "foundation/ordered_maps.h"

namespace rg_Korvel_MingLingJi {

// What the settings object reads and writes of a component whose text it keeps. A drop-down box
// gives its own text, its Caption and the control base's text property; KeptBox below adapts any
// class that has GetText, SetText and Caption.
class KeptTextComponent {
public:
    // The component itself: its address keys the remembered name, its event binding tells
    // whether it is still the same component.
    virtual rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi& Component() = 0;
    virtual CWString Text() const = 0;
    // Makes the item with this text current (none when no item has it) and shows the text.
    virtual void SetText(std::u16string_view text) = 0;
    virtual CWString Caption() const = 0;
    // The control base's text property (the window text).
    CWString WindowText() { return static_cast<const CTesWinControl&>(Component()).GetText(); }

protected:
    ~KeptTextComponent() = default;
};

template <class Box>
class KeptBox final : public KeptTextComponent {
public:
    explicit KeptBox(Box& box) : m_Box(box) {}
    rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi& Component() override { return m_Box; }
    CWString Text() const override { return m_Box.GetText(); }
    void SetText(std::u16string_view text) override { m_Box.SetText(text); }
    CWString Caption() const override { return m_Box.Caption; }

private:
    Box& m_Box;
};

// The settings object: the ini file class plus the names remembered for components and the save
// mode of SaveOrRestoreComboBox. The program has one (GlobalComponentConfig), used on the UI
// thread only.
class rg_KorvelMFCZuJianPeiZhiLei : public rg_KorvelPeiZhiLei {
    TES_CLASS(rg_KorvelMFCZuJianPeiZhiLei, rg_KorvelPeiZhiLei, "rg_Korvel_MingLingJi::rg_KorvelMFCZuJianPeiZhiLei")

    rg_KorvelMFCZuJianPeiZhiLei() = default;
    rg_KorvelMFCZuJianPeiZhiLei(const rg_KorvelMFCZuJianPeiZhiLei& other);
    rg_KorvelMFCZuJianPeiZhiLei& operator=(const rg_KorvelMFCZuJianPeiZhiLei& other);
    ~rg_KorvelMFCZuJianPeiZhiLei() override;

    // Saves (SaveMode 1) or restores (0) the box's text under "<name>.内容" in the current
    // section. A non-empty `name` becomes "组合框" + name; an empty one becomes the name
    // remembered for the box or, the first time, "组合框" + its caption (its window text when the
    // caption is empty), which is then remembered. `name` receives the name used. A restore
    // without a stored value gives the box its own text back. Only the in-memory set changes.
    template <class Box>
    void SaveOrRestoreComboBox(Box& box, CWString& name)
    {
        KeptBox<Box> kept(box);
        SaveOrRestore(kept, name);
    }
    void SaveOrRestore(KeptTextComponent& box, CWString& name);

    // Address of a component -> the name remembered for it. A component's entry goes once the
    // component is destroyed, so that another one made at the same address starts without a name.
    rg_KorvelMingLingJi_ChangYongJiChengLei::rg_BianZhengShuDaoWenBenXingHaXiBiao ComponentNames;
    int32_t SaveMode = 0;  // 1 save, 0 restore

    bool Equals(const CTesObject& other) const override { return this == &other; }
    // Stream form: the ini file's, then the save mode (the names have no stream form).
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;
    using rg_KorvelPeiZhiLei::Load;
    using rg_KorvelPeiZhiLei::Save;

private:
    // The name remembered for the component, after forgetting every component that is gone.
    CWString& RememberedName(rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi& component);
    void ForgetGoneComponents();
    void ReleaseIdentities();

    // Address -> a reference to the event binding the component had when its name was
    // remembered; the binding closes when the component is destroyed and outlives it while
    // referenced here, so it tells a live component from a new one at the same address.
    std::map<int64_t, CTesEventObjectPointer*> m_Identities;
};

// The program's settings object, made before anything uses it and destroyed at exit.
rg_KorvelMFCZuJianPeiZhiLei& GlobalComponentConfig();

}  // namespace rg_Korvel_MingLingJi
