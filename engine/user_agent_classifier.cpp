/*
 * Builds the user-agent keyword tree and classifies agent texts by walking it. ClassifyUserAgent
 * walks the tree node by node. UserAgentClassifier::Build flattens the same tree into two arrays,
 * so that Classify needs one indexed look-up per code unit. Both walks follow the same rules, so a
 * flat table gives the tree's results only while it matches the tree it was built from.
 */
#include "engine/user_agent_classifier.h"

#include <utility>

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
        // Keywords are numbered with the spiders first, so an index below 30 is a spider and
        // returns at once; index 0 gives 1.
        if (k < SpiderKeywordCount)
            return k + 1;
        if (first == -1)
            first = k;
        // After a browser match the walk restarts at the root, so a spider keyword later in the
        // text still wins.
        node = &tree;
    }
    // With no match, first stays -1 and the result is 0.
    return first + 1;
}

void UserAgentClassifier::Build(const rg_KorvelZiDianShu& tree)
{
    m_Next.clear();
    m_Word.clear();
    // Number the populated nodes breadth first, the root as 0.
    std::vector<const rg_KorvelZiDianShu*> nodes{&tree};
    for (size_t i = 0; i < nodes.size(); ++i) {
        const rg_KorvelZiDianShu* node = nodes[i];
        m_Word.push_back(i == 0 ? -1 : node->WordIndex);
        for (int key = 0; key < kKeys; ++key) {
            const rg_KorvelZiDianShu* child = node->Child(key);
            if (child && child->HasChildren()) {
                // The child's number is the position it takes in nodes, so each node's row in
                // m_Next lines up with its entry in m_Word.
                m_Next.push_back(static_cast<int32_t>(nodes.size()));
                nodes.push_back(child);
            } else {
                m_Next.push_back(-1);
            }
        }
    }
}

int UserAgentClassifier::Classify(std::u16string_view agent) const
{
    // An unbuilt classifier returns 0 for every text.
    if (m_Next.empty())
        return 0;
    int32_t node = 0;
    int first = -1;
    for (char16_t c : agent) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        if (c > 127)
            continue;
        // Row node, column c: c is below 128 here, so the index stays inside that node's row of
        // kKeys entries.
        const int32_t child = m_Next[static_cast<size_t>(node) * kKeys + c];
        if (child < 0) {
            node = 0;
            continue;
        }
        node = child;
        const int32_t k = m_Word[static_cast<size_t>(child)];
        if (k < 0)
            continue;
        if (k < SpiderKeywordCount)
            return k + 1;
        if (first == -1)
            first = k;
        node = 0;
    }
    return first + 1;
}

}  // namespace rg_tessur_app
