// The grid's stream form: its settings in declaration order, its columns and its rows (each row
// record as a 32-bit length and its bytes).
#include <array>
#include <cstring>

#include "base/stream.h"
#include "controls/grid.h"

namespace rg_KorvelMingLingJi_ChuangKouZuJian {
namespace {

// Every 32-bit setting, in the order the stream holds them.
template <class Grid>
auto Settings(Grid& g)
{
    return std::array{&g.CellImageSize, &g.CheckBoxSize, &g.HeaderImageSize, &g.FirstVisibleColumn,
                      &g.RedrawEnabled, &g.TopRow, &g.CheckMode, &g.VisibleRowCount};
}

template <class Grid>
auto LaterSettings(Grid& g)
{
    return std::array{&g.BodyFontSize, &g.HeaderFontSize, &g.MultiSelect, &g.CurrentRow};
}

template <class Grid>
auto LastSettings(Grid& g)
{
    return std::array{&g.CellPadding, &g.HeaderCheckBox, &g.ShowCheckBoxes};
}

bool WriteCount(OutStream& stream, int64_t count)
{
    if (count > INT32_MAX) {
        stream.Fail(kStreamWriteRefused);
        return false;
    }
    return stream.WriteValue(static_cast<int32_t>(count));
}

bool ReadCount(InStream& stream, int32_t& count)
{
    if (!stream.ReadValue(count))
        return false;
    if (count < 0) {
        stream.Fail(kStreamShortRead);
        return false;
    }
    return true;
}

// The layout the records are read with; a stream that names another cannot be held.
bool WriteLayout(OutStream& stream)
{
    return CTesMem(GridRecord::CellMarker, GridRecord::CellMarkerLength).Save(stream) &&
           stream.WriteValue(GridRecord::CellMarkerLength) && stream.WriteValue(GridRecord::RowHeaderSize);
}

bool ReadLayout(InStream& stream)
{
    CTesMem marker;
    int32_t markerLength = 0;
    int32_t headerSize = 0;
    if (!marker.Load(stream) || !stream.ReadValue(markerLength) || !stream.ReadValue(headerSize))
        return false;
    const bool same = marker.GetSize() == GridRecord::CellMarkerLength &&
                      std::memcmp(marker.GetData(), GridRecord::CellMarker, 4) == 0 &&
                      markerLength == GridRecord::CellMarkerLength && headerSize == GridRecord::RowHeaderSize;
    if (!same)
        stream.Fail(kStreamShortRead);
    return same;
}

}  // namespace

bool rg_KorvelChaoLieKuang::Save(OutStream& stream) const
{
    for (const int32_t* value : Settings(*this))
        stream.WriteValue(*value);
    VisibleColumns.Save(stream);
    for (const int32_t* value : LaterSettings(*this))
        stream.WriteValue(*value);
    SelectedRows.Save(stream);
    for (const int32_t* value : LastSettings(*this))
        stream.WriteValue(*value);
    WriteCount(stream, ColumnList.GetCount());
    for (int32_t c = 0; c < GetColumnCount(); ++c)
        GetColumn(c)->Save(stream);
    WriteCount(stream, GetRowCount());
    for (const GridRow& row : RowList) {
        if (WriteCount(stream, static_cast<int64_t>(row.Size())))
            stream.Write(row.Data(), static_cast<int64_t>(row.Size()));
    }
    WriteLayout(stream);
    stream.WriteValue(NumberedTitles);
    stream.WriteValue(LockMode);
    return stream.IsGood();
}

bool rg_KorvelChaoLieKuang::Load(InStream& stream)
{
    for (int32_t* value : Settings(*this))
        stream.ReadValue(*value);
    VisibleColumns.Load(stream);
    for (int32_t* value : LaterSettings(*this))
        stream.ReadValue(*value);
    SelectedRows.Load(stream);
    for (int32_t* value : LastSettings(*this))
        stream.ReadValue(*value);
    RowList.Clear();
    ColumnList.Clear();
    int32_t count = 0;
    if (ReadCount(stream, count)) {
        for (int32_t c = 0; c < count && stream.IsGood(); ++c) {
            auto column = TesCreate<rg_KorvelChaoLieKuangBiaoTouLie>();
            if (column->Load(stream))
                ColumnList.Append(std::move(column));
        }
    }
    if (stream.IsGood() && ReadCount(stream, count)) {
        CTesMem record;
        for (int32_t r = 0; r < count && record.Load(stream); ++r) {
            // A record must hold its header; a shorter one would read as no row at all.
            if (record.GetSize() < GridRecord::FirstTextOffset) {
                stream.Fail(kStreamShortRead);
                break;
            }
            RowList.AppendCopy(record.GetData(), static_cast<size_t>(record.GetSize()));
        }
    }
    if (stream.IsGood())
        ReadLayout(stream);
    stream.ReadValue(NumberedTitles);
    stream.ReadValue(LockMode);
    return stream.IsGood();
}

}  // namespace rg_KorvelMingLingJi_ChuangKouZuJian
