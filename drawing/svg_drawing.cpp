/*
 * Loads an SVG document from a file or from bytes and renders it to an RGBA bitmap. Bytes are
 * first written to a new temporary file whose path the object keeps. That file is deleted when a
 * later byte load replaces it and when the object is destroyed. The parsed document lives only in
 * the object that loaded it, while copying, equality and the stream form deal only with the
 * temporary path.
 */
#include "drawing/svg_drawing.h"

#include <filesystem>

#include "base/convert.h"
#include "base/stream.h"
#include "platform/svg/svg_document.h"
#include "platform/system/temporary_file.h"

namespace rg_tessur_Dorsett_SVGHuiZhiKu {

namespace {

void DeleteFileIfPresent(const CWString& path)
{
    // An empty path means no temporary file has been made.
    if (path.IsEmpty())
        return;
    // The error_code overload reports failure instead of throwing, so a file that is already gone
    // cannot stop a destructor or a reload.
    std::error_code error;
    std::filesystem::remove(TextToNativePath(path), error);
}

}  // namespace

rg_SVGHuiZhiLei::rg_SVGHuiZhiLei() = default;

rg_SVGHuiZhiLei::rg_SVGHuiZhiLei(const rg_SVGHuiZhiLei& other) : CTesObject(other), m_TemporaryPath(other.m_TemporaryPath)
{
}

rg_SVGHuiZhiLei& rg_SVGHuiZhiLei::operator=(const rg_SVGHuiZhiLei& other)
{
    CTesObject::operator=(other);
    m_TemporaryPath = other.m_TemporaryPath;
    return *this;
}

rg_SVGHuiZhiLei::~rg_SVGHuiZhiLei()
{
    DeleteFileIfPresent(m_TemporaryPath);
}

int32_t rg_SVGHuiZhiLei::LoadSvgFile(const CWString& path)
{
    m_Document = plat::SvgDocument::LoadFromFile(path.View());
    return m_Document ? 1 : 0;
}

int32_t rg_SVGHuiZhiLei::LoadSvgBytes(const CTesMem& bytes)
{
    // The old temporary file goes before a new name is taken, so at most one file per object is
    // left behind.
    DeleteFileIfPresent(m_TemporaryPath);
    m_TemporaryPath = CWString(plat::GetTempFileName());
    // When no name can be had or the write fails, the document is reset, so a failed byte load
    // never leaves the earlier document in place.
    if (m_TemporaryPath.IsEmpty() || !bytes.SaveFile(m_TemporaryPath)) {
        m_Document.reset();
        return 0;
    }
    return LoadSvgFile(m_TemporaryPath);
}

plat::RgbaBitmap rg_SVGHuiZhiLei::Render(int32_t width, int32_t height, uint32_t background) const
{
    // Without a document the result is a default-constructed bitmap.
    if (!m_Document)
        return {};
    return m_Document->RenderToBitmap(width, height, background);
}

bool rg_SVGHuiZhiLei::Equals(const CTesObject& other) const
{
    // The cast relies on CTesObject::Equals, evaluated first by &&, having already rejected
    // objects of another class.
    return CTesObject::Equals(other) &&
           m_TemporaryPath.View() == static_cast<const rg_SVGHuiZhiLei&>(other).m_TemporaryPath.View();
}

bool rg_SVGHuiZhiLei::Load(InStream& stream)
{
    m_TemporaryPath.Load(stream);
    return stream.IsGood();
}

bool rg_SVGHuiZhiLei::Save(OutStream& stream) const
{
    m_TemporaryPath.Save(stream);
    return stream.IsGood();
}

}  // namespace rg_tessur_Dorsett_SVGHuiZhiKu
