// rg_KorvelBingXingTuLei, the pie chart: shares as a ring of coloured arcs with a legend, a title
// row, the slice under the mouse highlighted with a tooltip, and a short animation on a thread of
// its own that highlights each slice in turn whenever new data is drawn.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "base/container.h"
#include "base/mem.h"
#include "base/painter.h"
#include "base/text_array.h"
#include "base/value_arrays.h"
#include "base/wstring.h"
#include "drawing/coordinate_pair.h"
#include "drawing/gdiplus_graphics.h"

namespace rg_Korvel_MingLingJi {

using rg_tessur_MFCJieMian_base::rg_painter;

// The data one picture is drawn from.
struct PieData {
    CWString Title;
    rg_tessur_base::rg_WenBenShuZuLei Legend;
    rg_tessur_base::rg_ZhengShuShuZuLei Values;
};

// Every picture is drawn with GDI+ into an off-screen bitmap, encoded as BMP bytes and shown on
// the chart panel. The animation thread draws only into that bitmap and the panel's picture,
// each under its lock, and asks the UI thread to repaint; it never touches a window. Stopping
// it (destroying the window or the chart) wakes and joins it first.
class rg_KorvelBingXingTuLei : public rg_tessur_MFCJieMian_base::rg_ZuJianBuJuQi {
    TES_CLASS(rg_KorvelBingXingTuLei, rg_ZuJianBuJuQi, "rg_Korvel_MingLingJi::rg_KorvelBingXingTuLei")

    static constexpr intptr_t kChartPanelId = 101;
    static constexpr intptr_t kSparePanelId = 102;
    // Ring placement: at the left edge, centred, at the right edge.
    static constexpr int32_t kRingLeft = 0;
    static constexpr int32_t kRingCentred = 1;
    static constexpr int32_t kRingRight = 2;
    // The animation's step.
    static constexpr int kStepMilliseconds = 50;

    rg_KorvelBingXingTuLei();
    // A copy takes the container's settings and CopyFrom's, and has no window, drawing objects
    // or animation. Assignment takes the same and keeps the chart's own windows.
    rg_KorvelBingXingTuLei(const rg_KorvelBingXingTuLei& other);
    rg_KorvelBingXingTuLei& operator=(const rg_KorvelBingXingTuLei& other);
    ~rg_KorvelBingXingTuLei() override;

    // The panels' settings and the other's data and layout mode. A chart without a window also
    // takes the highlighted slice, hover point and kept picture; one with windows keeps its own
    // and draws the data it took through MeasureOwnWindows.
    void CopyFrom(const rg_KorvelBingXingTuLei& other);
    // The container's settings, then CopyFrom from a pie chart.
    void TakeSettings(const CTesWinControl& other) override;

    // Stream form: highlighted slice, legend, values, title, layout mode, hover point, busy flag,
    // kept picture (a byte set) and a reserved 64-bit word; the window parts write nothing. A
    // loaded busy flag is read and ignored: no animation runs for it. A legend shorter than the
    // values is refused like a short form (-3), and the chart is then unchanged.
    bool Load(InStream& stream) override;
    bool Save(OutStream& stream) const override;

    // Draws shares. `slice` -1 lets the point choose the highlighted slice (a point that is an
    // empty object stands for no mouse position), 0 or more highlights that slice. The legend is
    // completed first: each value without a text of its own gets the value in decimal (all of
    // them for an empty legend). Slice -1 with no point shows new data:
    // drawn at once, stored, and animated. While the animation runs nothing is drawn; new data
    // given then is stored and drawn when the animation ends. `mode` is unused (callers pass 4);
    // `fromThread` non-zero is the animation's own and is refused from anybody else. Without a
    // window new data is only stored; the window draws it when it is made.
    void Draw(const CWString& title, rg_tessur_base::rg_WenBenShuZuLei& legend,
              const rg_tessur_base::rg_ZhengShuShuZuLei& values, rg_KorvelZuoBiao& point, int32_t slice,
              int32_t mode = 4, int32_t fromThread = 0);
    // The stored data again with the mouse at (x, y); nothing without stored values.
    void RedrawAt(int32_t x, int32_t y);

    // True from the start of an animation until its thread has finished.
    bool IsAnimating() const { return m_Busy.load(std::memory_order_acquire); }
    // The slice highlighted in the picture on screen: -1 none, -2 none drawn yet.
    int32_t GetHoveredSlice() const { return m_LastHovered; }
    const PieData& GetData() const { return m_Data; }

    int32_t DefaultWidth() const override;
    int32_t DefaultHeight() const override;
    void CreateChildren() override;
    void BindEvents() override;
    // The panels over the client area and the off-screen picture made for its size; then the
    // stored data drawn (and animated) as new, or, without data, the panel cleared. While an
    // animation runs the stored data is drawn when it ends. The window's size changes and an
    // assignment onto a chart with windows run it.
    void MeasureOwnWindows() override;

    // kRingLeft, kRingCentred (the default) or kRingRight; another value counts as centred.
    int32_t LayoutMode = kRingCentred;

    rg_painter ChartPanel;
    rg_painter SparePanel;  // hidden; nothing is drawn on it

protected:
    bool HandleWindowMessage(TesWindowMessage& message, LifeMark& mark) override;

private:
    struct Geometry;

    int32_t OnCreated(CTesObject* source);
    int32_t OnSizeChanged(CTesObject* source);
    int32_t OnMouseMove(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnPanelMouseMove(CTesObject* source, int32_t x, int32_t y, int32_t keys);
    int32_t OnPanelFilesDropped(CTesObject* source, const rg_tessur_base::rg_WenBenShuZuLei& paths);

    // The GDI+ objects made again for the client size.
    void CreateOffscreenBitmap();
    Geometry LayoutFor(int32_t width, int32_t height) const;
    // The slice the point is over (a legend box or the ring), -1 for none.
    int32_t SliceAt(const PieData& data, const Geometry& geometry, int32_t x, int32_t y) const;

    // Drawing into the off-screen bitmap; the caller holds m_DrawLock.
    void DrawWholePicture(const PieData& data, int32_t highlighted);
    void DrawTooltip(const PieData& data, int32_t slice, int32_t x, int32_t y);
    void RestoreKeptFrame();
    // The off-screen picture onto the chart panel, kept as the base of tooltips when `keep`.
    void PresentFrame(bool keep);

    // The animation: started on the UI thread with its own copy of the data, stopped and joined
    // on the UI thread; the thread ends by posting the end message to the chart's window.
    void StartAnimation();
    void RunAnimation();
    void StopAnimation();
    // Sleeps one step; false when the animation is to stop.
    bool WaitStep();
    void OnAnimationEnded();
    // Draws the stored data as new (animated), or blanks the panel when there is none.
    void ShowStoredData();

    PieData m_Data;            // the stored data (UI thread)
    PieData m_AnimationData;   // the animation thread's copy
    std::atomic<int32_t> m_LastHovered{-2};  // the animation writes it too
    rg_KorvelZuoBiao m_HoverPoint;
    bool m_RedrawWhenIdle = false;  // data or size changed during the animation
    CTesMem m_KeptFrame{64};

    // The off-screen picture and what draws it, guarded by m_DrawLock.
    mutable std::mutex m_DrawLock;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    rg_pelmar_gdiplus::rg_GPTuXingLei m_Graphics;
    rg_pelmar_gdiplus::rg_GPWeiTuLei m_Bitmap;
    rg_pelmar_gdiplus::rg_GPChunSeHuaShuaLei m_SliceBrush;
    rg_pelmar_gdiplus::rg_GPChunSeHuaShuaLei m_BlackBrush;
    rg_pelmar_gdiplus::rg_GPChunSeHuaShuaLei m_GreyBrush;
    rg_pelmar_gdiplus::rg_GPChunSeHuaShuaLei m_WhiteBrush;
    rg_pelmar_gdiplus::rg_GPHuaBiLei m_BorderPen;
    rg_pelmar_gdiplus::rg_GPHuaBiLei m_TooltipPen;

    std::thread m_Animation;
    std::atomic<bool> m_Busy{false};
    plat::HWND m_AnimationWindow = nullptr;  // where the end message goes
    std::mutex m_StopLock;
    std::condition_variable m_StopWake;
    bool m_Stop = false;
};

}  // namespace rg_Korvel_MingLingJi
