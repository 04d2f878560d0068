/*
 * Checks that a rg_KorvelWangZhiChongDingXiangLei holds its WinHttpRequest through a shared
 * pointer that copies share until Reset gives one its own. Also checks that UrlRedirectResolver
 * returns the same instance on every call.
 */
#include "web/url_redirect_resolver.h"

#include <gtest/gtest.h>

#include "platform/com/winhttp_request.h"

using namespace rg_Korvel_MingLingJi;

TEST(UrlRedirectResolver, HoldsOneRequestObjectThatCopiesShare)
{
    rg_KorvelWangZhiChongDingXiangLei resolver;
    ASSERT_NE(resolver.WinHttpRequest, nullptr);
    rg_KorvelWangZhiChongDingXiangLei copy = resolver;
    EXPECT_EQ(copy.WinHttpRequest, resolver.WinHttpRequest);
    // A use count of 2 shows the copy shares the request object rather than holding one of its
    // own.
    EXPECT_EQ(resolver.WinHttpRequest.use_count(), 2);

    // Resetting builds a fresh object with a request object of its own.
    copy.Reset();
    ASSERT_NE(copy.WinHttpRequest, nullptr);
    EXPECT_NE(copy.WinHttpRequest, resolver.WinHttpRequest);
    EXPECT_EQ(resolver.WinHttpRequest.use_count(), 1);
}

TEST(UrlRedirectResolver, ProcessInstanceIsMadeOnce)
{
    rg_KorvelWangZhiChongDingXiangLei& first = UrlRedirectResolver();
    EXPECT_EQ(&first, &UrlRedirectResolver());
    EXPECT_NE(first.WinHttpRequest, nullptr);
}
