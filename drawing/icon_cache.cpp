#include "drawing/icon_cache.h"

#include "base/convert.h"
#include "drawing/dpi_scale.h"
#include "drawing/icon_cache_records.h"
#include "drawing/resource_bytes.h"
#include "drawing/svg_drawing.h"
#include "drawing/svg_picture.h"
#include "foundation/stored_file_place.h"
#include "foundation/text_file.h"

namespace rg_Korvel_MingLingJi {

namespace {

using rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGHuiZhiLei;
using rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGTuPianLei;

struct IconCacheState {
    CTesMem buffer{64};
    bool loaded = false;
    uint32_t checksum = 0;  // content hash as loaded or last saved
    CWString folderForTesting;
    InputBoxCloser closeInputBox = nullptr;
};

IconCacheState& State()
{
    static IconCacheState state;
    return state;
}

// Beside the program, or in the user's cache folder when the program's folder cannot be
// written. An empty write path leaves the cache for this run only.
StoredFilePlace CacheFilePlace()
{
    IconCacheState& state = State();
    if (!state.folderForTesting.IsEmpty()) {
        CWString path = state.folderForTesting;
        path.Append(kIconCacheFileName);
        return {path, path, CWString()};
    }
    CWString folder;
    ProgramDirectory(folder);
    return PlaceOfStoredFile(StoredFileKind::Cache, folder, kIconCacheFileName);
}

// Reads the file once per run. A damaged tail (a record that runs past the end or has a negative
// length) is dropped, so new records follow the last whole one; the checksum stays that of the
// file as read, so the repaired cache is written back at exit.
void LoadOnce()
{
    IconCacheState& state = State();
    if (state.loaded)
        return;
    state.loaded = true;
    const CWString path = CacheFilePlace().readPath;
    if (path.IsEmpty() || state.buffer.LoadFile(path) < 0)
        state.buffer.Clear();
    state.checksum = state.buffer.Hash();
    const int64_t whole = WholeIconRecordsLength(state.buffer);
    if (whole != state.buffer.GetSize())
        state.buffer.SetSize(whole);
}

}  // namespace

rg_SVGHuiZhiLei& SharedSvgDrawing()
{
    static rg_SVGHuiZhiLei drawing;
    return drawing;
}

rg_SVGTuPianLei& SharedSvgPicture()
{
    static rg_SVGTuPianLei picture;
    return picture;
}

CTesMem RenderCachedIcon(int32_t resourceId, CTesMem& svgBytes, int32_t width, int32_t height, int32_t format,
                         int32_t noDpi, uint32_t background)
{
    LoadOnce();
    if (svgBytes.IsEmpty())
        svgBytes = LoadRcDataBytes(resourceId);

    IconCacheKey key;
    key.svgHash = svgBytes.Hash();
    key.width = noDpi ? width : ScaleForDpi(width);
    key.height = noDpi ? height : ScaleForDpi(height);
    key.format = format;

    CTesMem& buffer = State().buffer;
    IconCacheImage found;
    if (FindIconRecord(buffer, key, found))
        return buffer.Mid(found.offset, found.length);

    CTesMem image = RenderSvgToPng(svgBytes, key.width, key.height, background, format);
    AppendIconRecord(buffer, key, image);
    return image;
}

CTesMem RenderResourceIcon(int32_t resourceId, int32_t width, int32_t height, int32_t noDpi)
{
    CTesMem svgBytes;
    return RenderCachedIcon(resourceId, svgBytes, width, height, 0, noDpi, 0);
}

void SaveIconCache()
{
    IconCacheState& state = State();
    const uint32_t hash = state.buffer.Hash();
    if (hash != state.checksum) {
        state.checksum = hash;
        const CWString path = CacheFilePlace().writePath;
        if (!state.buffer.IsEmpty() && !path.IsEmpty())
            WriteBytesToFile(path, state.buffer);
    }
    if (state.closeInputBox)
        state.closeInputBox();
}

CTesMem RenderSvgToPng(const CTesMem& svgBytes, int32_t width, int32_t height, uint32_t background, int32_t format)
{
    rg_SVGHuiZhiLei& drawing = SharedSvgDrawing();
    if (!drawing.LoadSvgBytes(svgBytes))
        return CTesMem();
    if (format == rg_tessur_Dorsett_SVGHuiZhiKu::kImageBmp && background == 0)
        background = 0xFFFFFFFF;
    rg_SVGTuPianLei& picture = SharedSvgPicture();
    picture.SetBitmap(drawing.Render(width, height, background));
    return picture.EncodeBitmapPng(format);
}

const CTesMem& IconCacheContents()
{
    return State().buffer;
}

void SetInputBoxCloser(InputBoxCloser closer)
{
    State().closeInputBox = closer;
}

void SetIconCacheFolderForTesting(const CWString& folder)
{
    State().folderForTesting = folder;
}

void ResetIconCacheForTesting()
{
    IconCacheState& state = State();
    state.buffer.Clear();
    state.loaded = false;
    state.checksum = 0;
}

}  // namespace rg_Korvel_MingLingJi
