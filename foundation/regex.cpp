/*
 * Wraps the platform regular-expression object. Compile creates it under the shared lock and
 * configures it, then Replace, ReplaceInPlace and Execute run it, each giving an empty or zero
 * result when no object exists. Execute keeps its match collection in a member. Only the created
 * flag is streamed, so a loaded object must be compiled again before use.
 */
#include "foundation/regex.h"

#include <limits>
#include <mutex>

#include "base/stream.h"
#include "platform/com/regexp.h"

namespace rg_Korvel_MingLingJi {

rg_KorvelZhengZeBiaoDaShiLei::rg_KorvelZhengZeBiaoDaShiLei() = default;
rg_KorvelZhengZeBiaoDaShiLei::~rg_KorvelZhengZeBiaoDaShiLei() = default;
rg_KorvelZhengZeBiaoDaShiLei::rg_KorvelZhengZeBiaoDaShiLei(const rg_KorvelZhengZeBiaoDaShiLei&) = default;
rg_KorvelZhengZeBiaoDaShiLei& rg_KorvelZhengZeBiaoDaShiLei::operator=(const rg_KorvelZhengZeBiaoDaShiLei&) = default;

int rg_KorvelZhengZeBiaoDaShiLei::Compile(std::u16string_view pattern, int ignoreCase)
{
    {
        // Objects that share one lock never create their expression objects at the same time.
        std::lock_guard<rg_tessur_base::rg_HuChiSuoLei> hold(m_Lock);
        // A flag loaded from a stream comes without its object, so the object itself is tested.
        if (!m_Expression)
            m_Expression = std::make_shared<plat::RegExp>();
        Created = 1;
    }
    // The options and the pattern are set on every call, outside the lock, so recompiling can
    // change both the pattern and the case rule.
    m_Expression->SetIgnoreCase(ignoreCase != 0);
    m_Expression->SetMultiline(true);
    m_Expression->SetGlobal(true);
    m_Expression->SetPattern(pattern);
    return m_Expression->Prepare() ? 1 : 0;
}

CWString rg_KorvelZhengZeBiaoDaShiLei::Replace(std::u16string_view source, std::u16string_view replacement)
{
    if (!m_Expression)
        return CWString();
    auto result = m_Expression->Replace(source, replacement);
    return result ? CWString(*result) : CWString();
}

int rg_KorvelZhengZeBiaoDaShiLei::ReplaceInPlace(CWString& text, std::u16string_view replacement)
{
    if (!m_Expression)
        return 0;
    auto result = m_Expression->Replace(text.View(), replacement);
    if (!result)
        return 0;
    text.SetText(*result);
    return 1;
}

int32_t rg_KorvelZhengZeBiaoDaShiLei::Execute(std::u16string_view text)
{
    // Cleared first so that a failed or uncompiled run leaves no matches from an earlier text.
    m_LastMatches.reset();
    if (!m_Expression)
        return 0;
    auto matches = m_Expression->Execute(text);
    if (!matches)
        return 0;
    m_LastMatches = std::make_shared<plat::RegExpMatches>(std::move(*matches));
    const size_t count = m_LastMatches->Count();
    // A count above the 32-bit limit is clamped to its maximum rather than wrapping to a negative
    // value.
    return static_cast<int32_t>(std::min<size_t>(count, std::numeric_limits<int32_t>::max()));
}

bool rg_KorvelZhengZeBiaoDaShiLei::Load(InStream& stream)
{
    stream.ReadValue(Created);
    return stream.IsGood();
}

bool rg_KorvelZhengZeBiaoDaShiLei::Save(OutStream& stream) const
{
    stream.WriteValue(Created);
    return stream.IsGood();
}

}  // namespace rg_Korvel_MingLingJi
