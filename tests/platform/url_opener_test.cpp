// Which web addresses the game may open: https with a host, nothing a shell or file could use.
#include "platform/common/url_opener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, OnlyHttpsAddressesWithAHost) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/", true},
      {"https://example.com/page?id=12&x=y#top", true},
      {"http://example.com/", false},
      {"HTTPS://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {" https://example.com/", false},
      {"https://example.com/ && rm -rf ~", false},
      {"https://example.com/\n", false},
      {"", false},
  };
  // The quotes make an empty address or a leading space visible in a failure.
  for (const Case& c : cases) EXPECT_EQ(plat::allowedUrl(c.url), c.allowed) << '"' << c.url << '"';
}

TEST(UrlOpener, RefusalNamesTheAddress) {
  std::string error;
  EXPECT_FALSE(plat::openUrl("ftp://example.com/file", error));
  EXPECT_NE(error.find("ftp://example.com/file"), std::string::npos) << error;
}

}  // namespace
