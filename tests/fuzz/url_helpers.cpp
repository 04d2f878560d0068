// The address helpers on addresses read from logs and pages: two texts (a zero byte between
// them), each through every helper, the second resolved against the first.
#include <cstdint>
#include <string>

#include "fuzz_application.h"
#include "web/url_helpers.h"

using namespace rg_Korvel_MingLingJi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const TextForm form = TextFormOf(input.TakeByte());
    const std::u16string base = BytesToText(input.TakePiece(), form);
    const std::u16string other = BytesToText(input.TakeRest(), form);

    for (const std::u16string& text : {base, other}) {
        (void)CompleteSchemeRelativeUrl(text);
        CWString normalized(text);
        (void)NormalizeUrl(normalized);
        (void)RemoveTrailingSlash(text);
        if (!EnsureTrailingSlash(text).View().ends_with(u'/'))
            FuzzFail("EnsureTrailingSlash gave a text without a trailing slash");
        (void)GetUrlRoot(text, 0);
        (void)GetUrlRoot(text, 1);
        CWString decoded(text);
        PercentDecodeUrl(decoded);
        // The encoding leaves only unreserved ASCII and escapes, and decoding them gives the
        // text back (when it is whole UTF-16: a lone surrogate has no UTF-8 form).
        CWString encoded = PercentEncodeQueryText(text);
        for (char16_t unit : encoded.View())
            if (unit >= 0x80)
                FuzzFail("PercentEncodeQueryText left a unit above ASCII");
        PercentDecodeUrl(encoded);
        if (form != TextForm::Utf16 && encoded.View() != text)
            FuzzFail("percent-decoding the encoded text did not give it back");
    }
    CWString relative(other);
    (void)ResolveRelativeUrl(base, relative);
    return 0;
}
