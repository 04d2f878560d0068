// Renders editbox.png of bench/control_sheet: the super edit box as the input box uses it (white
// and editable, then read-only on grey), each with Chinese and ASCII text, part of it selected,
// and the right-click menu that a click on the selection opens, where it opens.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/win_form.h"
#include "bench/sheets/control_sheets.h"
#include "drawing/dpi_scale.h"
#include "drawing/super_edit_box.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/system_colors.h"
#include "platform/svg/image_writer.h"
#include "platform/system/clipboard.h"
#include "platform/window/input.h"
#include "platform/window/menus.h"
#include "platform/window/message_loop.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

namespace {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_KorvelMingLingJi_ChangYongJiChengLei::rg_KorvelChaoJiBianJiKuang1;

constexpr plat::COLORREF kInk = 0x483A2E;
constexpr plat::COLORREF kPaper = 0xFFFFFF;

// A white picture to draw on, written out as a PNG.
class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height)
    {
        dc_ = plat::CreateCompatibleDC(nullptr);
        bitmap_ = plat::CreateCompatibleBitmap(dc_, width, height);
        original_ = plat::SelectObject(dc_, bitmap_);
        plat::HBRUSH paper = plat::CreateSolidBrush(kPaper);
        plat::FillRect(dc_, plat::RECT{0, 0, width, height}, paper);
        plat::DeleteObject(paper);
        plat::LOGFONT face;
        face.height = -ScaleForDpi(13);
        face.faceName = u"微软雅黑";
        font_ = plat::CreateFontIndirect(face);
        originalFont_ = plat::SelectObject(dc_, font_);
        plat::SetBkMode(dc_, plat::TRANSPARENT);
        plat::SetTextColor(dc_, kInk);
    }
    ~Picture()
    {
        plat::SelectObject(dc_, originalFont_);
        plat::SelectObject(dc_, original_);
        plat::DeleteObject(font_);
        plat::DeleteDC(dc_);
        plat::DeleteObject(bitmap_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    plat::HDC dc() const { return dc_; }
    void Text(int x, int y, std::u16string_view text) { plat::TextOut(dc_, x, y, text); }

    void Fill(plat::RECT area, plat::COLORREF color)
    {
        plat::HBRUSH brush = plat::CreateSolidBrush(color);
        plat::FillRect(dc_, area, brush);
        plat::DeleteObject(brush);
    }

    // Writes the top `rows` rows of the picture.
    bool WritePng(const std::string& path, int rows) const
    {
        plat::BITMAPINFOHEADER info;
        info.biWidth = width_;
        info.biHeight = -height_;
        info.biBitCount = 32;
        std::vector<uint8_t> bgrx(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
        if (plat::GetDIBits(dc_, bitmap_, 0, static_cast<plat::UINT>(height_), bgrx.data(), &info,
                            plat::DIB_RGB_COLORS) != height_)
            return false;
        rows = std::clamp(rows, 1, height_);
        plat::RgbaBitmap rgba{width_, rows, std::vector<uint8_t>(static_cast<size_t>(width_) * rows * 4)};
        for (size_t i = 0; i < rgba.pixels.size(); i += 4) {
            rgba.pixels[i] = bgrx[i + 2];
            rgba.pixels[i + 1] = bgrx[i + 1];
            rgba.pixels[i + 2] = bgrx[i];
            rgba.pixels[i + 3] = 0xFF;
        }
        return plat::WriteImageFile(std::u16string(path.begin(), path.end()), 0, rgba);
    }

private:
    int width_;
    int height_;
    plat::HDC dc_;
    plat::HBITMAP bitmap_;
    plat::HBITMAP original_;
    plat::HFONT font_;
    plat::HFONT originalFont_;
};

struct BoxScene {
    const char16_t* label;
    const char16_t* text;
    int32_t selectionStart;
    int32_t selectionEnd;
    bool readOnly;
    plat::COLORREF back;
    int clickX;  // where the right click lands, in design pixels of the box's client area
    int clickY;
};

constexpr BoxScene kScenes[] = {
    {u"输入模式 (editable, white): text selected, right-click menu open",
     u"GET /index.html HTTP/1.1 200 5120\r\n日志分析：访问来源统计与蜘蛛识别\r\n"
     u"第三行 mixed 中英文 text wraps when the line grows longer than the box is wide.",
     39, 45, false, 0xFFFFFF, 150, 30},
    {u"信息模式 (read-only, #ECECEC): copy and select all only",
     u"只读文本可以选择和复制，不能修改。\r\nRead-only text: 127.0.0.1 - - [12/Dec/2026:20:00:00 +0800]",
     0, 4, true, 0xECECEC, 40, 12},
};

// Draws one box with its menu open at (left, top) of the picture; returns the height used.
int DrawScene(Picture& picture, CTesWinForm& form, const BoxScene& scene, int left, int top)
{
    picture.Text(left - ScaleForDpi(8), top, scene.label);
    const int boxTop = top + ScaleForDpi(32);
    rg_KorvelChaoJiBianJiKuang1 box;
    box.SetMultiLine(true);
    box.SetKeepSelection(true);
    box.SetReadOnly(scene.readOnly);
    box.SetBackColor(scene.back);
    box.SetText(scene.text);
    if (!box.CreateIn(form, ScaleForDpi(10), ScaleForDpi(10), ScaleForDpi(380), ScaleForDpi(110)))
        return 0;
    box.SetSelection(scene.selectionStart, scene.selectionEnd);
    plat::ProcessPendingMessages();
    plat::HWND window = box.GetWindow();
    plat::RECT frame;
    plat::GetWindowRect(window, &frame);

    int bottom = boxTop + frame.Height();
    // The box sits on a form, whose face shows around it.
    const int margin = ScaleForDpi(8);
    picture.Fill(plat::RECT{left - margin, boxTop - margin, left + frame.Width() + margin, bottom + margin},
                 plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::SetPopupMenuHookForTesting([&](plat::ShownPopupMenu& menu) {
        // The box as it shows while its menu is open (focused, the selection highlighted), then
        // the menu where it opened, over it.
        plat::HDC boxPicture = plat::CreateCompatibleDC(nullptr);
        plat::HBITMAP boxBitmap = plat::CreateCompatibleBitmap(boxPicture, frame.Width(), frame.Height());
        plat::HBITMAP previous = plat::SelectObject(boxPicture, boxBitmap);
        plat::PrintWindow(window, boxPicture);
        plat::BitBlt(picture.dc(), left, boxTop, frame.Width(), frame.Height(), boxPicture, 0, 0, plat::SRCCOPY);
        plat::SelectObject(boxPicture, previous);
        plat::DeleteObject(boxBitmap);
        plat::DeleteDC(boxPicture);
        const plat::POINT at = menu.Position();
        plat::SIZE size;
        menu.Print(picture.dc(), left + at.x - frame.left, boxTop + at.y - frame.top, &size);
        bottom = std::max(bottom, boxTop + at.y - frame.top + size.cy);
    });
    // A right click as the desktop delivers it: the pointer moves there, then the button goes
    // down and up on the box.
    plat::POINT click{ScaleForDpi(scene.clickX), ScaleForDpi(scene.clickY)};
    const plat::LPARAM where = plat::MAKELPARAM(click.x, click.y);
    plat::ClientToScreen(window, &click);
    plat::SetCursorPos(click.x, click.y);
    plat::SendMessage(window, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, where);
    plat::SendMessage(window, plat::WM_RBUTTONUP, 0, where);
    plat::SetPopupMenuHookForTesting(nullptr);
    return bottom - top;
}

}  // namespace

bool RenderEditBoxSheet(const std::string& folder)
{
    const int width = ScaleForDpi(440);
    const int height = ScaleForDpi(600);
    CTesWinForm form;
    form.SetBorderStyle(0);
    if (!form.Create(nullptr, 0, 0, width, height)) {
        std::fprintf(stderr, "control_sheet: no window for the edit boxes\n");
        return false;
    }
    plat::ProcessPendingMessages();
    // Something to paste, so that the menu of the editable box offers it.
    plat::SetClipboardText(u"粘贴的文本");

    Picture picture(width, height);
    int top = ScaleForDpi(16);
    for (const BoxScene& scene : kScenes) {
        top += DrawScene(picture, form, scene, ScaleForDpi(24), top) + ScaleForDpi(24);
        plat::ProcessPendingMessages();
    }
    const std::string path = folder + "editbox.png";
    if (!picture.WritePng(path, top)) {
        std::fprintf(stderr, "control_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
