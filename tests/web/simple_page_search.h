// A plain element search for the redirect finder's tests, standing in for the page parser:
// elements without nesting, one attribute condition, values quoted or bare, names read from
// after a blank or ">".
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "web/page_element_search.h"

namespace webtest {

// Each public method works on an ASCII-lowercased copy of its input, so names match in any case,
// but cuts its result from the original input, which keeps its case; Lower keeps every length, so
// positions carry over.
class SimplePageSearch : public rg_Korvel_MingLingJi::PageElementSearch {
public:
    static std::unique_ptr<rg_Korvel_MingLingJi::PageElementSearch> Make()
    {
        return std::make_unique<SimplePageSearch>();
    }

    // Empty when nothing matches. For example, query "title" on "<title>A</title>" finds '<' at 0,
    // '>' at 6 and "</title>" at 8, so the element ends at 8 + 5 + 3 = 16 and the whole text is
    // returned.
    CWString FindFirstElement(std::u16string_view page, std::u16string_view query) override
    {
        auto [begin, end] = Locate(page, query);
        return begin == npos ? CWString() : CWString(page.substr(begin, end - begin));
    }

    void RemoveElements(CWString& page, std::u16string_view query) override
    {
        std::u16string text(page.View());
        // Locate starts again from the front after each erase, because erasing shifts every later
        // position.
        for (auto [begin, end] = Locate(text, query); begin != npos; std::tie(begin, end) = Locate(text, query))
            text.erase(begin, end - begin);
        page = CWString(text);
    }

    CWString GetAttributeValue(std::u16string_view tag, std::u16string_view name) override
    {
        // A name begins the text or follows a blank or ">", as an attribute does.
        std::u16string lower = Lower(tag);
        size_t at = lower.find(Lower(name));
        while (at != npos && at > 0 && std::u16string_view(u" \t\r\n>").find(lower[at - 1]) == npos)
            at = lower.find(Lower(name), at + 1);
        if (at == npos)
            return CWString();
        // Blanks may stand between the name and '='. A found name not followed by '=' ends the
        // search with an empty value.
        size_t i = lower.find_first_not_of(u" \t\r\n", at + name.size());
        if (i == npos || lower[i] != u'=')
            return CWString();
        i = lower.find_first_not_of(u" \t\r\n", i + 1);
        if (i == npos)
            return CWString();
        size_t stop;
        if (lower[i] == u'"' || lower[i] == u'\'') {
            // An unclosed quote leaves stop at npos, so the value runs to the end of the tag.
            stop = lower.find(lower[i], i + 1);
            ++i;
        } else {
            // A bare value ends at a blank, '>' or ';', so content=5;url=x gives 5.
            stop = lower.find_first_of(u" \t\r\n>;", i);
        }
        CWString value(tag.substr(i, stop == npos ? npos : stop - i));
        value.Trim();
        return value;
    }

private:
    static constexpr size_t npos = std::u16string::npos;

    static std::u16string Lower(std::u16string_view text)
    {
        std::u16string out(text);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; });
        return out;
    }

    // [begin, end) of the first element "name" or "name,key=value" (the value a word of the
    // attribute's value); npos when there is none.
    std::pair<size_t, size_t> Locate(std::u16string_view page, std::u16string_view query)
    {
        std::u16string lower = Lower(page);
        std::u16string name(query.substr(0, query.find(u',')));
        std::u16string key;
        std::u16string word;
        if (query.find(u',') != npos) {
            std::u16string condition(query.substr(query.find(u',') + 1));
            key = condition.substr(0, condition.find(u'='));
            // Without '=', npos + 1 wraps to 0, so key and word both take the whole condition.
            word = condition.substr(condition.find(u'=') + 1);
        }
        for (size_t at = lower.find(u"<" + name); at != npos; at = lower.find(u"<" + name, at + 1)) {
            // Past the end of the page the next character counts as '>'. A following letter or
            // digit means a longer name, as "<ab" is for "a", and that hit is skipped.
            char16_t next = at + 1 + name.size() < lower.size() ? lower[at + 1 + name.size()] : u'>';
            if ((next >= u'a' && next <= u'z') || (next >= u'0' && next <= u'9'))
                continue;
            size_t close = lower.find(u'>', at);
            // No '>' after this '<' means there is none after any later hit either.
            if (close == npos)
                break;
            std::u16string_view tag(lower.data() + at, close + 1 - at);
            // The word may appear anywhere in the lowercased value, so "nav" matches class="nav
            // main" and "navbar" alike.
            if (!key.empty() && GetAttributeValue(tag, key).View().find(word) == npos)
                continue;
            // Nesting is not counted: the first matching closing tag ends the element, and without
            // one the element is the opening tag alone.
            size_t endTag = lower.find(u"</" + name + u">", close);
            size_t end = endTag == npos ? close + 1 : endTag + name.size() + 3;
            return {at, end};
        }
        return {npos, npos};
    }
};

}  // namespace webtest
