// Classifies a user agent as a spider or a browser family with the keyword tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/keyword_tree.h"

namespace rg_tessur_app {

// Rebuilds the tree from UserAgentKeywords (split at ",", pieces trimmed, empty ones dropped),
// every keyword under its index.
void BuildUserAgentTree(rg_Korvel_MingLingJi::rg_KorvelZiDianShu& tree);

// The classification result t of a user-agent text (0 = no keyword, else keyword index + 1).
// The walk folds A to Z to lower case and leaves out units above 127. A spider keyword ends the
// walk at once, wherever it stands; of the browser keywords the one completed first counts.
// After a step that leads nowhere the walk goes on from the root with the next unit, so a
// keyword that begins inside a partial match of another is not seen ("ggooglebot").
int ClassifyUserAgent(const rg_Korvel_MingLingJi::rg_KorvelZiDianShu& tree, std::u16string_view agent);

// The same walk over the tree laid out as one table, one look-up per code unit; the import
// classifies every row with it.
class UserAgentClassifier {
public:
    // Lays out a built tree (its populated nodes).
    void Build(const rg_Korvel_MingLingJi::rg_KorvelZiDianShu& tree);
    // As ClassifyUserAgent on the tree it was built from.
    int Classify(std::u16string_view agent) const;

private:
    static constexpr int kKeys = 128;
    // Per node and unit: the populated child's node number, or -1 to go back to the root.
    std::vector<int32_t> m_Next;
    // Per node: the index of the word that ends there, or -1.
    std::vector<int32_t> m_Word;
};

}  // namespace rg_tessur_app
