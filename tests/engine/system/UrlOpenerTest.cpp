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

TEST(UrlOpenerTest, TheSystemGetsOnlyWellFormedAddresses) {
  UrlOpener opener;
  std::vector<std::string> handed;
  bool systemWorks = true;
  opener.SetHandler([&](const std::string& url) {
    handed.push_back(url);
    return systemWorks;
  });
  const char* bad[] = {"", "no-scheme", ":empty", "1app://x", "app:", "app://a b", "app://a\nb", "app://\x7f",
                       "app://caf\xc3\xa9", "ap p://x"};
  testing::internal::CaptureStderr();
  for (const char* url : bad) EXPECT_FALSE(opener.Open(url)) << url;
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(opener.OpenCount(), 0);

  EXPECT_TRUE(opener.Open("mailto:someone@example.org"));
  systemWorks = false;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(opener.Open("https://example.org"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not open https://example.org"), std::string::npos);
  EXPECT_EQ(handed, (std::vector<std::string>{"mailto:someone@example.org", "https://example.org"}));
}

}  // namespace
