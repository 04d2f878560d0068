// GDI+ image encoders (BMP and PNG) and saving an image into a stream.
#pragma once

#include <cstdint>

#include "platform/gdiplus/memory_stream.h"
#include "platform/gdiplus/types.h"

namespace plat {

// Format ids and encoder class ids.
inline constexpr GUID ImageFormatBMP{0xB96B3CAB, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatPNG{0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr CLSID BmpEncoderClsid{0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr CLSID PngEncoderClsid{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// One encoder; the texts are static and live as long as the process.
struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const char16_t* CodecName;
    const char16_t* FormatDescription;
    const char16_t* FilenameExtension;
    const char16_t* MimeType;
    uint32_t Flags;
    uint32_t Version;
};

// Encoder parameters as the encoders take them: a count, then that many parameters.
struct EncoderParameter {
    GUID Guid;
    uint32_t NumberOfValues;
    uint32_t Type;
    void* Value;
};
struct EncoderParameters {
    uint32_t Count;
    EncoderParameter Parameter[1];
};

// How many encoders there are and how many bytes GdipGetImageEncoders needs for them.
GpStatus GdipGetImageEncodersSize(uint32_t* count, uint32_t* size);
// Fills `encoders` (room for `size` bytes): InsufficientBuffer when count or size is short.
GpStatus GdipGetImageEncoders(uint32_t count, uint32_t size, ImageCodecInfo* encoders);

// Writes the image in the encoder's format at the stream's position. The BMP encoder writes a
// bottom-up BMP with a 40-byte info header: 32 bits per pixel (blue, green, red, alpha not
// premultiplied) for images with alpha or 32-bit colour, 24 bits otherwise. No encoder takes
// parameters: a non-empty parameter list is InvalidParameter, as is an unknown encoder.
GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* encoder,
                               const EncoderParameters* parameters);

}  // namespace plat
