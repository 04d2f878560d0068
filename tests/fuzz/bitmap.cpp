// The enhanced bitmap's reader of BMP bytes, then the pixel work on what it took. The first
// byte chooses the brightness change. LoadImage is left out: it hands the bytes to the
// platform's decoders, which blow a 90-byte picture up to their 256 MB allocation limit (too
// slow to fuzz), and the program gives it no outside bytes.
#include <cstdint>

#include "base/mem.h"
#include "drawing/enhanced_bitmap.h"
#include "fuzz_application.h"

using rg_tessur_windows_zjwtchl::rg_ZengJiangWeiTuLei;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.TakeByte();
    const std::string_view bytes = input.TakeRest();

    rg_ZengJiangWeiTuLei bitmap;
    const int32_t length = static_cast<int32_t>(bytes.size());
    if (!bitmap.LoadBmpFromMemory(bytes.data(), length)) {
        if (!bitmap.IsEmpty())
            FuzzFail("a refused picture changed the bitmap");
        return 0;
    }
    if (bitmap.GetStride() <= 0)
        FuzzFail("a taken bitmap has no row stride");
    bitmap.AdjustBrightness(static_cast<int32_t>(choice) * 2 - 256);
    rg_ZengJiangWeiTuLei copy(bitmap);
    CTesMem out;
    copy.CopyBytesOut(out);
    // What the bitmap holds is a BMP it takes again.
    rg_ZengJiangWeiTuLei again;
    if (!again.LoadBmpFromMemory(out.GetData(), static_cast<int32_t>(out.GetSize())))
        FuzzFail("the bitmap does not take its own bytes back");
    return 0;
}
