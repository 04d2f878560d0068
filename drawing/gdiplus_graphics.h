// The GDI+ graphics of the package: drawing on an image, a device context or a window.
#pragma once

#include <cstdint>

#include "base/object.h"
#include "base/wstring.h"
#include "drawing/gdiplus_brush.h"
#include "drawing/gdiplus_font.h"
#include "drawing/gdiplus_image.h"
#include "drawing/gdiplus_owned.h"
#include "drawing/gdiplus_path.h"
#include "drawing/gdiplus_pen.h"
#include "drawing/gdiplus_values.h"
#include "platform/gdiplus/graphics.h"

namespace rg_pelmar_gdiplus {

// A graphics and the status of the last call made through it. Copies take the base words
// only: a clone has no graphics, an assigned or reset object keeps its own. Drawing with an
// object that holds nothing fails, and the failure is recorded.
class rg_GPTuXingLei : public CTesObject {
    TES_CLASS(rg_GPTuXingLei, CTesObject, "rg_pelmar_gdiplus::rg_GPTuXingLei")

    // Deletes the graphics; status 0.
    virtual void Release();
    // Replace the graphics by one drawing on a device context (the device handle is for
    // printers), on a window, or into the image; 1 on success. An image object without an
    // image leaves the graphics empty and gives 1.
    virtual int FromHdc(plat::HDC dc, void* device);
    virtual int FromHwnd(plat::HWND window, int icm);
    virtual int FromImage(const rg_GPTuXiangLei& image);

    // Anti-aliased drawing from now on.
    int SetHighQualitySmoothing();
    int Clear(plat::ARGB color);
    int FillEllipse(const rg_GPHuaShuaLei& brush, float x, float y, float width, float height);
    int DrawEllipse(const rg_GPHuaBiLei& pen, float x, float y, float width, float height);
    // Angles in degrees, clockwise from the positive x axis.
    int DrawArc(const rg_GPHuaBiLei& pen, float x, float y, float width, float height, float startAngle,
                float sweepAngle);
    int FillPath(const rg_GPHuaShuaLei& brush, const rg_GPLuJingLei& path);
    int DrawPath(const rg_GPHuaBiLei& pen, const rg_GPLuJingLei& path);
    // Text in the layout rectangle with the default format.
    int DrawString(const CWString& text, const rg_GPZiTiLei& font, const rg_JuXingF& layout,
                   const rg_GPHuaShuaLei& brush);
    // The box the text takes in the layout rectangle, into `bounds`.
    int MeasureString(const CWString& text, const rg_GPZiTiLei& font, const rg_JuXingF& layout, rg_JuXingF& bounds);

    // Same class, base words and native graphics.
    bool Equals(const CTesObject& other) const override;
    // "GP图形类: <handle> ,最后状态: <status>"
    void ToText(CWString& out) const override;

    plat::GpGraphics* GetHandle() const { return m_Graphics.object.Get(); }
    int32_t GetLastStatus() const { return m_Graphics.lastStatus; }

private:
    int Record(plat::GpStatus status) { return RecordFailure(m_Graphics.lastStatus, status); }

    GpKept<plat::GpGraphics, plat::GdipDeleteGraphics> m_Graphics;
};

}  // namespace rg_pelmar_gdiplus
