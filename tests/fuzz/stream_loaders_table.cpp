/*
 * Builds a table that pairs a short name with a factory for each listed class, and hands it out as
 * a read-only span. Each factory is an instantiation of Make, which creates the object through the
 * class's own class info and wraps it in a TesPtr<CTesObject>, so every entry yields its object
 * the same way. The table is a constant array in an anonymous namespace, and StreamLoaders is its
 * only way out. Entries keep their declaration order, so callers see them in the order written
 * here.
 */
#include "stream_loaders.h"

#include "app/main_window.h"
#include "app/startup.h"
#include "app/statistics_panel.h"
#include "base/mem.h"
#include "base/text_array.h"
#include "base/u8string.h"
#include "base/value_arrays.h"
#include "base/web_response.h"
#include "base/wstring.h"
#include "brandstrip/brand_strip.h"
#include "controls/colour_chooser.h"
#include "controls/component_config.h"
#include "controls/drop_down_box.h"
#include "controls/drop_down_item.h"
#include "controls/grid.h"
#include "controls/grid_column.h"
#include "controls/input_box.h"
#include "controls/pie_chart.h"
#include "controls/tab_strip.h"
#include "drawing/button.h"
#include "drawing/coordinate_pair.h"
#include "drawing/font_descriptor.h"
#include "drawing/layout_position.h"
#include "drawing/picture_group.h"
#include "drawing/scroll_bar.h"
#include "drawing/svg_drawing.h"
#include "engine/column_index.h"
#include "foundation/csv_parser.h"
#include "foundation/fast_text_search.h"
#include "foundation/ini_file.h"
#include "foundation/ini_set.h"
#include "foundation/keyword_tree.h"
#include "foundation/line_reader.h"
#include "foundation/queue.h"
#include "foundation/regex.h"
#include "foundation/thread_pool.h"
#include "foundation/time_measurement.h"
#include "web/character_walker.h"
#include "web/json_document.h"
#include "web/json_node.h"
#include "web/key_value_pair.h"
#include "web/page_parser.h"
#include "web/web_request.h"

namespace {

// Each instantiation is a plain function with no arguments and no state, which is what lets it sit
// in the table next to the name.
template <class T>
TesPtr<CTesObject> Make()
{
    // Creates the object through T's registered class info rather than by a constructor call, so T
    // must provide a static ClassInfo(). A new object is made on every call; nothing is cached
    // between calls.
    return TesPtr<CTesObject>(T::ClassInfo().CreateObject());
}

using namespace rg_Korvel_MingLingJi;
using namespace rg_KorvelMingLingJi_ChuangKouZuJian;

// Left out: the timer and the hover tracker, whose loaded state starts timers or window hooks.
const StreamLoader kLoaders[] = {
    {"bytes", Make<CTesMem>},
    {"text", Make<CWString>},
    {"utf8_text", Make<CU8String>},
    {"text_array", Make<rg_tessur_base::rg_WenBenShuZuLei>},
    {"int_array", Make<rg_tessur_base::rg_ZhengShuShuZuLei>},
    {"long_array", Make<rg_tessur_base::rg_ChangZhengShuShuZuLei>},
    {"double_array", Make<rg_tessur_base::rg_XiaoShuShuZuLei>},
    {"bool_array", Make<rg_tessur_base::rg_LuoJiXingShuZuLei>},
    {"char_array", Make<rg_tessur_base::rg_ZiFuShuZuLei>},
    {"web_response", Make<rg_tessur_windows_WangLao::rg_WangYeFangWenXiangYingLei>},
    {"fast_text_search", Make<rg_KorvelKuaiSuXinZhaoWenBenLei>},
    {"regex", Make<rg_KorvelZhengZeBiaoDaShiLei>},
    {"queue", Make<rg_KorvelDuiLieLei>},
    {"csv_parser", Make<rg_KorvelCSVJieXiLei>},
    {"ini_set", Make<rg_KorvelNeiCunPeiZhiJiLei>},
    {"ini_file", Make<rg_KorvelPeiZhiLei>},
    {"keyword_tree", Make<rg_KorvelZiDianShu>},
    {"keyword_byte_tree", Make<rg_KorvelZiDianShuZiJieJiBan>},
    {"line_reader", Make<rg_KorvelDouRuYiHangLei>},
    {"thread_pool", Make<rg_KorvelXianChengChiLei>},
    {"time_measurement", Make<rg_KorvelShiJianCeLiangLei>},
    {"coordinate_pair", Make<rg_KorvelZuoBiao>},
    {"layout_position", Make<rg_KorvelWeiZhiLei>},
    {"font_descriptor", Make<rg_KorvelZiTiLei1>},
    {"svg_drawing", Make<rg_tessur_Dorsett_SVGHuiZhiKu::rg_SVGHuiZhiLei>},
    {"scroll_bar", Make<rg_KorvelGunDongTiao1>},
    {"button", Make<rg_KorvelAnNiu1>},
    {"picture_group", Make<rg_KorvelTuPianZu>},
    {"drop_down_item", Make<rg_KorvelXiangMu>},
    {"drop_down_box", Make<rg_KorvelZuGeKuang1>},
    {"grid_column", Make<rg_KorvelChaoLieKuangBiaoTouLie>},
    {"grid", Make<rg_KorvelChaoLieKuang>},
    {"pie_chart", Make<rg_KorvelBingXingTuLei>},
    {"tab_strip", Make<rg_KorvelXuanZeGa3>},
    {"input_box", Make<rg_KorvelShuRuKuangLei>},
    {"colour_chooser", Make<rg_KorvelYanSeXuanZeChuangKouLei>},
    {"component_config", Make<rg_KorvelMFCZuJianPeiZhiLei>},
    {"column_index", Make<rg_tessur_app::rg_LieSuoYinLei>},
    {"json_node", Make<rg_KorvelJSONJieDian>},
    {"json_holder", Make<rg_KorvelJSONKanTao>},
    {"json", Make<rg_KorvelJSONLei>},
    {"page_parser", Make<rg_KorvelWangYeJieXiLei>},
    {"key_value_pair", Make<rg_KorvelJianZhiLei>},
    {"character_walker", Make<rg_KorvelWenBenQuChanZiLei>},
    {"web_request", Make<rg_KorvelWangYeFangWenLei>},
    {"brand_strip", Make<rg_Korvel_GongNengChuangKou::rg_KorvelPinPaiHengFuLei1>},
    {"statistics_panel", Make<rg_tessur_app::rg_JingXiTongJiLei>},
    {"main_window", Make<rg_tessur_app::rg_ZhuChuangKouLei>},
    {"startup", Make<rg_tessur_app::rg_startup_class>},
};

}  // namespace

// The array converts to the span, whose size is fixed at compile time by the number of entries, so
// adding a line to kLoaders needs no other change here.
std::span<const StreamLoader> StreamLoaders()
{
    // kLoaders has static storage duration, so the returned span stays valid for the whole program
    // and may be kept by the caller.
    return kLoaders;
}
