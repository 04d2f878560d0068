/*
 * Implements the float rectangle's conversion, comparison and text, the encoder parameter set's
 * block access and text, and the GUID formatter.
 */
#include "drawing/gdiplus_values.h"

#include <cstddef>
#include <cstring>

namespace rg_pelmar_gdiplus {

void rg_JuXingF::FromRectF(const plat::RectF& rect)
{
    Left = rect.X;
    Top = rect.Y;
    Width = rect.Width;
    Height = rect.Height;
}

bool rg_JuXingF::Equals(const CTesObject& other) const
{
    if (!CTesObject::Equals(other))
        return false;
    const auto& rect = static_cast<const rg_JuXingF&>(other);
    return Left == rect.Left && Top == rect.Top && Width == rect.Width && Height == rect.Height;
}

void rg_JuXingF::ToText(CWString& out) const
{
    out.Format(u"左边=%f 顶边=%f 宽度=%f 高度=%f", Left, Top, Width, Height);
}

rg_GPBianMaQiCanShuJi& rg_GPBianMaQiCanShuJi::operator=(const rg_GPBianMaQiCanShuJi& other)
{
    // Only the flags and tag are taken; the block and value buffers keep their own contents.
    SetFlags(other.GetFlags());
    SetTag(other.GetTag());
    return *this;
}

const plat::EncoderParameters* rg_GPBianMaQiCanShuJi::GetBlock() const
{
    // An empty block gives null, so a set with nothing in it can be handed to a save as null.
    return m_Block.IsEmpty() ? nullptr : reinterpret_cast<const plat::EncoderParameters*>(m_Block.GetData());
}

void rg_GPBianMaQiCanShuJi::ReleaseContents()
{
    m_Block.Clear();
    m_Values.clear();
}

void rg_GPBianMaQiCanShuJi::ToText(CWString& out) const
{
    out = CWString();
    const int64_t size = m_Block.GetSize();
    // A block shorter than the four-byte count gives empty text.
    if (size < static_cast<int64_t>(sizeof(uint32_t)))
        return;
    uint32_t count = 0;
    // Copied out with memcpy, so no aligned read of the raw bytes is needed.
    std::memcpy(&count, m_Block.GetData(), sizeof count);
    out.Format(u"参数数量=%d\r\n", count);
    const size_t first = offsetof(plat::EncoderParameters, Parameter);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = first + i * sizeof(plat::EncoderParameter);
        // Stops at the first record that would run past the block. With a count of 3 but room for
        // only two records after the count, two lines are written.
        if (static_cast<int64_t>(at + sizeof(plat::EncoderParameter)) > size)
            break;
        plat::EncoderParameter parameter;
        std::memcpy(&parameter, m_Block.GetData() + at, sizeof parameter);
        out.Append(u"{");
        out.Append(CWString::Formatted(u"Guid=%s,类型=%d, 值成员数=%d", GuidText(parameter.Guid), parameter.Type,
                                       parameter.NumberOfValues));
        out.Append(u"}\r\n");
    }
}

CWString GuidText(const plat::GUID& guid)
{
    // Data4's eight bytes are printed one by one: the first two before the last hyphen and the
    // other six after it.
    return CWString::Formatted(u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                               guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                               guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

}  // namespace rg_pelmar_gdiplus
