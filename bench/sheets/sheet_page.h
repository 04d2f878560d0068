// A page of real components for the contact sheets: a white container on an offscreen form, on
// which a sheet lays out labelled components and which is then copied as it shows.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/container.h"
#include "base/edit_box.h"
#include "base/win_form.h"
#include "bench/sheets/sheet_canvas.h"
#include "bench/sheets/sheet_session.h"

// What a sheet makes on the page; destroyed before the page.
using PageParts = std::vector<std::unique_ptr<CTesWinControl>>;

// A label of the sheet's small ink text at (left, top) of the page, `width` × `height`.
inline void AddPageLabel(rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi& page, PageParts& parts, int left, int top,
                         int width, int height, std::u16string_view text)
{
    auto caption = std::make_unique<rg_tessur_MFCJieMian_base::rg_label>();
    caption->SetText(text);
    caption->SetFont(u"微软雅黑, 10, 0, 0, 0, 0, 0");
    caption->SetBackColor(SheetCanvas::kPaper);
    caption->SetTextColor(SheetCanvas::kInk);
    caption->CreateIn(page, left, top, width, height);
    parts.push_back(std::move(caption));
}

// Makes a form holding a page `width` × `tallest`, lets `compose` lay the page out (it returns
// the height it used, 0 on failure) and writes the used part of the page, as it shows, to `path`
// as PNG. False, after saying so on stderr, when nothing was written.
inline bool RenderPageSheet(const std::string& path, int width, int tallest, std::u16string_view formTitle,
                            const std::function<int(rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi&, PageParts&)>& compose)
{
    bool written = false;
    {
        CTesWinForm form;
        form.SetText(formTitle);
        rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi page;
        page.SetBackColor(SheetCanvas::kPaper);
        PageParts parts;
        if (form.Create(nullptr, 0, 0, width + 40, tallest + 60) && page.CreateIn(form, 0, 0, width, tallest)) {
            PumpSheetMessages();
            const int height = compose(page, parts);
            PumpSheetMessages();
            if (height > 0) {
                SheetCanvas picture(width, height);
                written = picture.Grab(page.GetWindow(), 0, 0, width, height) && picture.SavePng(path);
            }
            std::printf("%s: %d x %d\n", path.c_str(), width, height);
        }
        parts.clear();
    }
    PumpSheetMessages();
    if (!written)
        std::fprintf(stderr, "control_sheet: cannot write %s\n", path.c_str());
    return written;
}
