// The stream form of the statistics panel.
#include <type_traits>

#include "app/statistics_panel.h"
#include "base/stream_transfer.h"

namespace rg_tessur_app {

template <class Stream, class Self>
bool rg_JingXiTongJiLei::TransferStreamForm(Stream& stream, Self& self)
{
    // The layouter's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.rg_ZuJianBuJuQi::Save(stream);
    else
        self.rg_ZuJianBuJuQi::Load(stream);
    // The location cache is a map: its form is empty.
    return TransferFields(stream, self.ViewTabs, self.SourceTabs, self.StatsGrid, self.IpLocationCache,
                          self.CategoryIconIds,
                          self.QueryAllRunning, self.GridRebuilt);
}

bool rg_JingXiTongJiLei::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_JingXiTongJiLei::Load(InStream& stream)
{
    // The rows loaded are measured again at the next resize (or fit), and no lookup started in
    // the rows they replace writes into them.
    m_FirstColumn = FirstColumnFit{};
    ++m_Computations;
    // The tabs loaded carry their own captions: none is a waiting view's any more.
    m_PendingView = -1;
    m_PendingCaption.Clear();
    return TransferStreamForm(stream, *this);
}

}  // namespace rg_tessur_app
