/*
 * Holds the status-code descriptions as a table sorted by code and finds one by binary search. A
 * code missing from the table gives an empty view, so callers can tell a listed code from an
 * unlisted one.
 */
#include "app/http_status_texts.h"

#include <algorithm>
#include <iterator>

namespace rg_tessur_app {

// The entries must stay in strictly ascending code order with no duplicates, because
// HttpStatusDescription binary-searches them; an entry out of order can hide its neighbours from
// the search. The count must match the 42 of the extern declaration.
const HttpStatusText kHttpStatusTexts[42] = {
    {0, u"不明状态(Invalid)"},
    {100, u"已响应初始请求，继续其余请求(Continue)"},
    {101, u"服务器转到另外的协议(witching Protocols)"},
    {200, u"访问正常(OK)"},
    {201, u"服务器已创建文档,Location头中有该文档地址(Created)"},
    {202, u"已接受请求但处理尚未完成(Accepted)"},
    {203, u"返回的文档非官方(Non-Authoritative Information)"},
    {204, u"请求的文档没有更新(No Content)"},
    {205, u"重置当前显示的网页元素如表单(Reset Content)"},
    {206, u"服务器已完成Range头的GET请求(Partial Content)"},
    {300, u"存在多个文档位置，应在Location头中指明返回哪个(Multiple Choices)"},
    {301, u"文档已被永久性转移到新页面(Moved Permanently)"},
    {302, u"文档已被临时性转移到新页面(Found)"},
    {303, u"文档已被强制性GET转移到新页面(See Other)"},
    {304, u"原来已缓冲的文档可继续使用(Not Modified)"},
    {305, u"文档应该通过代理服务器访问(Use Proxy)"},
    {307, u"浏览器只能跟随对GET请求的重定向(Temporary Redirect)"},
    {400, u"请求出现语法错误(Bad Request)"},
    {401, u"访问被拒绝，该文档已被加密而请求非法(Unauthorized)"},
    {402, u"该状态无效(Payment Required)"},
    {403, u"因权限设置服务器拒绝了请求(Forbidden)"},
    {404, u"该文档已经不存在(Not Found)"},
    {405, u"请求方法不适用该文档(Method Not Allowed)"},
    {406, u"文档不符合请求类型被浏览器拒绝(Not Acceptable)"},
    {407, u"该请求需要代理服务器授权(Proxy Authentication Required)"},
    {408, u"请求超时，服务器可能挂起该文档(Request Time-out)"},
    {409, u"请求的文档与系统冲突导致失败(Conflict)"},
    {410, u"该文档已不存在且无法重定向到新页面(Gone)"},
    {411, u"服务器要求浏览器发送Content-Length头完成访问(Length Required)"},
    {412, u"请求头中指定的一些前提条件失败(Precondition Failed)"},
    {413, u"请求的文档过大，服务器可能稍后返回(Request Entity Too Large)"},
    {414, u"请求的网址太长(Request-URI Too Large)"},
    {415, u"不支持该媒体类型的请求处理(Unsupported Media Type)"},
    {416, u"服务器不能满足浏览器在请求中指定的Range头(Requested range not satisfiable)"},
    {417, u"执行失败(Expectation Failed)"},
    {423, u"发生错误且已被锁定(Lock Error)"},
    {500, u"服务器遇到了意料不到的情况不能完成请求(Internal Server Error)"},
    {501, u"服务器不支持完成请求所需要的功能(Not Implemented)"},
    {502, u"服务器代理转接时收到无效响应(Bad Gateway)"},
    {503, u"服务器由于维护或者负载过重未能应答(Service Unavailable)"},
    {504, u"服务器代理超时(Gateway Time-out)"},
    {505, u"服务器不兼容该HTTP版本的请求(HTTP Version not supported)"},
};

// Example for 404: lower_bound stops at the first entry whose code is not below 404, which is the
// 404 entry, so its text is returned. For 306 it stops at the 307 entry; the codes differ, so an
// empty view is returned.
std::u16string_view HttpStatusDescription(int32_t code)
{
    const auto* end = std::end(kHttpStatusTexts);
    const auto* it = std::lower_bound(std::begin(kHttpStatusTexts), end, code,
                                      [](const HttpStatusText& entry, int32_t c) { return entry.code < c; });
    // The equality check is needed because lower_bound gives the next higher entry on a miss, or
    // end for any code above 505.
    return it != end && it->code == code ? it->description : std::u16string_view();
}

}  // namespace rg_tessur_app
