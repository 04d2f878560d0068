// Grouping texts for the statistics: each distinct text gets a group number in order of first
// appearance, found through a fast hash of the text itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rg_tessur_app {

class TextGroups {
public:
    // The group of the text, a new one (numbered from 0 up) when it has not been seen.
    uint32_t Add(std::u16string_view text, bool& added)
    {
        // Neighbouring rows often repeat a text (one client's requests come together).
        added = false;
        if (!m_Texts.empty() && text == *m_Texts[m_Last])
            return m_Last;
        auto it = m_Groups.find(text);
        added = it == m_Groups.end();
        if (!added)
            return m_Last = it->second;
        const auto group = static_cast<uint32_t>(m_Texts.size());
        // Map nodes stay where they are, so the list can point at the map's keys.
        m_Texts.push_back(&m_Groups.emplace(std::u16string(text), group).first->first);
        return m_Last = group;
    }

    size_t size() const { return m_Texts.size(); }
    const std::u16string& Text(uint32_t group) const { return *m_Texts[group]; }

private:
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    std::vector<const std::u16string*> m_Texts;
    uint32_t m_Last = 0;  // the group of the last text added
    std::unordered_map<std::u16string, uint32_t, ViewHash, std::equal_to<>> m_Groups;
};

// The group numbers in ascending order of the 64-bit key of their texts (TextHash), in which the
// URL and IP views list their rows.
std::vector<uint32_t> GroupsInKeyOrder(const TextGroups& groups);

}  // namespace rg_tessur_app
