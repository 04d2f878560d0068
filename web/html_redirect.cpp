/*
 * Finds where a page sends the browser on its own. Comments are stripped with one shared regex.
 * The head's first meta refresh is tried first, then the first script's location assignment, and
 * the target found is resolved against the base URL.
 */
#include "web/html_redirect.h"

#include <mutex>

#include "foundation/keyword_search.h"
#include "foundation/regex.h"
#include "foundation/text_cutting.h"
#include "web/url_helpers.h"

namespace rg_Korvel_MingLingJi {

namespace {

// The target named by a meta refresh's content: in single quotes, in double quotes, or bare
// up to the end.
CWString RefreshTarget(const CWString& content)
{
    // The quoted forms are tried first so their quotes stay out of the target; the bare form takes
    // everything after "URL=", so "0; URL=/next" gives "/next".
    CWString target = GetTextBetween(content.View(), u"URL='", u"'", true);
    if (target.IsEmpty())
        target = GetTextBetween(content.View(), u"URL=\"", u"\"", true);
    if (target.IsEmpty())
        target = GetTextBetween(content.View(), u"URL=", u"", true);
    return target;
}

CWString ScriptTarget(const CWString& script, PageElementSearch& search)
{
    // The first of these names with a non-empty value wins; a replace call's argument, stripped of
    // quotes, is read only after all of them fail.
    for (std::u16string_view name : {u"location.href", u"self.location", u"window.location", u"top.location"}) {
        CWString value = search.GetAttributeValue(script.View(), name);
        if (!value.IsEmpty())
            return value;
    }
    CWString target = GetTextBetween(script.View(), u"window.location.replace(", u")", true);
    target.Replace(u"\"", u"");
    target.Replace(u"'", u"");
    return target;
}

}  // namespace

void StripHtmlComments(CWString& text)
{
    static std::mutex lock;
    static rg_KorvelZhengZeBiaoDaShiLei comments;
    // The lock covers the one-time compile and every replace, since all callers share this
    // expression object.
    std::lock_guard guard(lock);
    if (!comments.Created)
        comments.Compile(u"<!--[\\s\\S]*?-->", 1);
    comments.ReplaceInPlace(text, u"");
}

CWString FindHtmlRedirect(std::u16string_view page, std::u16string_view base, PageElementSearch& search)
{
    CWString withoutComments(page);
    StripHtmlComments(withoutComments);
    CWString withoutNoscript = withoutComments;
    search.RemoveElements(withoutNoscript, u"noscript");
    CWString head = search.FindFirstElement(withoutNoscript.View(), u"head");
    // Without a head, the whole comment-free page, noscript included, is searched.
    if (head.IsEmpty())
        head = withoutComments;

    CWString meta = search.FindFirstElement(head.View(), u"meta,http-equiv=refresh");
    if (!meta.IsEmpty()) {
        CWString target = RefreshTarget(search.GetAttributeValue(meta.View(), u"content"));
        if (!target.IsEmpty())
            return ResolveRelativeUrl(base, target);
    }

    StripHtmlComments(withoutComments);
    CWString script = search.FindFirstElement(withoutComments.View(), u"script");
    if (script.IsEmpty() || MatchKeywordList(script.View(), u"if(|if ("))
        return CWString();
    CWString target = ScriptTarget(script, search);
    // A bare "//" is refused rather than resolved.
    if (target.IsEmpty() || target == u"//")
        return CWString();
    return ResolveRelativeUrl(base, target);
}

CWString FindHtmlRedirect(std::u16string_view page, std::u16string_view base)
{
    std::unique_ptr<PageElementSearch> search = MakePageElementSearch();
    return search ? FindHtmlRedirect(page, base, *search) : CWString();
}

}  // namespace rg_Korvel_MingLingJi
