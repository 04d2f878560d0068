// The rendered-icon cache: SVG icons rendered once per key (SVG bytes, size, format) and kept with
// their key in the file korvel.svgs in the program's folder (in the user's cache folder when the
// program's folder cannot be written), read at the first use of a run and written back at exit
// when it changed. UI thread only: the shared SVG objects and the cache
// buffer are not locked.
#pragma once

#include <cstdint>

#include "base/mem.h"
#include "base/wstring.h"

namespace rg_tessur_Dorsett_SVGHuiZhiKu {
class rg_SVGHuiZhiLei;
class rg_SVGTuPianLei;
}  // namespace rg_tessur_Dorsett_SVGHuiZhiKu

namespace rg_Korvel_MingLingJi {

inline constexpr std::u16string_view kIconCacheFileName = u"korvel.svgs";

// The image of the SVG at width × height (scaled by the UI scale unless noDpi is non-zero) in
// `format` (0 PNG, 1 BMP, 2 TGA), from the cache when a record has the key, else rendered over
// `background` (0xRRGGBBAA, 0 transparent; not part of the key) and appended to the cache. Empty
// SVG bytes are first filled with the bytes of RCDATA resourceId. Empty when the SVG cannot be
// parsed; that result is cached as well.
CTesMem RenderCachedIcon(int32_t resourceId, CTesMem& svgBytes, int32_t width, int32_t height, int32_t format,
                         int32_t noDpi, uint32_t background);

// RenderCachedIcon of a resource, as PNG on a transparent background.
CTesMem RenderResourceIcon(int32_t resourceId, int32_t width, int32_t height, int32_t noDpi);

// Writes the cache file when the cache's content hash differs from the one last loaded or saved
// (a failed write is not retried in this run; an empty cache is never written); then closes the
// input box when it is open.
void SaveIconCache();

// Renders without the cache: PNG (format 0) in memory, BMP or TGA (1, 2) through a file. A BMP
// without a background gets an opaque white one, since BMP readers mostly ignore the alpha.
// Empty when the SVG cannot be parsed.
CTesMem RenderSvgToPng(const CTesMem& svgBytes, int32_t width, int32_t height, uint32_t background, int32_t format);

// The one drawing object through which every SVG is parsed, and the one picture that holds the
// last rendered bitmap.
rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGHuiZhiLei& SharedSvgDrawing();
rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGTuPianLei& SharedSvgPicture();

// The cache's bytes: the file's whole records as loaded, then the records appended in this run.
const CTesMem& IconCacheContents();

// The input box registers how SaveIconCache closes it (it lives above the drawing services).
using InputBoxCloser = void (*)();
void SetInputBoxCloser(InputBoxCloser closer);

// Tests: keep the cache file in this folder (with its trailing separator; empty: the program's
// folder), and start over as a new run would (nothing loaded, empty cache).
void SetIconCacheFolderForTesting(const CWString& folder);
void ResetIconCacheForTesting();

}  // namespace rg_Korvel_MingLingJi
