// The grid as a component: its defaults, its child windows, and the wiring of the children's
// events to the grid's handlers.
#include "base/message_pump.h"
#include "controls/grid.h"
#include "drawing/composite_defaults.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::ScaleForDpi;
using rg_tessur_MFCJieMian_base::rg_painter;

namespace {

// White is the starting background of the two bar backdrops and the three panels; only
// CreateChildren uses it.
constexpr plat::COLORREF kWhite = 0xFFFFFF;

}  // namespace

// Init runs before anything else, so that the defaults are in place before any copied settings
// replace them.
rg_KorvelChaoLieKuang::rg_KorvelChaoLieKuang()
{
    Init();
}

// The base is default-constructed. It gets the other's base settings through TakeSettings, after
// Init has set this grid's defaults.
rg_KorvelChaoLieKuang::rg_KorvelChaoLieKuang(const rg_KorvelChaoLieKuang& other) : rg_ZuJianBuJuQi()
{
    Init();
    TakeSettings(other);
}

// Init does not run again here. Fields the other holds replace the current ones, and an existing
// window stays (see CopyFrom).
rg_KorvelChaoLieKuang& rg_KorvelChaoLieKuang::operator=(const rg_KorvelChaoLieKuang& other)
{
    TakeSettings(other);
    return *this;
}

// The base settings are always taken. The grid's own fields are copied only when the source really
// is this grid type, so a plain control as the source leaves them as they are.
void rg_KorvelChaoLieKuang::TakeSettings(const CTesWinControl& other)
{
    rg_ZuJianBuJuQi::TakeSettings(other);
    if (const auto* grid = dynamic_cast<const rg_KorvelChaoLieKuang*>(&other))
        CopyFrom(*grid);
}

rg_KorvelChaoLieKuang::~rg_KorvelChaoLieKuang()
{
    // No child event may reach the handlers once the members they use start to go.
    UnbindEvents();
    StopListening();
}

// Font sizes are set as plain numbers, while the check box size and the cell padding are pixel
// measures and go through ScaleForDpi.
void rg_KorvelChaoLieKuang::Init()
{
    SetBackColor(0xFF000000);
    BodyFontFace = CWString(u"微软雅黑");
    HeaderFontFace = CWString(u"微软雅黑");
    BodyFontSize = 11;
    HeaderFontSize = 12;
    CheckBoxSize = ScaleForDpi(15);
    CellPadding = ScaleForDpi(5);
}

void rg_KorvelChaoLieKuang::CopyFrom(const rg_KorvelChaoLieKuang& other)
{
    // With itself as the source, the window branch below would close the edit and relayout for
    // nothing, so it returns at once.
    if (this == &other)
        return;
    SetBackColor(other.GetBackColor());
    // Everything from here down to the window test is the grid's data and appearance, and it is
    // copied whether or not windows exist.
    ColumnList = other.ColumnList;
    RowList = other.RowList;
    LockMode = other.LockMode;
    RowMutex = other.RowMutex;
    NumberedTitles = other.NumberedTitles;
    CheckMode = other.CheckMode;
    // CurrentRow and SelectedRows index RowList, so they are taken together with the rows they
    // refer to.
    CurrentRow = other.CurrentRow;
    MultiSelect = other.MultiSelect;
    SelectedRows = other.SelectedRows;
    CheckBoxSize = other.CheckBoxSize;
    CellPadding = other.CellPadding;
    BodyFontSize = other.BodyFontSize;
    HeaderFontSize = other.HeaderFontSize;
    ShowCheckBoxes = other.ShowCheckBoxes;
    HeaderCheckBox = other.HeaderCheckBox;
    CellImageList = other.CellImageList;
    CellImageSize = other.CellImageSize;
    HeaderImageList = other.HeaderImageList;
    HeaderImageSize = other.HeaderImageSize;
    CellImageModes = other.CellImageModes;
    HeaderImageModes = other.HeaderImageModes;

    SelectionBackColor = other.SelectionBackColor;
    SelectedTextColor = other.SelectedTextColor;
    TextColor = other.TextColor;
    BodyBackColor = other.BodyBackColor;
    ReservedColor = other.ReservedColor;
    BorderColor = other.BorderColor;
    GridLineColor = other.GridLineColor;
    HeaderEmptyColor = other.HeaderEmptyColor;
    HeaderBackColor = other.HeaderBackColor;
    HeaderHotColor = other.HeaderHotColor;
    HeaderTextColor = other.HeaderTextColor;
    ProgressColor = other.ProgressColor;
    BodyFontFace = other.BodyFontFace;
    HeaderFontFace = other.HeaderFontFace;
    BodyFont = other.BodyFont;
    FixedRowHeight = other.FixedRowHeight;
    FixedHeaderHeight = other.FixedHeaderHeight;
    RowSpacing = other.RowSpacing;
    ProgressColumn = other.ProgressColumn;
    EditEnabled = other.EditEnabled;
    EmptyClickClears = other.EmptyClickClears;
    SpaceToggles = other.SpaceToggles;
    HeaderCheckState = other.HeaderCheckState;

    // The paint and relayout queues and their busy marks belong to a drain of this grid's own
    // (one may be under way further up the stack): a copy of a grid at work would never paint,
    // and a grid at work would lose the requests its drain is carrying out.
    PaintMutex = other.PaintMutex;
    RelayoutMutex = other.RelayoutMutex;

    if (HasWindow()) {
        // The drawing and input state, the measures, the scroll position and the children belong
        // to this grid's own windows: it keeps them, and lays out and paints the rows it took.
        // With the pump paused the relayout and its paint are carried out at once (or by a drain
        // further up the stack), and no input runs in the middle of the copy.
        const MessagePumpPause pause;
        // The flag is shared before FinishEdit, because finishing an edit can run handlers that
        // end this grid. A cleared flag stops the copy before it touches any member again.
        const AliveFlag alive = m_Alive.Share();
        // The edit box is closed before the relayout, so that it does not stay over a row of the
        // replaced data.
        FinishEdit(false);
        if (!alive->load())
            return;
        // The taken data can be shorter than the old scroll position. For example, with TopRow 40
        // and only 10 rows taken, both bars go back to the start.
        if (TopRow >= GetRowCount() || FirstVisibleColumn >= GetColumnCount()) {
            // The bars' position change would lay out and paint once more on its own.
            const int32_t redraw = RedrawEnabled;
            RedrawEnabled = 0;
            if (!ScrollToStart())
                return;
            RedrawEnabled = redraw;
        }
        // This applies the fonts and relayouts with the taken rows, columns and measures.
        MeasureOwnWindows();
        return;
    }
    // Without windows, the other's state and its children's settings describe what this grid's
    // windows are made with.
    RedrawEnabled = other.RedrawEnabled;
    TopRow = other.TopRow;
    VisibleRowCount = other.VisibleRowCount;
    FirstVisibleColumn = other.FirstVisibleColumn;
    VisibleColumns = other.VisibleColumns;
    RowHeight = other.RowHeight;
    TextHeight = other.TextHeight;
    EllipsisWidth = other.EllipsisWidth;
    Shown = other.Shown;
    VerticalBarShown = other.VerticalBarShown;
    HorizontalBarShown = other.HorizontalBarShown;
    HotColumn = other.HotColumn;
    DrawnHotColumn = other.DrawnHotColumn;
    VisibleColumnRights = other.VisibleColumnRights;
    // Built-in arrays cannot be assigned, so these are copied element by element.
    std::copy(std::begin(other.ProgressRect), std::end(other.ProgressRect), std::begin(ProgressRect));
    PaintedTopRow = other.PaintedTopRow;
    PaintedSelectionMarks = other.PaintedSelectionMarks;
    SelectionMarks = other.SelectionMarks;
    CellTooltips = other.CellTooltips;
    std::copy(std::begin(other.HeaderScreenOffset), std::end(other.HeaderScreenOffset), std::begin(HeaderScreenOffset));
    ResizeColumn = other.ResizeColumn;
    ResizeStartX = other.ResizeStartX;
    ResizeStartWidth = other.ResizeStartWidth;
    DragArmed = other.DragArmed;
    std::copy(std::begin(other.LastHoverPoint), std::end(other.LastHoverPoint), std::begin(LastHoverPoint));
    HoverRow = other.HoverRow;
    HoverColumn = other.HoverColumn;
    DragY = other.DragY;
    PressY = other.PressY;
    DragLastRow = other.DragLastRow;
    DragAnchorRow = other.DragAnchorRow;
    DragRow = other.DragRow;
    PressScreenY = other.PressScreenY;
    std::copy(std::begin(other.TimerCursor), std::end(other.TimerCursor), std::begin(TimerCursor));
    PressedRow = other.PressedRow;
    PressedColumn = other.PressedColumn;
    EditRow = other.EditRow;
    EditColumn = other.EditColumn;
    EditStartText = other.EditStartText;
    HoverStale = other.HoverStale;
    LastPressTick = other.LastPressTick;

    // The children have no windows yet and only take settings; CreateChildren later makes their
    // windows with them.
    EditBox.TakeSettings(other.EditBox);
    VerticalBar.TakeSettings(other.VerticalBar);
    HorizontalBar.TakeSettings(other.HorizontalBar);
    HorizontalBarBackdrop.TakeSettings(other.HorizontalBarBackdrop);
    VerticalBarBackdrop.TakeSettings(other.VerticalBarBackdrop);
    HeaderPanel.TakeSettings(other.HeaderPanel);
    HeaderHoverTimer.TakeSettings(other.HeaderHoverTimer);
    ResizeTimer.TakeSettings(other.ResizeTimer);
    DragScrollTimer.TakeSettings(other.DragScrollTimer);
    BodyPanel.TakeSettings(other.BodyPanel);
    BodyBoard.TakeSettings(other.BodyBoard);
}

int32_t rg_KorvelChaoLieKuang::DefaultWidth() const
{
    // These are 500 by 350 at base scale, before RoundScaled.
    return RoundScaled(500);
}

int32_t rg_KorvelChaoLieKuang::DefaultHeight() const
{
    return RoundScaled(350);
}

// --- creation ----------------------------------------------------------------------------------

void rg_KorvelChaoLieKuang::CreateChildren()
{
    // Events are bound before any child is created, so notices a child raises while it is being
    // made already reach the handlers.
    rg_ZuJianBuJuQi::CreateChildren();
    ColourFormTooltip(GetWindow());
    SetTabStop(true);
    BindEvents();
    // The first rectangles do not matter: the resize notice and the scroll-bar update place
    // every child. The bars keep the thickness they are made with.
    const int32_t bar = ScaleForDpi(kScrollBarWidth);
    // Each child's visibility and tab stop are set before CreateIn, so its window is made with
    // them.
    EditBox.Hide();
    EditBox.CreateIn(*this, 0, 0, 1, 1, kEditBoxId);
    VerticalBar.Hide();
    VerticalBar.SetTabStop(true);
    // The bar starts three thicknesses long; the resize and scroll-bar update set its real length.
    VerticalBar.CreateIn(*this, 0, 0, bar, bar * 3, kVerticalBarId);
    VerticalBar.Vertical = 1;
    VerticalBar.UpdateLength();
    VerticalBar.Refresh(0, 0, 1);
    // The step has to match the division in OnScrollPositionChanged, which turns a bar position
    // back into a count of shown columns.
    HorizontalBar.Step = kColumnStep;
    HorizontalBar.Hide();
    HorizontalBar.SetTabStop(true);
    HorizontalBar.CreateIn(*this, 0, 0, bar * 3, bar, kHorizontalBarId);
    for (rg_painter* backdrop : {&HorizontalBarBackdrop, &VerticalBarBackdrop}) {
        backdrop->SetBackColor(kWhite);
        backdrop->Hide();
    }
    HorizontalBarBackdrop.CreateIn(*this, 0, 0, 1, 1, kHorizontalBarBackdropId);
    VerticalBarBackdrop.CreateIn(*this, 0, 0, 1, 1, kVerticalBarBackdropId);
    for (rg_painter* panel : {&HeaderPanel, &BodyPanel, &BodyBoard}) {
        panel->SetAutoRedraw(true);
        panel->SetBackColor(kWhite);
        panel->SetFont(kPanelFont);
        panel->SetTextColor(0);
        panel->SetTabStop(true);
    }
    HeaderPanel.CreateIn(*this, 0, 0, 1, 1, kHeaderPanelId);
    HeaderHoverTimer.CreateIn(*this, 0, 0, 0, 0, kHeaderHoverTimerId);
    ResizeTimer.CreateIn(*this, 0, 0, 0, 0, kResizeTimerId);
    DragScrollTimer.CreateIn(*this, 0, 0, 0, 0, kDragScrollTimerId);
    BodyPanel.CreateIn(*this, 0, 0, 1, 1, kBodyPanelId);
    BodyBoard.CreateIn(*this, 0, 0, 1, 1, kBodyBoardId);
    // BodyBoard is hidden only after it is made. OnResized gives it the same rectangle as
    // BodyPanel, so the two do not both show.
    BodyBoard.Hide();
}

// Every panel feeds the same mouse and key handlers, and both bars feed one position handler; each
// handler tells them apart by its source argument.
void rg_KorvelChaoLieKuang::BindEvents()
{
    EventSized.Bind<&rg_KorvelChaoLieKuang::OnResized>(*this);
    EventShown.Bind<&rg_KorvelChaoLieKuang::OnShown>(*this);
    EventHidden.Bind<&rg_KorvelChaoLieKuang::OnHidden>(*this);
    EditBox.EventFocusLost.Bind<&rg_KorvelChaoLieKuang::EndEdit>(*this);
    EditBox.EventKeyDown.Bind<&rg_KorvelChaoLieKuang::OnEditKeyDown>(*this);
    VerticalBar.PositionChanged.Bind<&rg_KorvelChaoLieKuang::OnScrollPositionChanged>(*this);
    HorizontalBar.PositionChanged.Bind<&rg_KorvelChaoLieKuang::OnScrollPositionChanged>(*this);
    for (rg_painter* panel : {&HorizontalBarBackdrop, &VerticalBarBackdrop, &HeaderPanel, &BodyPanel, &BodyBoard}) {
        panel->EventMouseMove.Bind<&rg_KorvelChaoLieKuang::OnMouseMove>(*this);
        panel->EventLeftDown.Bind<&rg_KorvelChaoLieKuang::OnLeftButtonDown>(*this);
        panel->EventLeftUp.Bind<&rg_KorvelChaoLieKuang::OnLeftButtonUp>(*this);
        panel->EventKeyDown.Bind<&rg_KorvelChaoLieKuang::OnKeyDown>(*this);
        panel->EventWheel.Bind<&rg_KorvelChaoLieKuang::OnMouseWheel>(*this);
        panel->EventRightDown.Bind<&rg_KorvelChaoLieKuang::OnRightButtonDown>(*this);
        panel->EventRightUp.Bind<&rg_KorvelChaoLieKuang::OnRightButtonUp>(*this);
        panel->EventLeftDoubleClick.Bind<&rg_KorvelChaoLieKuang::OnBodyDoubleClick>(*this);
    }
    // The three timers share OnTimer, which receives the ticking timer as its source.
    for (rg_tessur_MFCJieMian_base::rg_timer* timer : {&HeaderHoverTimer, &ResizeTimer, &DragScrollTimer})
        timer->EventTick.Bind<&rg_KorvelChaoLieKuang::OnTimer>(*this);
}

// --- window notices ----------------------------------------------------------------------------

int32_t rg_KorvelChaoLieKuang::OnShown(CTesObject*)
{
    // Shown records the grid's own state for the rest of the grid's code. The relayout makes sure
    // the first showing is laid out.
    Shown = 1;
    Relayout(0, 0);
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnHidden(CTesObject*)
{
    Shown = 0;
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnResized(CTesObject*)
{
    // Zero or negative client sizes are skipped, so that the children never get empty or negative
    // rectangles.
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    if (width <= 0 || height <= 0)
        return 0;
    HeaderPanel.Move(0, 0, width, -1);
    // The header's height is read back after the move. The body then starts one pixel above its
    // bottom, so the two share a line: with a header of 30 and a client height of 300, the body is
    // placed at y 29 with height 270.
    const int32_t headerHeight = HeaderPanel.GetHeight();
    BodyBoard.Move(0, headerHeight - 1, width, height - headerHeight);
    BodyPanel.Move(0, headerHeight - 1, width, height - headerHeight);
    MeasureOwnWindows();
    return 0;
}

void rg_KorvelChaoLieKuang::MeasureOwnWindows()
{
    // Before CreateChildren has made BodyBoard there is nothing to measure, so a copy into a grid
    // without windows stops here.
    if (!BodyBoard.HasWindow())
        return;
    // ApplyFonts can run code that ends the grid, so the relayout runs only if the flag is still
    // set.
    const AliveFlag alive = m_Alive.Share();
    ApplyFonts();
    if (alive->load())
        Relayout(0, 0);
}

int32_t rg_KorvelChaoLieKuang::OnScrollPositionChanged(CTesObject* source, int32_t position)
{
    // The rows move away from under an open edit box: its text is stored first.
    if (!EndEditForInput())
        return 0;
    // Both bars arrive here; the source decides which one moved.
    if (source == &HorizontalBar) {
        // Each shown column is kColumnStep positions of the bar.
        const int32_t n = (position + kColumnStep - 1) / kColumnStep;
        int32_t counted = 0;
        int32_t lastShown = -1;
        int32_t first = -1;
        // Columns of width 0 or less are hidden and are not counted. With widths 80, 0, 60 and n =
        // 2, column 1 is skipped, and column 2 is the second shown column, so it becomes the first
        // visible one.
        for (int32_t c = 0; c < GetColumnCount(); ++c) {
            if (GetColumn(c)->Width <= 0)
                continue;
            lastShown = c;
            if (++counted == n) {
                first = c;
                break;
            }
        }
        // When n passes the number of shown columns, the last column index is used.
        if (first == -1)
            first = lastShown != -1 ? GetColumnCount() - 1 : n - 1 + GetColumnCount();
        FirstVisibleColumn = first;
        // Changing the column needs a full relayout, because the visible columns and their right
        // edges change.
        Relayout(0, 0);
    } else if (source == &VerticalBar) {
        // Bar positions start at 1 and rows start at 0, so position 1 puts row 0 on top. Only a
        // repaint follows, because the column layout stays the same.
        TopRow = position - 1;
        Paint(-1, -1, 0, 0, 0, 0);
        // The rows moved under a pointer that did not move, so the hover row has to be worked out
        // again.
        HoverStale = 1;
    }
    return 0;
}

int32_t rg_KorvelChaoLieKuang::OnLeftButtonDown(CTesObject* source, int32_t x, int32_t y, int32_t keys)
{
    // Left presses go to the shared OnMouseDown with button 0.
    return OnMouseDown(source, 0, x, y, keys);
}

int32_t rg_KorvelChaoLieKuang::OnRightButtonUp(CTesObject*, int32_t, int32_t, int32_t)
{
    // Right button releases are taken and ignored.
    return 0;
}

int32_t rg_KorvelChaoLieKuang::FireSelectionChanged(int32_t row, int32_t cause)
{
    // Every selection change notice goes out with this grid as the sender and 0 as the second
    // argument.
    return SelectionChanged.Fire(this, 0, row, cause);
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
