/*
 * Reads and writes the queue's stream form.
 */
#include "foundation/queue.h"

#include "base/stream.h"

namespace rg_Korvel_MingLingJi {

bool rg_KorvelDuiLieLei::Load(InStream& stream)
{
    // Load reads the objects, the number and the lock in the order Save writes them. Changing one
    // order without the other misreads streams.
    m_Objects.Load(stream);
    stream.ReadValue(m_Number);
    m_Lock.Load(stream);
    return stream.IsGood();
}

bool rg_KorvelDuiLieLei::Save(OutStream& stream) const
{
    m_Objects.Save(stream);
    stream.WriteValue(m_Number);
    m_Lock.Save(stream);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
