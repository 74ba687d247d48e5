/*
 * Checks which addresses an opener records, refuses or hands to a system handler. Without a
 * handler, a well-formed address is only remembered and counted; with one, web addresses are
 * passed on and the handler's answer becomes the result. The handler here keeps what it receives,
 * which tells a refused address from one that was handed over and failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/system/UrlOpener.h"

using namespace engine;

namespace {

TEST(UrlOpenerTest, WithoutASystemOpenerAddressesAreOnlyRecorded) {
  World w;
  UrlOpener& opener = UrlOpener::Current();
  EXPECT_EQ(&opener, &w.Service<UrlOpener>());
  EXPECT_FALSE(opener.HasHandler());
  EXPECT_TRUE(opener.Open("https://example.org/a?b=c"));
  EXPECT_TRUE(opener.Open("app://user?name=x.y_z"));
  EXPECT_EQ(opener.LastUrl(), "app://user?name=x.y_z");
  EXPECT_EQ(opener.OpenCount(), 2);
}

TEST(UrlOpenerTest, TheSystemGetsOnlyWellFormedWebAddresses) {
  UrlOpener opener;
  std::vector<std::string> handed;
  bool systemWorks = true;
  // The captures are by reference, so changing systemWorks later changes the handler's answer.
  opener.SetHandler([&](const std::string& url) {
    handed.push_back(url);
    return systemWorks;
  });
  // No scheme, a scheme starting with a digit, nothing after the colon, spaces, control characters
  // or bytes beyond ASCII: none of these may be counted or handed over.
  const char* bad[] = {"", "no-scheme", ":empty", "1app://x", "app:", "app://a b", "app://a\nb", "app://\x7f",
                       "app://caf\xc3\xa9", "ap p://x"};
  testing::internal::CaptureStderr();
  for (const char* url : bad) EXPECT_FALSE(opener.Open(url)) << url;
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(opener.OpenCount(), 0);

  // Other schemes could start a program (a deep link, a file, a script): recorded, not opened.
  testing::internal::CaptureStderr();
  for (const char* url : {"mailto:someone@example.org", "file:///bin/sh", "market://details?id=x", "javascript:x"})
    EXPECT_FALSE(opener.Open(url)) << url;
  EXPECT_NE(testing::internal::GetCapturedStderr().find("only web addresses are opened, not file:///bin/sh"),
            std::string::npos);
  // Although Open returned false, the last well-formed address is still recorded.
  EXPECT_EQ(opener.LastUrl(), "javascript:x");
  EXPECT_TRUE(handed.empty());

  // The scheme matches in either case, and the address is passed on unchanged.
  EXPECT_TRUE(opener.Open("HTTPS://example.org/privacy?lang=de"));
  systemWorks = false;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(opener.Open("https://example.org"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not open https://example.org"), std::string::npos);
  // The failed address is listed too: the handler was called and said no.
  EXPECT_EQ(handed, (std::vector<std::string>{"HTTPS://example.org/privacy?lang=de", "https://example.org"}));
}

TEST(UrlOpenerTest, WebAddresses) {
  for (const char* url : {"http://a", "https://127.0.0.1:8080/x?y=z", "HTTPS://Example.org"})
    EXPECT_TRUE(UrlOpener::IsWebAddress(url)) << url;
  for (const char* url : {"", "http://", "https:/x", "ftp://a", "file:///etc", "javascript:alert(1)", "http:// a",
                          "http://a b", "market://details?id=x", "http:///path"})
    EXPECT_FALSE(UrlOpener::IsWebAddress(url)) << url;
}

}  // namespace
