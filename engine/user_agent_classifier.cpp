#include "engine/user_agent_classifier.h"

#include "base/split.h"
#include "engine/user_agents.h"

namespace rg_tessur_app {

using rg_Korvel_MingLingJi::rg_KorvelZiDianShu;

void BuildUserAgentTree(rg_KorvelZiDianShu& tree)
{
    // The keyword list is a constant, so its array is made once for the process.
    static const rg_tessur_base::rg_WenBenShuZuLei keywords = [] {
        rg_tessur_base::rg_WenBenShuZuLei words;
        SplitTextByText(UserAgentKeywords, words, u",", true, true);
        return words;
    }();
    tree.Build(keywords);
}

int ClassifyUserAgent(const rg_KorvelZiDianShu& tree, std::u16string_view agent)
{
    const rg_KorvelZiDianShu* node = &tree;
    int first = -1;
    for (char16_t c : agent) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        if (c > 127)
            continue;
        const rg_KorvelZiDianShu* child = node->Child(c);
        if (!child || !child->HasChildren()) {
            node = &tree;
            continue;
        }
        node = child;
        const int k = child->WordIndex;
        if (k < 0)
            continue;
        if (k < SpiderKeywordCount)
            return k + 1;
        if (first == -1)
            first = k;
        node = &tree;
    }
    return first + 1;
}

}  // namespace rg_tessur_app
