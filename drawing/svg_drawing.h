// The SVG drawing class rg_SVGHuiZhiLei: parses an SVG document from a file or from bytes (handed
// over through a temporary file) and renders it.
#pragma once

#include <cstdint>
#include <memory>

#include "base/mem.h"
#include "base/object.h"
#include "base/wstring.h"
#include "platform/svg/rgba_bitmap.h"

namespace plat {
class SvgDocument;
}

namespace rg_tessur_Dorsett_SVGHuiZhiKu {

// A copy takes the base words and the temporary file path but never the document: a clone has
// none, and an object assigned to keeps its own. Reset empties the path and keeps the document
// and the file. Destroying the object deletes the file its path names.
class rg_SVGHuiZhiLei : public CTesObject {
    TES_CLASS(rg_SVGHuiZhiLei, CTesObject, "rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGHuiZhiLei")

    rg_SVGHuiZhiLei();
    rg_SVGHuiZhiLei(const rg_SVGHuiZhiLei& other);
    rg_SVGHuiZhiLei& operator=(const rg_SVGHuiZhiLei& other);
    ~rg_SVGHuiZhiLei() override;

    // Parses the file; the result replaces the document (a failed parse leaves none). 1 when a
    // document is loaded, else 0.
    int32_t LoadSvgFile(const CWString& path);
    // The same for SVG bytes: they are written to a new temporary file (the previous one is
    // deleted first), which stays until the next load from bytes or the object's end.
    int32_t LoadSvgBytes(const CTesMem& bytes);

    bool HasDocument() const { return m_Document != nullptr; }
    const CWString& GetTemporaryPath() const { return m_TemporaryPath; }

    // The document over width × height pixels on the background (0xRRGGBBAA), as straight RGBA;
    // a null bitmap without a document or for a size that cannot be rendered.
    plat::RgbaBitmap Render(int32_t width, int32_t height, uint32_t background) const;

    // Same class and base words, the same temporary path.
    bool Equals(const CTesObject& other) const override;
    // Stream form: the temporary path as a text.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

private:
    std::unique_ptr<plat::SvgDocument> m_Document;
    CWString m_TemporaryPath;
};

}  // namespace rg_tessur_Dorsett_SVGHuiZhiKu
