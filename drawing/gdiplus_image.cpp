/*
 * Loads, copies and saves GDI+ images; bitmaps are a subclass that creates through the bitmap
 * calls. Loading from bytes goes through TakeStreamOf. It disposes the old image and keeps a
 * stream over a copy of the bytes in m_Stream before the image is made from it, so the stream
 * lives as long as the image. Loads set the last status through RecordResult, while saving records
 * only failures.
 */
#include "drawing/gdiplus_image.h"

namespace rg_pelmar_gdiplus {

void rg_GPTuXiangLei::Dispose()
{
    m_Image.object.Reset();
    m_Stream.Reset();
    // Set to Ok once the image is gone, so a load's failure is the only status the next call sees.
    m_Image.lastStatus = plat::Ok;
}

int rg_GPTuXiangLei::LoadFromFile(const CWString& path, int icm)
{
    Dispose();
    auto load = icm ? plat::GdipLoadImageFromFileICM : plat::GdipLoadImageFromFile;
    return RecordResult(m_Image.lastStatus, load(path.View(), m_Image.object.Replace()));
}

plat::IStream* rg_GPTuXiangLei::TakeStreamOf(const CTesMem& bytes)
{
    Dispose();
    // The new stream arrives with one reference, which StreamReference takes over. Assigning
    // releases the previous stream.
    m_Stream = StreamReference(CreateStreamOnBytes(bytes));
    return m_Stream.Get();
}

int rg_GPTuXiangLei::LoadFromBytes(const CTesMem& bytes, int icm)
{
    // The stream, null or not, is passed on as it is, and the load's result is recorded either
    // way.
    plat::IStream* stream = TakeStreamOf(bytes);
    auto load = icm ? plat::GdipLoadImageFromStreamICM : plat::GdipLoadImageFromStream;
    return RecordResult(m_Image.lastStatus, load(stream, m_Image.object.Replace()));
}

int rg_GPTuXiangLei::SaveToBytes(CTesMem& out, const plat::EncoderParameters* parameters)
{
    const plat::CLSID encoder = FindBmpEncoder();
    // The stream starts as a copy of out, so the encoder writes from position 0 over those bytes.
    StreamReference stream(CreateStreamOnBytes(out));
    RecordFailure(m_Image.lastStatus, plat::GdipSaveImageToStream(GetHandle(), stream.Get(), &encoder, parameters));
    uint64_t size = 0;
    // After saving, the stream's size is taken and its position reset to 0, so the whole encoded
    // file can be read back into out, resized to exactly that size. A failed read leaves out
    // empty.
    if (stream.Get() && plat::IStream_Size(stream.Get(), &size) == plat::S_OK && plat::IStream_Reset(stream.Get()) == plat::S_OK) {
        uint8_t* data = out.SetSize(static_cast<int64_t>(size));
        if (size > 0 && plat::IStream_Read(stream.Get(), data, static_cast<uint32_t>(size)) != plat::S_OK)
            out.Clear();
    }
    return m_Image.lastStatus == plat::Ok ? 1 : 0;
}

bool rg_GPTuXiangLei::Equals(const CTesObject& other) const
{
    return CTesObject::Equals(other) && static_cast<const rg_GPTuXiangLei&>(other).GetHandle() == GetHandle();
}

void rg_GPTuXiangLei::ToText(CWString& out) const
{
    out.Format(u"GP图像类: %p ,最后状态: %d", static_cast<const void*>(GetHandle()), m_Image.lastStatus);
}

int rg_GPWeiTuLei::LoadFromFile(const CWString& path, int icm)
{
    Dispose();
    auto load = icm ? plat::GdipCreateBitmapFromFileICM : plat::GdipCreateBitmapFromFile;
    return RecordResult(m_Image.lastStatus, load(path.View(), m_Image.object.Replace()));
}

int rg_GPWeiTuLei::LoadFromBytes(const CTesMem& bytes, int icm)
{
    plat::IStream* stream = TakeStreamOf(bytes);
    auto load = icm ? plat::GdipCreateBitmapFromStreamICM : plat::GdipCreateBitmapFromStream;
    return RecordResult(m_Image.lastStatus, load(stream, m_Image.object.Replace()));
}

int rg_GPWeiTuLei::CreateFromSize(int32_t width, int32_t height)
{
    Dispose();
    // Stride 0 and a null scan buffer let GDI+ allocate the pixel memory itself.
    return RecordResult(m_Image.lastStatus, plat::GdipCreateBitmapFromScan0(width, height, 0, plat::PixelFormat32bppARGB,
                                                                       nullptr, m_Image.object.Replace()));
}

}  // namespace rg_pelmar_gdiplus
