// Writes the stream loaders' seeds: for every class of the table the stream form of a new
// instance, and for some classes that of an instance with content, each saved by the class
// itself. Run by hand when the table or a stream form changes:
//   build/release/tests/fuzz/make_stream_seeds tests/fuzz/corpus/stream_loaders
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/mem.h"
#include "base/stream.h"
#include "base/text_array.h"
#include "base/win_form.h"
#include "base/value_arrays.h"
#include "controls/drop_down_box.h"
#include "controls/grid.h"
#include "controls/pie_chart.h"
#include "controls/tab_strip.h"
#include "drawing/coordinate_pair.h"
#include "drawing/font_descriptor.h"
#include "foundation/ini_set.h"
#include "foundation/line_reader.h"
#include "foundation/thread_pool.h"
#include "fuzz_application.h"
#include "stream_loaders.h"
#include "platform/window/message_loop.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "web/json_document.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

constexpr int64_t kMaxSeedSize = 16 * 1024;

void WriteSeed(const std::filesystem::path& folder, std::string_view name, std::string_view variant,
               const CTesObject& object)
{
    CTesMem bytes;
    {
        MemorySink sink(bytes);
        OutStream out(sink);
        object.Save(out);
    }
    // A big seed slows every mutation down; the loader meets such forms through smaller ones.
    if (bytes.GetSize() > kMaxSeedSize) {
        std::printf("%.*s: %lld bytes, left out\n", static_cast<int>(name.size()), name.data(),
                    static_cast<long long>(bytes.GetSize()));
        return;
    }
    std::ofstream file(folder / (std::string(name) + (variant.empty() ? "" : "_") + std::string(variant)),
                       std::ios::binary);
    file.write(name.data(), static_cast<std::streamsize>(name.size()));
    file.put('\0');
    file.write(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_stream_seeds FOLDER\n");
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    for (const StreamLoader& loader : StreamLoaders())
        WriteSeed(folder, loader.name, "", *loader.make());

    using namespace rg_Korvel_MingLingJi;
    using namespace rg_KorvelMingLingJi_ChuangKouZuJian;

    rg_KorvelChaoLieKuang grid;
    grid.AddColumn(CWString(u"序号"), 40, -1);
    grid.AddColumn(CWString(u"地址"), 120, 2);
    grid.AddColumn(CWString(u"状态"), 60, -1);
    const std::u16string_view row1[] = {u"1", u"10.0.0.1", u"200"};
    const std::u16string_view row2[] = {u"2", u"fe80::1"};
    grid.InsertRow(0, u"", 7, -1, row1, false, false);
    grid.InsertRow(1, u"", 9, 3, row2, true, false);
    WriteSeed(folder, "grid", "rows", grid);

    rg_KorvelZuGeKuang1 box;
    box.AddItem(u"全部", 0, u"all");
    box.AddItem(u"蜘蛛", 2, u"spider");
    WriteSeed(folder, "drop_down_box", "items", box);
    // Forms that say where an open list stood in a window; a loaded box's list starts closed.
    box.ListOpen = 1;
    box.AppliedOpenState = 1;
    box.ListHeight = 65536;
    WriteSeed(folder, "drop_down_box", "list_open_65536_high", box);
    box.AppliedOpenState = 0;
    box.WasShown = 1;
    box.ClosedHeight = 0;
    WriteSeed(folder, "drop_down_box", "list_open_not_applied_laid_out_at_creation", box);
    box.ListOpen = 0;
    box.WasShown = 0;
    box.AppliedOpenState = 1;
    box.OpensUpward = 1;
    WriteSeed(folder, "drop_down_box", "closed_applied_upward", box);
    box.OpensUpward = 0;
    box.SavedRect = plat::RECT{INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX};
    WriteSeed(folder, "drop_down_box", "lifted_saved_rect_at_the_end_of_int", box);
    // The box's own form, saved while its list was open upward in a window 1400 pixels high.
    {
        CTesWinForm tall;
        tall.Create(nullptr, 0, 0, 640, 1400);
        rg_KorvelZuGeKuang1 open;
        std::u16string many;
        for (int i = 0; i < 60; ++i)
            many += u"项\r\n";
        open.SetItemsText(many);
        if (open.CreateIn(tall, 8, 1360, 200, 30)) {
            open.Show();
            plat::ProcessPendingMessages();
            plat::SendMessage(open.Face.GetWindow(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(196, 15));
            plat::SendMessage(open.Face.GetWindow(), plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(196, 15));
            WriteSeed(folder, "drop_down_box", "own_form_list_open_upward", open);
            open.DestroyWindow();
        }
        tall.DestroyWindow();
        plat::ProcessPendingMessages();
    }

    rg_KorvelZiTiLei1 font;
    font.Face = CWString(u"Noto Sans CJK SC");
    font.Size = 14;
    font.Bold = 1;
    font.Angle = 900;
    WriteSeed(folder, "font_descriptor", "bold", font);

    rg_KorvelJSONLei json;
    CWString reply(u"{\"a\": [1, {\"b\": \"c\"}], \"名\": \"值\"}");
    json.Parse(reply);
    WriteSeed(folder, "json", "parsed", json);

    rg_tessur_base::rg_WenBenShuZuLei texts;
    texts.Append(u"one");
    texts.Append(u"");
    texts.Append(u"三");
    WriteSeed(folder, "text_array", "three", texts);

    rg_KorvelNeiCunPeiZhiJiLei ini;
    ini.ParseText(u"[s]\r\nk=v\r\n[t]\r\na=1\r\n");
    WriteSeed(folder, "ini_set", "two_sections", ini);

    // Objects with content that their use in the fuzz target works on, and forms that the
    // loaders refuse: each holds one value no object of its class can take.
    rg_KorvelXianChengChiLei pool;
    pool.AddJob(1, 2, 3, u"a", u"b", u"c");
    pool.AddJob(4, 5, 6, u"", u"乙", u"");
    WriteSeed(folder, "thread_pool", "jobs", pool);

    rg_KorvelBingXingTuLei chart;
    {
        rg_tessur_base::rg_WenBenShuZuLei legend;
        legend.Append(u"蜘蛛 (60%)");
        rg_tessur_base::rg_ZhengShuShuZuLei values;
        values.AppendValues(60, 30, 10);
        rg_KorvelZuoBiao none = TesAbsent<rg_KorvelZuoBiao>();
        chart.Draw(CWString(u"占比 (访问总数100)"), legend, values, none, -1);  // no window: stored
    }
    WriteSeed(folder, "pie_chart", "data", chart);

    rg_KorvelXuanZeGa3 strip;
    strip.TabsText = CWString(u"按时段统计|按URL统计|按IP统计|按状态统计");
    strip.TabPadding = 20;
    strip.WrapRows = 1;
    strip.FitColumns = 2;
    WriteSeed(folder, "tab_strip", "tabs", strip);
    strip.TabHeight = 2000000000;
    WriteSeed(folder, "tab_strip", "tab_height_no_screen_shows", strip);

    rg_KorvelChaoLieKuang spaced;
    spaced.RowSpacing = -100000;
    WriteSeed(folder, "grid", "row_spacing_below_a_pixel", spaced);

    rg_KorvelDouRuYiHangLei reader;
    reader.Text = CWString(u"a\r\nb\nc\r");
    reader.SetText();
    WriteSeed(folder, "line_reader", "text", reader);
    reader.LastIndex = 100;
    WriteSeed(folder, "line_reader", "last_index_past_the_text", reader);
    return 0;
}
