#include "drawing/gdiplus_graphics.h"

namespace rg_pelmar_gdiplus {

rg_GPTuXingLei& rg_GPTuXingLei::operator=(const rg_GPTuXingLei& other)
{
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    return *this;
}

void rg_GPTuXingLei::Release()
{
    m_Graphics.Reset();
    m_LastStatus = plat::Ok;
}

int rg_GPTuXingLei::FromHdc(plat::HDC dc, void* device)
{
    Release();
    const plat::GpStatus status = device ? plat::GdipCreateFromHDC2(dc, device, m_Graphics.Replace())
                                         : plat::GdipCreateFromHDC(dc, m_Graphics.Replace());
    return RecordResult(m_LastStatus, status);
}

int rg_GPTuXingLei::FromHwnd(plat::HWND window, int icm)
{
    Release();
    auto create = icm ? plat::GdipCreateFromHWNDICM : plat::GdipCreateFromHWND;
    return RecordResult(m_LastStatus, create(window, m_Graphics.Replace()));
}

int rg_GPTuXingLei::FromImage(const rg_GPTuXiangLei& image)
{
    Release();
    if (image.GetHandle())
        m_LastStatus = plat::GdipGetImageGraphicsContext(image.GetHandle(), m_Graphics.Replace());
    return m_LastStatus == plat::Ok ? 1 : 0;
}

int rg_GPTuXingLei::SetHighQualitySmoothing()
{
    return Record(plat::GdipSetSmoothingMode(m_Graphics.Get(), plat::SmoothingModeHighQuality));
}

int rg_GPTuXingLei::Clear(plat::ARGB color)
{
    return Record(plat::GdipGraphicsClear(m_Graphics.Get(), color));
}

int rg_GPTuXingLei::FillEllipse(const rg_GPHuaShuaLei& brush, float x, float y, float width, float height)
{
    return Record(plat::GdipFillEllipse(m_Graphics.Get(), brush.GetHandle(), x, y, width, height));
}

int rg_GPTuXingLei::DrawEllipse(const rg_GPHuaBiLei& pen, float x, float y, float width, float height)
{
    return Record(plat::GdipDrawEllipse(m_Graphics.Get(), pen.GetHandle(), x, y, width, height));
}

int rg_GPTuXingLei::DrawArc(const rg_GPHuaBiLei& pen, float x, float y, float width, float height, float startAngle,
                            float sweepAngle)
{
    return Record(
        plat::GdipDrawArc(m_Graphics.Get(), pen.GetHandle(), x, y, width, height, startAngle, sweepAngle));
}

int rg_GPTuXingLei::FillPath(const rg_GPHuaShuaLei& brush, const rg_GPLuJingLei& path)
{
    return Record(plat::GdipFillPath(m_Graphics.Get(), brush.GetHandle(), path.GetHandle()));
}

int rg_GPTuXingLei::DrawPath(const rg_GPHuaBiLei& pen, const rg_GPLuJingLei& path)
{
    return Record(plat::GdipDrawPath(m_Graphics.Get(), pen.GetHandle(), path.GetHandle()));
}

int rg_GPTuXingLei::DrawString(const CWString& text, const rg_GPZiTiLei& font, const rg_JuXingF& layout,
                               const rg_GPHuaShuaLei& brush)
{
    const plat::RectF box = layout.ToRectF();
    return Record(
        plat::GdipDrawString(m_Graphics.Get(), text.View(), font.GetHandle(), &box, nullptr, brush.GetHandle()));
}

int rg_GPTuXingLei::MeasureString(const CWString& text, const rg_GPZiTiLei& font, const rg_JuXingF& layout,
                                  rg_JuXingF& bounds)
{
    const plat::RectF box = layout.ToRectF();
    plat::RectF measured = {};
    const int result = Record(plat::GdipMeasureString(m_Graphics.Get(), text.View(), font.GetHandle(), &box, nullptr,
                                                      &measured, nullptr, nullptr));
    if (result)
        bounds.FromRectF(measured);
    return result;
}

bool rg_GPTuXingLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPTuXingLei&>(other).GetHandle() == GetHandle();
}

void rg_GPTuXingLei::ToText(CWString& out) const
{
    out.Format(u"GP图形类: %p ,最后状态: %d", static_cast<const void*>(GetHandle()), m_LastStatus);
}

}  // namespace rg_pelmar_gdiplus
