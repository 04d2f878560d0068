/*
 * Wraps one GDI+ graphics object that draws on a device context, a window or an image. Each From
 * method calls Release first, creates the new graphics into the slot that Replace hands out, and
 * records the creation's status with RecordResult. Drawing and setting calls go through Record
 * instead, so only their failures overwrite the last status. The status therefore shows the
 * creation's result until some later call fails.
 */
#include "drawing/gdiplus_graphics.h"

namespace rg_pelmar_gdiplus {

void rg_GPTuXingLei::Release()
{
    m_Graphics.object.Reset();
    // Reset to Ok, so the only thing that can change it before the next creation is a drawing
    // failure.
    m_Graphics.lastStatus = plat::Ok;
}

int rg_GPTuXingLei::FromHdc(plat::HDC dc, void* device)
{
    // Releasing first means a failed creation leaves the object empty rather than holding the old
    // graphics. The status then shows only this creation's result.
    Release();
    const plat::GpStatus status = device ? plat::GdipCreateFromHDC2(dc, device, m_Graphics.object.Replace())
                                         : plat::GdipCreateFromHDC(dc, m_Graphics.object.Replace());
    return RecordResult(m_Graphics.lastStatus, status);
}

int rg_GPTuXingLei::FromHwnd(plat::HWND window, int icm)
{
    Release();
    auto create = icm ? plat::GdipCreateFromHWNDICM : plat::GdipCreateFromHWND;
    return RecordResult(m_Graphics.lastStatus, create(window, m_Graphics.object.Replace()));
}

int rg_GPTuXingLei::FromImage(const rg_GPTuXiangLei& image)
{
    Release();
    // With no image handle nothing is created. The status stays Ok from Release, so the check
    // below gives 1.
    if (image.GetHandle())
        m_Graphics.lastStatus = plat::GdipGetImageGraphicsContext(image.GetHandle(), m_Graphics.object.Replace());
    // Compared directly, because this path sets the status itself instead of going through
    // RecordResult.
    return m_Graphics.lastStatus == plat::Ok ? 1 : 0;
}

int rg_GPTuXingLei::SetHighQualitySmoothing()
{
    return Record(plat::GdipSetSmoothingMode(GetHandle(), plat::SmoothingModeHighQuality));
}

int rg_GPTuXingLei::Clear(plat::ARGB color)
{
    return Record(plat::GdipGraphicsClear(GetHandle(), color));
}

int rg_GPTuXingLei::FillEllipse(const rg_GPHuaShuaLei& brush, float x, float y, float width, float height)
{
    return Record(plat::GdipFillEllipse(GetHandle(), brush.GetHandle(), x, y, width, height));
}

int rg_GPTuXingLei::DrawEllipse(const rg_GPHuaBiLei& pen, float x, float y, float width, float height)
{
    return Record(plat::GdipDrawEllipse(GetHandle(), pen.GetHandle(), x, y, width, height));
}

int rg_GPTuXingLei::DrawArc(const rg_GPHuaBiLei& pen, float x, float y, float width, float height, float startAngle,
                            float sweepAngle)
{
    return Record(
        plat::GdipDrawArc(GetHandle(), pen.GetHandle(), x, y, width, height, startAngle, sweepAngle));
}

int rg_GPTuXingLei::FillPath(const rg_GPHuaShuaLei& brush, const rg_GPLuJingLei& path)
{
    return Record(plat::GdipFillPath(GetHandle(), brush.GetHandle(), path.GetHandle()));
}

int rg_GPTuXingLei::DrawPath(const rg_GPHuaBiLei& pen, const rg_GPLuJingLei& path)
{
    return Record(plat::GdipDrawPath(GetHandle(), pen.GetHandle(), path.GetHandle()));
}

int rg_GPTuXingLei::DrawString(const CWString& text, const rg_GPZiTiLei& font, const rg_JuXingF& layout,
                               const rg_GPHuaShuaLei& brush)
{
    const plat::RectF box = layout.ToRectF();
    // A null string format makes GDI+ use its default format.
    return Record(
        plat::GdipDrawString(GetHandle(), text.View(), font.GetHandle(), &box, nullptr, brush.GetHandle()));
}

int rg_GPTuXingLei::MeasureString(const CWString& text, const rg_GPZiTiLei& font, const rg_JuXingF& layout,
                                  rg_JuXingF& bounds)
{
    const plat::RectF box = layout.ToRectF();
    plat::RectF measured = {};
    const int result = Record(plat::GdipMeasureString(GetHandle(), text.View(), font.GetHandle(), &box, nullptr,
                                                      &measured, nullptr, nullptr));
    // Bounds are written only on success, so after a failure the caller's rectangle keeps its old
    // values.
    if (result)
        bounds.FromRectF(measured);
    return result;
}

bool rg_GPTuXingLei::Equals(const CTesObject& other) const
{
    // The cast relies on the base comparison having matched the class first.
    return CTesObject::Equals(other) && static_cast<const rg_GPTuXingLei&>(other).GetHandle() == GetHandle();
}

void rg_GPTuXingLei::ToText(CWString& out) const
{
    out.Format(u"GP图形类: %p ,最后状态: %d", static_cast<const void*>(GetHandle()), m_Graphics.lastStatus);
}

}  // namespace rg_pelmar_gdiplus
