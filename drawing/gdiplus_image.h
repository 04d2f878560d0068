// GDI+ images and bitmaps of the package: loaded from files or bytes, made blank, saved as BMP
// bytes.
#pragma once

#include <cstdint>

#include "base/mem.h"
#include "base/object.h"
#include "base/wstring.h"
#include "drawing/gdiplus_owned.h"
#include "drawing/gdiplus_streams.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_codecs.h"

namespace rg_pelmar_gdiplus {

// An image and the stream it was loaded from (kept for the image's life, as GDI+ may read
// from it), with the status of the last call. Copies hold clones of the image and share the
// stream; equal images are the same native image.
class rg_GPTuXiangLei : public CTesObject {
    TES_CLASS(rg_GPTuXiangLei, CTesObject, "rg_pelmar_gdiplus::rg_GPTuXiangLei")

    // Deletes the image, releases the stream; status 0.
    virtual void Dispose();
    // Replace the image by one read from a file or from a copy of the bytes; 1 on success.
    // `icm` asks for colour management.
    virtual int LoadFromFile(const CWString& path, int icm);
    virtual int LoadFromBytes(const CTesMem& bytes, int icm);

    // The image as a BMP file image in `out`, which should be empty (the encoder writes over
    // its start). 1 when the last status is 0 afterwards: an earlier failure recorded on this
    // object makes it 0 even when this save worked.
    int SaveToBytes(CTesMem& out, const plat::EncoderParameters* parameters);

    // Base words, a clone of the other's image and a reference to its stream.
    void CopyFrom(const rg_GPTuXiangLei& other) { *this = other; }

    // Same class, base words and native image.
    bool Equals(const CTesObject& other) const override;
    // "GP图像类: <handle> ,最后状态: <status>"
    void ToText(CWString& out) const override;

    plat::GpImage* GetHandle() const { return m_Image.object.Get(); }
    int32_t GetLastStatus() const { return m_Image.lastStatus; }

protected:
    // Dispose, then keep the caller's stream over a copy of the bytes; null when it could not
    // be made.
    plat::IStream* TakeStreamOf(const CTesMem& bytes);

    GpCloned<plat::GpImage, plat::GdipDisposeImage, plat::GdipCloneImage> m_Image;
    StreamReference m_Stream;
};

// A bitmap: an image made through the bitmap calls, or blank at a size.
class rg_GPWeiTuLei : public rg_GPTuXiangLei {
    TES_CLASS(rg_GPWeiTuLei, rg_GPTuXiangLei, "rg_pelmar_gdiplus::rg_GPWeiTuLei")

    int LoadFromFile(const CWString& path, int icm) override;
    int LoadFromBytes(const CTesMem& bytes, int icm) override;
    // A blank 32-bit bitmap with alpha (transparent); 1 on success.
    int CreateFromSize(int32_t width, int32_t height);
};

}  // namespace rg_pelmar_gdiplus
