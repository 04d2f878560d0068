/*
 * Holds one key and value text pair: built trimmed from raw texts, compared by both texts, and
 * streamed as the key, then the value.
 */
#include "web/key_value_pair.h"

#include "base/stream.h"

namespace rg_Korvel_MingLingJi {

rg_KorvelJianZhiLei rg_KorvelJianZhiLei::FromTexts(std::u16string_view key, std::u16string_view value)
{
    rg_KorvelJianZhiLei pair;
    pair.Key.SetText(TrimmedView(key));
    pair.Value.SetText(TrimmedView(value));
    return pair;
}

bool rg_KorvelJianZhiLei::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& typed = static_cast<const rg_KorvelJianZhiLei&>(other);
    return Key == typed.Key && Value == typed.Value;
}

bool rg_KorvelJianZhiLei::Load(InStream& stream)
{
    // Reads the fields in the order Save writes them; the stream's state, not each read, decides
    // the result.
    Key.Load(stream);
    Value.Load(stream);
    return stream.IsGood();
}

bool rg_KorvelJianZhiLei::Save(OutStream& stream) const
{
    Key.Save(stream);
    Value.Save(stream);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
