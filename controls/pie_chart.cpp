#include "controls/pie_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>
#include <vector>

#include "base/app_instance.h"
#include "base/window_procedure.h"
#include "drawing/color_helpers.h"
#include "drawing/composite_defaults.h"
#include "drawing/dpi_scale.h"
#include "platform/gdi/objects.h"
#include "platform/window/application.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"

namespace rg_Korvel_MingLingJi {
namespace {

using rg_KorvelMingLingJi_ChuangKouZuJian::RoundScaled;
using rg_pelmar_gdiplus::rg_GPHuaBiLei;
using rg_pelmar_gdiplus::rg_GPLuJingLei;
using rg_pelmar_gdiplus::rg_GPZiTiJiLei;
using rg_pelmar_gdiplus::rg_GPZiTiLei;
using rg_pelmar_gdiplus::rg_JuXingF;
using rg_tessur_base::rg_WenBenShuZuLei;
using rg_tessur_base::rg_ZhengShuShuZuLei;

// Posted by the animation thread to the chart's window when it has finished.
constexpr plat::UINT kAnimationEndedMessage = 0x9FE0;

constexpr uint32_t kPalette[] = {0x5470C6, 0x91CC75, 0xFAC858, 0xEE6666, 0x73C0DE,
                                 0x3BA272, 0xFC8452, 0x9A60B4, 0xEA7CCC};
constexpr int64_t kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);
constexpr plat::ARGB kBackground = 0xFFFFFFFF;
// The ring of a chart whose values add up to nothing.
constexpr plat::ARGB kEmptyRing = 0xFFE6E6E6;
constexpr std::u16string_view kFontFamily = u"微软雅黑";
// The tooltip's text keeps this size at every UI scale; only its box's gaps scale.
constexpr float kTooltipFontSize = 20;

// The last point a tooltip was drawn for, shared by every chart (UI thread only).
rg_KorvelZuoBiao g_LastTooltipPoint;

int32_t S(int32_t pixels)
{
    return ScaleForDpi(pixels);
}

uint32_t PaletteRgb(int64_t slice)
{
    return kPalette[slice % kPaletteSize];
}

plat::ARGB Opaque(uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

// The palette entry of a slice as the ring and the legend draw it: mid lightness when highlighted.
plat::ARGB SliceColor(int64_t slice, bool highlighted)
{
    const uint32_t rgb = PaletteRgb(slice);
    const uint32_t colorref = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    const uint32_t shown = ColorWithMidLightness(colorref, highlighted ? 1 : 0);
    return Opaque(((shown & 0xFF) << 16) | (shown & 0xFF00) | ((shown >> 16) & 0xFF));
}

struct Box {
    int32_t x, y, width, height;
    bool Contains(int32_t px, int32_t py) const
    {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

Box LegendBox(int64_t row, bool highlighted)
{
    Box box{S(15), S(15) + S(27) * static_cast<int32_t>(row), S(29), S(20)};
    if (highlighted) {
        const int32_t grow = S(2);
        box = Box{box.x - grow, box.y - grow, box.width + 2 * grow, box.height + 2 * grow};
    }
    return box;
}

Box TitleBox(int32_t height)
{
    return Box{S(15), height - S(15) - S(20), S(29), S(20)};
}

// How many slice rows of the legend fit above the title row; the rest are left out, so that many
// small shares never push rows over the title or out of the window.
int64_t FittingLegendRows(int64_t slices, int32_t height)
{
    const int32_t limit = TitleBox(height).y - (S(27) - S(20));
    int64_t rows = 0;
    while (rows < slices && LegendBox(rows, false).y + S(20) <= limit)
        ++rows;
    return rows;
}

// Start and sweep of every slice in degrees, clockwise from 3 o'clock. Negative values count as
// none; values that add up to nothing give no sweep at all.
struct Sweeps {
    std::vector<double> start;
    std::vector<double> sweep;
    bool empty = true;
};

Sweeps SweepsOf(const rg_ZhengShuShuZuLei& values)
{
    Sweeps sweeps;
    const int64_t count = values.GetCount();
    int64_t total = 0;
    for (int64_t i = 0; i < count; ++i)
        total += std::max(values.Get(i), 0);
    sweeps.empty = total <= 0;
    double at = 0;
    for (int64_t i = 0; i < count; ++i) {
        const double sweep = sweeps.empty ? 0 : std::max(values.Get(i), 0) / static_cast<double>(total) * 360.0;
        sweeps.start.push_back(at);
        sweeps.sweep.push_back(sweep);
        at += sweep;
    }
    return sweeps;
}

// A legend text for every value: the rows the legend lacks (all of them when it is empty) get the
// value in decimal, so that a drawing never looks for a text that is not there.
void CompleteLegend(rg_WenBenShuZuLei& legend, const rg_ZhengShuShuZuLei& values)
{
    for (int64_t j = legend.GetCount(); j < values.GetCount(); ++j)
        legend.Append(CWString(values.Get(j)).View());
}

// The drawing's data, the chart's own or a caller's.
struct PieView {
    const CWString& title;
    const rg_WenBenShuZuLei& legend;
    const rg_ZhengShuShuZuLei& values;
};

void DrawText(rg_pelmar_gdiplus::rg_GPTuXingLei& graphics, std::u16string_view text, const rg_GPZiTiLei& font,
              float x, float y, const rg_pelmar_gdiplus::rg_GPHuaShuaLei& brush)
{
    graphics.DrawString(CWString(text), font, rg_JuXingF(x, y, 0, 0), brush);
}

rg_JuXingF MeasureText(rg_pelmar_gdiplus::rg_GPTuXingLei& graphics, std::u16string_view text,
                       const rg_GPZiTiLei& font, float x, float y)
{
    rg_JuXingF bounds;
    graphics.MeasureString(CWString(text), font, rg_JuXingF(x, y, 0, 0), bounds);
    return bounds;
}

}  // namespace

// Where the ring lies for one client size.
struct rg_KorvelBingXingTuLei::Geometry {
    int32_t width = 0;
    int32_t height = 0;
    int32_t ringWidth = 0;  // r
    int32_t diameter = 0;   // d
    int32_t radius = 0;     // l
    int32_t cx = 0;
    int32_t cy = 0;
};

rg_KorvelBingXingTuLei::rg_KorvelBingXingTuLei()
{
    // The panels' looks are the chart's design: set here, every chart and every copy of one has
    // them, a chart never created too.
    ChartPanel.SetBackColor(0xFFFFFF);
    ChartPanel.SetAutoRedraw(true);
    SparePanel.SetBackColor(0xFFFFFF);
}

rg_KorvelBingXingTuLei::rg_KorvelBingXingTuLei(const rg_KorvelBingXingTuLei& other) : rg_KorvelBingXingTuLei()
{
    TakeSettings(other);
}

rg_KorvelBingXingTuLei& rg_KorvelBingXingTuLei::operator=(const rg_KorvelBingXingTuLei& other)
{
    TakeSettings(other);
    return *this;
}

rg_KorvelBingXingTuLei::~rg_KorvelBingXingTuLei()
{
    // The thread draws on the members below: it goes before they do.
    StopAnimation();
    UnbindEvents();
    StopListening();
}

void rg_KorvelBingXingTuLei::CopyFrom(const rg_KorvelBingXingTuLei& other)
{
    if (this == &other)
        return;
    ChartPanel.TakeSettings(other.ChartPanel);
    SparePanel.TakeSettings(other.SparePanel);
    m_Data.Title = other.m_Data.Title;
    m_Data.Legend = other.m_Data.Legend;
    m_Data.Values = other.m_Data.Values;
    LayoutMode = other.LayoutMode;
    if (HasWindow()) {
        // The picture, the slice under the mouse and the kept frame belong to this chart's own
        // window: it draws the data it took at its own size.
        MeasureOwnWindows();
        return;
    }
    m_LastHovered = other.m_LastHovered.load();
    m_HoverPoint = other.m_HoverPoint;
    CTesMem kept;
    {
        std::lock_guard lock(other.m_DrawLock);
        kept = other.m_KeptFrame;
    }
    std::lock_guard lock(m_DrawLock);
    m_KeptFrame = kept;
}

void rg_KorvelBingXingTuLei::MeasureOwnWindows()
{
    if (!HasWindow())
        return;
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    ChartPanel.Move(0, 0, width, height);
    SparePanel.Move(0, 0, width, height);
    CreateOffscreenBitmap();
    if (IsAnimating()) {
        // The running animation shows the data it started with; the data now stored follows.
        m_RedrawWhenIdle = true;
        return;
    }
    ShowStoredData();
}

void rg_KorvelBingXingTuLei::ShowStoredData()
{
    if (m_Data.Legend.GetCount() == 0) {
        // Nothing to show: the blank panel of a chart that has drawn nothing yet.
        m_LastHovered = -2;
        m_HoverPoint = rg_KorvelZuoBiao();
        ChartPanel.Clear();
        return;
    }
    rg_KorvelZuoBiao none = TesAbsent<rg_KorvelZuoBiao>();
    Draw(m_Data.Title, m_Data.Legend, m_Data.Values, none, -1);
}

void rg_KorvelBingXingTuLei::TakeSettings(const CTesWinControl& other)
{
    rg_ZuJianBuJuQi::TakeSettings(other);
    if (const auto* chart = dynamic_cast<const rg_KorvelBingXingTuLei*>(&other))
        CopyFrom(*chart);
}

bool rg_KorvelBingXingTuLei::Load(InStream& stream)
{
    int32_t hovered = 0;
    int32_t busy = 0;
    int64_t reserved = 0;
    PieData data;
    rg_KorvelZuoBiao point;
    CTesMem kept;
    stream.ReadValue(hovered);
    data.Legend.Load(stream);
    data.Values.Load(stream);
    data.Title.Load(stream);
    int32_t mode = 0;
    stream.ReadValue(mode);
    point.Load(stream);
    stream.ReadValue(busy);
    kept.Load(stream);
    stream.ReadValue(reserved);
    if (!stream.IsGood())
        return false;
    // Every value has its legend text, as a drawing leaves them; a shorter legend is no chart's.
    if (data.Legend.GetCount() < data.Values.GetCount()) {
        stream.Fail(kStreamShortRead);
        return false;
    }
    m_LastHovered = hovered;
    m_Data.Title = data.Title;
    m_Data.Legend = data.Legend;
    m_Data.Values = data.Values;
    LayoutMode = mode;
    m_HoverPoint = point;
    std::lock_guard lock(m_DrawLock);
    m_KeptFrame = kept;
    return true;
}

bool rg_KorvelBingXingTuLei::Save(OutStream& stream) const
{
    stream.WriteValue(m_LastHovered.load());
    m_Data.Legend.Save(stream);
    m_Data.Values.Save(stream);
    m_Data.Title.Save(stream);
    stream.WriteValue(LayoutMode);
    m_HoverPoint.Save(stream);
    stream.WriteValue(static_cast<int32_t>(IsAnimating() ? 1 : 0));
    {
        std::lock_guard lock(m_DrawLock);
        m_KeptFrame.Save(stream);
    }
    stream.WriteValue(int64_t{0});
    return stream.IsGood();
}

int32_t rg_KorvelBingXingTuLei::DefaultWidth() const
{
    return RoundScaled(600);
}

int32_t rg_KorvelBingXingTuLei::DefaultHeight() const
{
    return RoundScaled(420);
}

// --- creation and events --------------------------------------------------------------------------

void rg_KorvelBingXingTuLei::CreateChildren()
{
    rg_ZuJianBuJuQi::CreateChildren();
    BindEvents();
    ChartPanel.CreateIn(*this, RoundScaled(38), RoundScaled(38), RoundScaled(384), RoundScaled(365), kChartPanelId);
    SparePanel.Hide();
    SparePanel.CreateIn(*this, RoundScaled(333), RoundScaled(115), RoundScaled(224), RoundScaled(192), kSparePanelId);
}

void rg_KorvelBingXingTuLei::BindEvents()
{
    EventReady.Bind<&rg_KorvelBingXingTuLei::OnCreated>(*this);
    EventSized.Bind<&rg_KorvelBingXingTuLei::OnSizeChanged>(*this);
    EventMouseMove.Bind<&rg_KorvelBingXingTuLei::OnMouseMove>(*this);
    ChartPanel.EventMouseMove.Bind<&rg_KorvelBingXingTuLei::OnPanelMouseMove>(*this);
    SparePanel.EventMouseMove.Bind<&rg_KorvelBingXingTuLei::OnPanelMouseMove>(*this);
    ChartPanel.EventFilesDropped.Bind<&rg_KorvelBingXingTuLei::OnPanelFilesDropped>(*this);
}

int32_t rg_KorvelBingXingTuLei::OnCreated(CTesObject*)
{
    CreateOffscreenBitmap();
    // Files dropped on the chart reach its own drop event, whichever window they land on.
    AcceptDroppedFiles();
    ChartPanel.AcceptDroppedFiles();
    return 0;
}

int32_t rg_KorvelBingXingTuLei::OnSizeChanged(CTesObject*)
{
    MeasureOwnWindows();
    return 0;
}

int32_t rg_KorvelBingXingTuLei::OnMouseMove(CTesObject*, int32_t x, int32_t y, int32_t)
{
    RedrawAt(x, y);
    return 0;
}

int32_t rg_KorvelBingXingTuLei::OnPanelMouseMove(CTesObject* source, int32_t x, int32_t y, int32_t)
{
    if (source == &ChartPanel)
        RedrawAt(x, y);
    return 0;
}

int32_t rg_KorvelBingXingTuLei::OnPanelFilesDropped(CTesObject*, const rg_WenBenShuZuLei& paths)
{
    EventFilesDropped.Fire(this, 0, paths);
    return 0;
}

bool rg_KorvelBingXingTuLei::HandleWindowMessage(TesWindowMessage& message, LifeMark& mark)
{
    if (message.message == plat::WM_DESTROY) {
        // Before the panels go: nothing may draw into them once they are destroyed.
        StopAnimation();
    } else if (message.message == kAnimationEndedMessage && message.lParam == kTesWindowMark) {
        OnAnimationEnded();
        return true;
    }
    return rg_ZuJianBuJuQi::HandleWindowMessage(message, mark);
}

// --- drawing -----------------------------------------------------------------------------------

void rg_KorvelBingXingTuLei::CreateOffscreenBitmap()
{
    const int32_t width = std::max(GetClientWidth(), 1);
    const int32_t height = std::max(GetClientHeight(), 1);
    std::lock_guard lock(m_DrawLock);
    m_BlackBrush.Create(0xFF000000);
    m_GreyBrush.Create(0xFF808080);
    m_WhiteBrush.Create(0xFFFFFFFF);
    m_BorderPen.CreatePen(0xFFFFFFFF, 1);
    m_BorderPen.SetWidth(static_cast<float>(S(2)));
    m_Bitmap.CreateFromSize(width, height);
    m_Graphics.FromImage(m_Bitmap);
    m_Graphics.SetHighQualitySmoothing();
    m_Width = width;
    m_Height = height;
    // A picture of the old size is no base for tooltips any more.
    m_KeptFrame.Clear();
}

rg_KorvelBingXingTuLei::Geometry rg_KorvelBingXingTuLei::LayoutFor(int32_t width, int32_t height) const
{
    Geometry g;
    g.width = width;
    g.height = height;
    const int32_t margin = S(4);
    // The client height already carries the UI scale: scaling the ring again would make it
    // thicker at every scale step, up to eating the hole.
    g.ringWidth = TruncateToInt32(height / 670.0 * 120);
    g.diameter = height - 2 * margin - g.ringWidth;
    g.radius = g.diameter / 2;
    g.cy = height / 2;
    switch (LayoutMode) {
    case kRingLeft: g.cx = margin + g.diameter / 2; break;
    case kRingRight: g.cx = width - g.diameter / 2 - margin; break;
    default: g.cx = width / 2; break;
    }
    return g;
}

int32_t rg_KorvelBingXingTuLei::SliceAt(const PieData& data, const Geometry& g, int32_t x, int32_t y) const
{
    const Sweeps sweeps = SweepsOf(data.Values);
    const int64_t rows = FittingLegendRows(data.Values.GetCount(), g.height);
    const int32_t dist = TruncateToInt32(std::hypot(x - g.cx, y - g.cy));
    double angle = std::atan2(y - g.cy, x - g.cx) * 180.0 / std::numbers::pi;
    if (angle < 0)
        angle += 360;
    const bool onRing = g.radius - g.ringWidth / 2.0 < dist && dist <= g.radius + g.ringWidth / 2.0;
    int32_t hit = -1;
    for (int64_t o = 0; o < data.Values.GetCount(); ++o) {
        if (o < rows && LegendBox(o, false).Contains(x, y))
            return static_cast<int32_t>(o);
        if (onRing && !sweeps.empty && sweeps.sweep[o] > 0 && sweeps.start[o] <= angle &&
            angle < sweeps.start[o] + sweeps.sweep[o])
            hit = static_cast<int32_t>(o);
    }
    return hit;
}

void rg_KorvelBingXingTuLei::Draw(const CWString& title, rg_WenBenShuZuLei& legend, const rg_ZhengShuShuZuLei& values,
                                  rg_KorvelZuoBiao& point, int32_t slice, int32_t, int32_t fromThread)
{
    // The animation draws through its own path; nobody else speaks for it.
    if (fromThread != 0)
        return;
    CompleteLegend(legend, values);
    const bool newData = slice == -1 && point.IsEmptyObject();
    auto store = [&] {
        if (&legend != &m_Data.Legend) {
            m_Data.Title = title;
            m_Data.Legend = legend;
            m_Data.Values = values;
        }
    };
    if (IsAnimating()) {
        // Kept, and drawn when the animation ends, so that the chart shows the latest data.
        if (newData) {
            store();
            m_RedrawWhenIdle = true;
        }
        return;
    }
    if (!HasWindow()) {
        // Nothing to draw on: the data is kept, and the window draws it when it is made (an
        // animation now would run on no picture and leave none).
        if (newData)
            store();
        return;
    }
    if (m_Animation.joinable())
        m_Animation.join();  // finished: busy is cleared only at its very end

    m_HoverPoint.X = point.X;
    m_HoverPoint.Y = point.Y;
    m_HoverPoint.SetFlags(point.GetFlags());
    m_HoverPoint.SetTag(point.GetTag());
    const PieData* shown = nullptr;
    PieData given;
    if (&legend == &m_Data.Legend) {
        shown = &m_Data;
    } else {
        given.Title = title;
        given.Legend = legend;
        given.Values = values;
        shown = &given;
    }
    const Geometry g = LayoutFor(m_Width, m_Height);
    int32_t hovered = slice;
    if (slice == -1)
        hovered = point.IsEmptyObject() ? -1 : SliceAt(*shown, g, point.X, point.Y);

    if (point.IsEmptyObject() || hovered != m_LastHovered) {
        m_LastHovered = hovered;
        {
            std::lock_guard lock(m_DrawLock);
            DrawWholePicture(*shown, hovered);
        }
        PresentFrame(true);
        if (newData) {
            store();
            StartAnimation();
        }
    } else if (hovered >= 0 && hovered < shown->Values.GetCount()) {
        const rg_KorvelZuoBiao at(point.X, point.Y);
        if (at.X == g_LastTooltipPoint.X && at.Y == g_LastTooltipPoint.Y && at.X != 0 && at.Y != 0)
            return;
        g_LastTooltipPoint.X = at.X;
        g_LastTooltipPoint.Y = at.Y;
        point.X += S(10);
        point.Y += S(10);
        {
            std::lock_guard lock(m_DrawLock);
            RestoreKeptFrame();
            DrawTooltip(*shown, hovered, at.X, at.Y);
        }
        PresentFrame(false);
    }
}

void rg_KorvelBingXingTuLei::RedrawAt(int32_t x, int32_t y)
{
    if (m_Data.Values.GetCount() == 0)
        return;
    rg_KorvelZuoBiao point(x, y);
    Draw(m_Data.Title, m_Data.Legend, m_Data.Values, point, -1);
}

void rg_KorvelBingXingTuLei::DrawWholePicture(const PieData& data, int32_t highlighted)
{
    const Geometry g = LayoutFor(m_Width, m_Height);
    const Sweeps sweeps = SweepsOf(data.Values);
    const int64_t count = data.Values.GetCount();
    m_Graphics.Clear(kBackground);

    const float box = static_cast<float>(g.cx - g.radius);
    const float top = static_cast<float>(g.cy - g.radius);
    const float size = static_cast<float>(g.diameter);
    if (g.diameter > 0 && g.ringWidth > 0) {
        auto arc = [&](int64_t slice, bool lifted) {
            rg_GPHuaBiLei pen;
            m_SliceBrush.Create(SliceColor(slice, lifted));
            pen.CreatePen(0xFFFFFFFF, 1);
            pen.SetWidth(static_cast<float>(g.ringWidth + (lifted ? S(10) : 0)));
            pen.SetBrush(m_SliceBrush);
            // One degree back, so that no seam of the background shows between two arcs.
            const double sweep = std::min(sweeps.sweep[slice] + 1, 360.0);
            m_Graphics.DrawArc(pen, box, top, size, size, static_cast<float>(sweeps.start[slice] - 1),
                               static_cast<float>(sweep));
        };
        if (sweeps.empty) {
            rg_GPHuaBiLei pen;
            pen.CreatePen(kEmptyRing, static_cast<float>(g.ringWidth));
            m_Graphics.DrawArc(pen, box, top, size, size, 0, 360);
        } else {
            for (int64_t j = 0; j < count; ++j) {
                if (j != highlighted && sweeps.sweep[j] > 0)
                    arc(j, false);
            }
            if (highlighted >= 0 && highlighted < count && sweeps.sweep[highlighted] > 0)
                arc(highlighted, true);
        }
    }

    const int64_t rows = FittingLegendRows(count, m_Height);
    rg_GPZiTiJiLei installed;
    for (int64_t j = 0; j <= count; ++j) {
        const bool titleRow = j == count;
        if (!titleRow && j >= rows)
            continue;
        const bool lifted = j == highlighted;
        const Box area = titleRow ? TitleBox(m_Height) : LegendBox(j, lifted);
        m_SliceBrush.Create(SliceColor(j, lifted));
        rg_GPLuJingLei path;
        path.Create();
        path.AddRoundedRectangle(static_cast<float>(area.x), static_cast<float>(area.y),
                                 static_cast<float>(area.width), static_cast<float>(area.height),
                                 static_cast<float>(S(10)), static_cast<float>(S(10)));
        m_Graphics.FillPath(titleRow ? static_cast<const rg_pelmar_gdiplus::rg_GPHuaShuaLei&>(m_BlackBrush)
                                     : m_SliceBrush,
                            path);
        m_Graphics.DrawPath(m_BorderPen, path);
        rg_GPZiTiLei font;
        // The text is as high as its box, which grows with the UI scale like the rest.
        font.CreateFont(CWString(kFontFamily), static_cast<float>(area.height), installed);
        const std::u16string_view text = titleRow ? data.Title.View() : data.Legend.GetView(j);
        DrawText(m_Graphics, text, font, static_cast<float>(area.x + area.width + S(5)), static_cast<float>(area.y),
                 m_BlackBrush);
    }
}

void rg_KorvelBingXingTuLei::RestoreKeptFrame()
{
    if (m_KeptFrame.GetSize() == 0) {
        m_Graphics.Clear(kBackground);
        return;
    }
    m_Bitmap.LoadFromBytes(m_KeptFrame, 0);
    m_Graphics.FromImage(m_Bitmap);
    m_Graphics.SetHighQualitySmoothing();
}

void rg_KorvelBingXingTuLei::DrawTooltip(const PieData& data, int32_t slice, int32_t x, int32_t y)
{
    const plat::ARGB color = Opaque(PaletteRgb(slice));
    m_TooltipPen.CreatePen(color, 1);
    rg_pelmar_gdiplus::rg_GPChunSeHuaShuaLei dotBrush;
    dotBrush.Create(color);
    rg_GPZiTiJiLei installed;
    rg_GPZiTiLei font;
    font.CreateFont(CWString(kFontFamily), kTooltipFontSize, installed);
    const CWString value = CWString::Formatted(u"%d", data.Values.Get(slice));
    const std::u16string_view name = data.Legend.GetView(slice);

    const int32_t gap = S(10);
    const int32_t pad = S(5);
    const int32_t movedX = x + gap;
    const int32_t movedY = y + gap;
    int32_t x0 = movedX;
    int32_t y0 = movedY;
    int32_t width = 0;
    int32_t height = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool drawing = pass == 1;
        if (drawing) {
            rg_GPLuJingLei path;
            path.Create();
            path.AddRoundedRectangle(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(width),
                                     static_cast<float>(height), static_cast<float>(gap), static_cast<float>(gap));
            m_Graphics.FillPath(m_WhiteBrush, path);
            m_Graphics.DrawPath(m_TooltipPen, path);
        }
        float textX = static_cast<float>(x0 + pad);
        float textY = static_cast<float>(y0 + pad);
        auto grow = [&](float textWidth) {
            width = std::max(width, TruncateToInt32(textX - x0 + pad + textWidth));
        };
        const rg_JuXingF titleBox = MeasureText(m_Graphics, data.Title.View(), font, textX, textY);
        if (drawing)
            DrawText(m_Graphics, data.Title.View(), font, textX, textY, m_BlackBrush);
        grow(titleBox.Width);
        const float lineHeight = titleBox.Height;
        textY += pad + lineHeight;
        if (drawing)
            m_Graphics.FillEllipse(dotBrush, textX, textY, lineHeight, lineHeight);
        height = TruncateToInt32(textY - y0 + pad + lineHeight);
        textX += lineHeight + pad;
        const rg_JuXingF nameBox = MeasureText(m_Graphics, name, font, textX, textY);
        if (drawing)
            DrawText(m_Graphics, name, font, textX, textY, m_BlackBrush);
        grow(nameBox.Width);
        textX += nameBox.Width + gap;
        const rg_JuXingF valueBox = MeasureText(m_Graphics, value.View(), font, textX, textY);
        if (drawing)
            DrawText(m_Graphics, value.View(), font, textX, textY, m_GreyBrush);
        grow(valueBox.Width);
        if (!drawing) {
            // Flipped to the left of or above the mouse when it would leave the window there,
            // and never past the window's left or top edge.
            if (x0 + width > m_Width)
                x0 = std::max(movedX - 2 * gap - width, 0);
            if (y0 + height > m_Height)
                y0 = std::max(movedY - 2 * gap - height, 0);
        }
    }
}

void rg_KorvelBingXingTuLei::PresentFrame(bool keep)
{
    CTesMem bytes;
    {
        std::lock_guard lock(m_DrawLock);
        m_Bitmap.SaveToBytes(bytes, nullptr);
        if (keep)
            m_KeptFrame = bytes;
    }
    plat::HBITMAP image = CTesAppInstance::ImageFromBytes(bytes);
    if (!image)
        return;
    ChartPanel.DrawImage(image, 0, 0, -1, -1, 1);
    plat::DeleteObject(image);
    // Drawn under the panel's lock; off the UI thread the panel is asked to repaint.
    if (!plat::IsUiThread())
        ChartPanel.RequestRepaint();
}

// --- the animation -----------------------------------------------------------------------------

void rg_KorvelBingXingTuLei::StartAnimation()
{
    m_AnimationData.Title = m_Data.Title;
    m_AnimationData.Legend = m_Data.Legend;
    m_AnimationData.Values = m_Data.Values;
    {
        std::lock_guard lock(m_StopLock);
        m_Stop = false;
    }
    m_AnimationWindow = GetWindow();
    m_Busy.store(true, std::memory_order_release);
    try {
        m_Animation = std::thread([this] { RunAnimation(); });
    } catch (const std::system_error&) {
        m_Busy.store(false, std::memory_order_release);
    }
}

bool rg_KorvelBingXingTuLei::WaitStep()
{
    std::unique_lock lock(m_StopLock);
    return !m_StopWake.wait_for(lock, std::chrono::milliseconds(kStepMilliseconds), [this] { return m_Stop; });
}

void rg_KorvelBingXingTuLei::RunAnimation()
{
    const int64_t count = m_AnimationData.Values.GetCount();
    bool finished = true;
    // One frame per slice highlighted, one without, then the plain picture that is kept.
    for (int64_t i = 0; i <= count + 1 && finished; ++i) {
        finished = WaitStep();
        if (!finished)
            break;
        const bool last = i == count + 1;
        {
            std::lock_guard lock(m_DrawLock);
            DrawWholePicture(m_AnimationData, last ? -1 : static_cast<int32_t>(i));
        }
        PresentFrame(last);
    }
    m_LastHovered = -1;
    m_Busy.store(false, std::memory_order_release);
    if (finished && m_AnimationWindow)
        plat::PostMessage(m_AnimationWindow, kAnimationEndedMessage, 0, kTesWindowMark);
}

void rg_KorvelBingXingTuLei::StopAnimation()
{
    {
        std::lock_guard lock(m_StopLock);
        m_Stop = true;
    }
    m_StopWake.notify_all();
    if (m_Animation.joinable())
        m_Animation.join();
    m_Busy.store(false, std::memory_order_release);
}

void rg_KorvelBingXingTuLei::OnAnimationEnded()
{
    if (IsAnimating())
        return;  // a later animation has started; its own end message follows
    if (m_Animation.joinable())
        m_Animation.join();
    if (!m_RedrawWhenIdle)
        return;
    m_RedrawWhenIdle = false;
    // What was stored meanwhile, or a blank panel when that was no data at all.
    ShowStoredData();
}

}  // namespace rg_Korvel_MingLingJi
