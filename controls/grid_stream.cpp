// The grid's stream form: every member in declaration order (see the member list in grid.h's
// comment on Save), 32-bit little-endian integers unless said otherwise.
#include <cstring>
#include <type_traits>

#include "base/font_text.h"
#include "base/owned_array_stream.h"
#include "base/stream_transfer.h"
#include "controls/grid.h"
#include "drawing/dpi_scale.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {

using rg_Korvel_MingLingJi::kMaxDesignPixels;
using rg_Korvel_MingLingJi::kMaxDevicePixels;
namespace {

using rg_tessur_MFCJieMian_base::rg_WeiTuDuiXiangLei;

// Sizes that no screen shows are refused in a loaded form; that also keeps the sums of the layout
// and painting (a row's pitch, the header's height, a cell's lead) well inside 32 bits. A fixed
// row's or the header's height, an image's side and a spacing are design pixels
// (kMaxDesignPixels); the row height, check box, padding and text sizes the grid scales and
// measures from them are device pixels (kMaxDevicePixels).

// The first row shown: never before the first row, and far enough below the 32-bit limit that the
// row slots added to it stay inside it.
constexpr int32_t kMaxTopRow = 1 << 30;

bool WriteCount(OutStream& stream, int64_t count)
{
    if (count > INT32_MAX) {
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    return stream.WriteValue(static_cast<int32_t>(count));
}

// An image list: a count, then each image's own form; its draw modes follow. A bitmap object's
// form is empty, so the count alone comes back: as many empty images as were saved, which keeps
// the indexes that rows and columns hold and the draw modes beside them in step; the pictures
// are added again by the owner, as after the grid's creation. As the count says nothing of the
// stream's length, the images are made only once the modes have shown that many entries; a
// form whose counts differ fails with -3.
void TransferImages(OutStream& stream, const CTesObjectArray& images, const rg_tessur_base::rg_ZhengShuShuZuLei& modes)
{
    SaveOwnedArray(images, stream);
    modes.Save(stream);
}
void TransferImages(InStream& stream, CTesObjectArray& images, rg_tessur_base::rg_ZhengShuShuZuLei& modes)
{
    images.Clear();
    int32_t count = 0;
    stream.ReadCount(count, 4);
    modes.Load(stream);
    if (stream.IsGood() && count != modes.GetCount())
        stream.Fail(kStreamShortRead);
    if (!stream.IsGood()) {
        modes.Clear();
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        images.Append(TesCreate<rg_WeiTuDuiXiangLei>());
}

// A boolean array: the byte set of one byte per entry.
void TransferMarks(OutStream& stream, const std::vector<bool>& marks)
{
    CTesMem bytes;
    for (bool mark : marks)
        bytes.AppendValue(static_cast<uint8_t>(mark ? 1 : 0));
    bytes.Save(stream);
}
void TransferMarks(InStream& stream, std::vector<bool>& marks)
{
    CTesMem bytes;
    bytes.Load(stream);
    marks.assign(static_cast<size_t>(bytes.GetSize()), false);
    for (int64_t i = 0; i < bytes.GetSize(); ++i)
        marks[static_cast<size_t>(i)] = bytes.GetData()[i] != 0;
}

// A queue: an object array of byte sets, each request's fields as one byte set.
template <class Request>
void TransferQueue(OutStream& stream, const std::vector<Request>& queue)
{
    if (!WriteCount(stream, static_cast<int64_t>(queue.size())))
        return;
    for (const Request& request : queue)
        CTesMem(&request, sizeof(Request)).Save(stream);
}
template <class Request>
void TransferQueue(InStream& stream, std::vector<Request>& queue)
{
    static_assert(std::is_trivially_copyable_v<Request>);
    queue.clear();
    int32_t count = 0;
    if (!stream.ReadCount(count, 4 + static_cast<int64_t>(sizeof(Request))))
        return;
    CTesMem bytes;
    for (int32_t i = 0; i < count && bytes.Load(stream); ++i) {
        if (bytes.GetSize() != static_cast<int64_t>(sizeof(Request))) {
            stream.Fail(kStreamShortRead);
            return;
        }
        Request& request = queue.emplace_back();
        std::memcpy(&request, bytes.GetData(), sizeof(Request));
    }
}

// A reserved integer array: written empty, read and dropped.
struct ReservedArray {};
void Transfer(OutStream& stream, ReservedArray) { stream.WriteValue(int32_t{0}); }
void Transfer(InStream& stream, ReservedArray) { CTesMem().Load(stream); }

// A reserved integer written with a fixed value, read and dropped: a form saved with any
// other value there (older forms hold 0) loads as well.
struct ReservedValue {
    int32_t value;
};
void Transfer(OutStream& stream, ReservedValue reserved) { stream.WriteValue(reserved.value); }
void Transfer(InStream& stream, ReservedValue) { Transfer(stream, kReserved32); }

// A reserved object array: written empty. Its element class is unknown, so only an empty one
// can be read.
struct ReservedObjects {};
void Transfer(OutStream& stream, ReservedObjects) { stream.WriteValue(int32_t{0}); }
void Transfer(InStream& stream, ReservedObjects)
{
    int32_t count = 0;
    if (stream.ReadCount(count, 0) && count != 0)
        stream.Fail(kStreamShortRead);
}

// The columns: a count, then each column record's form.
void TransferColumns(OutStream& stream, const CTesObjectArray& columns)
{
    SaveOwnedArray(columns, stream);
}
void TransferColumns(InStream& stream, CTesObjectArray& columns)
{
    // Only whole columns are kept.
    columns.Clear();
    int32_t count = 0;
    if (!stream.ReadCount(count, 4 + 8))
        return;
    for (int32_t c = 0; c < count && stream.IsGood(); ++c) {
        auto column = TesCreate<rg_KorvelChaoLieKuangBiaoTouLie>();
        if (column->Load(stream))
            columns.Append(std::move(column));
    }
}

// The rows: a count, then each row record as a byte set.
void TransferRows(OutStream& stream, const GridRowList& rows)
{
    if (!WriteCount(stream, static_cast<int64_t>(rows.size())))
        return;
    for (const GridRow& row : rows) {
        if (WriteCount(stream, static_cast<int64_t>(row.Size())))
            stream.Write(row.Data(), static_cast<int64_t>(row.Size()));
    }
}
void TransferRows(InStream& stream, GridRowList& rows)
{
    rows.Clear();
    int32_t count = 0;
    if (!stream.ReadCount(count, 4 + GridRecord::FirstTextOffset))
        return;
    CTesMem record;
    for (int32_t r = 0; r < count && record.Load(stream); ++r) {
        // A record must hold its header; a shorter one would read as no row at all.
        if (record.GetSize() < GridRecord::FirstTextOffset) {
            stream.Fail(kStreamShortRead);
            return;
        }
        rows.AppendCopy(record.GetData(), static_cast<size_t>(record.GetSize()));
    }
}

// The record layout the rows are read with; a stream that names another cannot be held.
void TransferLayout(OutStream& stream)
{
    CTesMem(GridRecord::CellMarker, GridRecord::CellMarkerLength).Save(stream);
    stream.WriteValue(GridRecord::CellMarkerLength);
    stream.WriteValue(GridRecord::RowHeaderSize);
}
void TransferLayout(InStream& stream)
{
    CTesMem marker;
    int32_t markerLength = 0;
    int32_t headerSize = 0;
    if (!marker.Load(stream) || !stream.ReadValue(markerLength) || !stream.ReadValue(headerSize))
        return;
    const bool same = marker.GetSize() == GridRecord::CellMarkerLength &&
                      std::memcmp(marker.GetData(), GridRecord::CellMarker, 4) == 0 &&
                      markerLength == GridRecord::CellMarkerLength && headerSize == GridRecord::RowHeaderSize;
    if (!same)
        stream.Fail(kStreamShortRead);
}

}  // namespace

template <class Stream, class Self>
bool rg_KorvelChaoLieKuang::TransferStreamForm(Stream& stream, Self& self)
{
    // The container's own form, without coming back here through the virtual call.
    if constexpr (std::is_same_v<Stream, OutStream>)
        self.rg_ZuJianBuJuQi::Save(stream);
    else
        self.rg_ZuJianBuJuQi::Load(stream);
    TransferFields(stream, self.SelectionBackColor, self.SelectedTextColor, self.TextColor, self.BodyBackColor,
                   self.ReservedColor, self.BorderColor, self.GridLineColor, self.HeaderEmptyColor,
                   self.HeaderBackColor, self.HeaderHotColor, self.HeaderTextColor, self.HeaderScreenOffset,
                   Bounded(self.RowHeight, 0, kMaxDevicePixels), kReserved32,
                   Bounded(self.CellImageSize, 0, kMaxDesignPixels), Bounded(self.CheckBoxSize, 1, kMaxDevicePixels),
                   Bounded(self.TextHeight, 0, kMaxDevicePixels));
    TransferImages(stream, self.CellImageList, self.CellImageModes);
    TransferImages(stream, self.HeaderImageList, self.HeaderImageModes);
    TransferFields(stream, Bounded(self.HeaderImageSize, 0, kMaxDesignPixels), self.FirstVisibleColumn, self.HotColumn,
                   self.ResizeColumn, self.ResizeStartX, self.ResizeStartWidth, self.RedrawEnabled,
                   Bounded(self.TopRow, 0, kMaxTopRow),
                   self.CheckMode, self.VisibleRowCount, self.VerticalBarShown, self.HorizontalBarShown,
                   ReservedValue{-1}, kReserved32, kReserved32, kReserved32, self.DrawnHotColumn, self.BodyFont,
                   kReserved32, self.Shown);
    TransferQueue(stream, self.PaintQueue);
    TransferFields(stream, self.PaintBusy, self.PaintMutex, self.ProgressColumn, kReserved32,
                   Bounded(self.EllipsisWidth, 0, kMaxDevicePixels),
                   self.ProgressRect, self.ProgressColor, self.VisibleColumnRights, self.VisibleColumns,
                   self.PaintedTopRow);
    TransferMarks(stream, self.PaintedSelectionMarks);
    TransferMarks(stream, self.SelectionMarks);
    TransferFields(stream, self.HeaderCheckState);
    TransferQueue(stream, self.RelayoutQueue);
    // The cell tooltips are a map, which has no stream form.
    // A fixed height below 1 stands for the font's. The spacing may be negative as long as a row
    // (at least a check box high) and the header keep a pixel: the check box's size came first.
    TransferFields(stream, self.RelayoutBusy, self.RelayoutMutex, self.EditEnabled, kReserved32,
                   self.EmptyClickClears, Bounded(self.FixedRowHeight, INT32_MIN, kMaxDesignPixels),
                   Bounded(self.FixedHeaderHeight, INT32_MIN, kMaxDesignPixels), self.BodyFontFace,
                   Bounded(self.BodyFontSize, -kMaxFontPoints, kMaxFontPoints), self.HeaderFontFace,
                   Bounded(self.HeaderFontSize, -kMaxFontPoints, kMaxFontPoints), self.MultiSelect, self.CurrentRow,
                   self.SelectedRows, Bounded(self.CellPadding, 0, kMaxDevicePixels),
                   Bounded(self.RowSpacing, 1 - self.CheckBoxSize, kMaxDesignPixels), self.HeaderCheckBox,
                   self.ShowCheckBoxes);
    TransferColumns(stream, self.ColumnList);
    TransferRows(stream, self.RowList);
    TransferFields(stream, ReservedArray{}, ReservedArray{}, self.EditBox, self.VerticalBar, self.HorizontalBar,
                   self.HorizontalBarBackdrop, self.VerticalBarBackdrop, self.HeaderPanel, self.HeaderHoverTimer,
                   self.ResizeTimer, self.DragScrollTimer, self.BodyPanel, self.BodyBoard);
    TransferLayout(stream);
    return TransferFields(stream, self.NumberedTitles, self.LockMode, self.RowMutex, kReserved32, kReserved32,
                          kReserved32, kReserved32, ReservedObjects{}, self.DragArmed, self.LastHoverPoint,
                          self.HoverRow, self.HoverColumn, self.DragY, self.PressY, self.DragLastRow,
                          self.DragAnchorRow, self.DragRow, self.PressScreenY, self.TimerCursor, self.SpaceToggles,
                          self.PressedRow, self.PressedColumn, self.EditRow, self.EditColumn, self.HoverStale,
                          self.LastPressTick);
}

bool rg_KorvelChaoLieKuang::Save(OutStream& stream) const
{
    return TransferStreamForm(stream, *this);
}

bool rg_KorvelChaoLieKuang::Load(InStream& stream)
{
    if (!TransferStreamForm(stream, *this))
        return false;
    // Lists that are read side by side must have the same length (the image lists are held to
    // their modes as they are read).
    if (VisibleColumnRights.GetCount() != VisibleColumns.GetCount()) {
        VisibleColumnRights.Clear();
        VisibleColumns.Clear();
        stream.Fail(kStreamShortRead);
    }
    return stream.IsGood();
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
