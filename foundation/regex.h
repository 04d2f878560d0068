// The regular-expression class rg_KorvelZhengZeBiaoDaShiLei over the platform's expression object.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/mutex.h"
#include "base/object.h"
#include "base/wstring.h"

namespace plat {
class RegExp;
class RegExpMatches;
}  // namespace plat

namespace rg_Korvel_MingLingJi {

// One compiled expression, applied globally and line by line: Compile turns "Global" and
// "Multiline" on. The expression language and the replacement rules are those of the platform's
// "VBScript.RegExp" stand-in (plat::RegExp): "$1" to "$99" for groups, "$&", "$`", "$'", "$$";
// "." and "$" stop before "\r" and "\n".
//
// Copies share the expression object and the lock: compiling a copy changes the source too.
class rg_KorvelZhengZeBiaoDaShiLei : public CTesObject {
    TES_CLASS(rg_KorvelZhengZeBiaoDaShiLei, CTesObject, "rg_Korvel_MingLingJi::rg_KorvelZhengZeBiaoDaShiLei")

    // 1 once the expression object exists (callers may read it to compile only once).
    int32_t Created = 0;

    rg_KorvelZhengZeBiaoDaShiLei();
    ~rg_KorvelZhengZeBiaoDaShiLei() override;
    rg_KorvelZhengZeBiaoDaShiLei(const rg_KorvelZhengZeBiaoDaShiLei&);
    rg_KorvelZhengZeBiaoDaShiLei& operator=(const rg_KorvelZhengZeBiaoDaShiLei&);

    // Shares the source's expression object and lock.
    void CopyFrom(const rg_KorvelZhengZeBiaoDaShiLei& source) { *this = source; }

    // Makes the expression object on first use, then sets the pattern and the case rule.
    // Returns 1 when the pattern is a valid expression, 0 otherwise (the next Replace then
    // fails and Execute counts 0).
    int Compile(std::u16string_view pattern, int ignoreCase);

    // The source with every match replaced; the empty text when there is no compiled
    // expression or the engine fails.
    CWString Replace(std::u16string_view source, std::u16string_view replacement);

    // The same on the caller's text. Returns 1 when the text was rewritten; 0 when there is no
    // compiled expression or the engine fails, and the text is then left as it was.
    int ReplaceInPlace(CWString& text, std::u16string_view replacement);

    // The number of matches in the text; 0 when there is none, no compiled expression, or the
    // engine fails. The match collection is kept until the next Execute.
    int32_t Execute(std::u16string_view text);

    // An object equals only itself.
    bool Equals(const CTesObject& other) const override { return &other == this; }
    // Stream form: the created flag as a 32-bit integer.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    std::shared_ptr<plat::RegExp> m_Expression;
    std::shared_ptr<plat::RegExpMatches> m_LastMatches;
    rg_tessur_base::rg_HuChiSuoLei m_Lock;
};

}  // namespace rg_Korvel_MingLingJi
