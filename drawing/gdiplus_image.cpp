#include "drawing/gdiplus_image.h"

namespace rg_pelmar_gdiplus {

rg_GPTuXiangLei::rg_GPTuXiangLei(const rg_GPTuXiangLei& other) : CTesObject(other)
{
    CopyFrom(other);
}

rg_GPTuXiangLei& rg_GPTuXiangLei::operator=(const rg_GPTuXiangLei& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void rg_GPTuXiangLei::Dispose()
{
    m_Image.Reset();
    m_Stream.Reset();
    m_LastStatus = plat::Ok;
}

int rg_GPTuXiangLei::LoadFromFile(const CWString& path, int icm)
{
    Dispose();
    auto load = icm ? plat::GdipLoadImageFromFileICM : plat::GdipLoadImageFromFile;
    return RecordResult(m_LastStatus, load(path.View(), m_Image.Replace()));
}

plat::IStream* rg_GPTuXiangLei::TakeStreamOf(const CTesMem& bytes)
{
    Dispose();
    m_Stream = StreamReference(CreateStreamOnBytes(bytes));
    return m_Stream.Get();
}

int rg_GPTuXiangLei::LoadFromBytes(const CTesMem& bytes, int icm)
{
    plat::IStream* stream = TakeStreamOf(bytes);
    auto load = icm ? plat::GdipLoadImageFromStreamICM : plat::GdipLoadImageFromStream;
    return RecordResult(m_LastStatus, load(stream, m_Image.Replace()));
}

int rg_GPTuXiangLei::SaveToBytes(CTesMem& out, const plat::EncoderParameters* parameters)
{
    const plat::CLSID encoder = FindBmpEncoder();
    StreamReference stream(CreateStreamOnBytes(out));
    RecordFailure(m_LastStatus, plat::GdipSaveImageToStream(m_Image.Get(), stream.Get(), &encoder, parameters));
    uint64_t size = 0;
    if (stream.Get() && plat::IStream_Size(stream.Get(), &size) == plat::S_OK && plat::IStream_Reset(stream.Get()) == plat::S_OK) {
        uint8_t* data = out.SetSize(static_cast<int64_t>(size));
        if (size > 0 && plat::IStream_Read(stream.Get(), data, static_cast<uint32_t>(size)) != plat::S_OK)
            out.Clear();
    }
    return m_LastStatus == plat::Ok ? 1 : 0;
}

void rg_GPTuXiangLei::CopyFrom(const rg_GPTuXiangLei& other)
{
    if (this == &other)
        return;
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    CopyNative(m_Image, m_LastStatus, other.m_Image.Get(), plat::GdipCloneImage);
    m_Stream = other.m_Stream;
}

bool rg_GPTuXiangLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPTuXiangLei&>(other).GetHandle() == GetHandle();
}

void rg_GPTuXiangLei::ToText(CWString& out) const
{
    out.Format(u"GP图像类: %p ,最后状态: %d", static_cast<const void*>(GetHandle()), m_LastStatus);
}

int rg_GPWeiTuLei::LoadFromFile(const CWString& path, int icm)
{
    Dispose();
    auto load = icm ? plat::GdipCreateBitmapFromFileICM : plat::GdipCreateBitmapFromFile;
    return RecordResult(m_LastStatus, load(path.View(), m_Image.Replace()));
}

int rg_GPWeiTuLei::LoadFromBytes(const CTesMem& bytes, int icm)
{
    plat::IStream* stream = TakeStreamOf(bytes);
    auto load = icm ? plat::GdipCreateBitmapFromStreamICM : plat::GdipCreateBitmapFromStream;
    return RecordResult(m_LastStatus, load(stream, m_Image.Replace()));
}

int rg_GPWeiTuLei::CreateFromSize(int32_t width, int32_t height)
{
    Dispose();
    return RecordResult(m_LastStatus, plat::GdipCreateBitmapFromScan0(width, height, 0, plat::PixelFormat32bppARGB,
                                                                       nullptr, m_Image.Replace()));
}

}  // namespace rg_pelmar_gdiplus
