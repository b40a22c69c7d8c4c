/*
 * Checks which links Open accepts: an accepted one returns true and a refused one false, each
 * leaving one log line, with headless mode on for the accepted ones.
 */
#include <gtest/gtest.h>

#include "engine/platform/OpenUrl.h"
#include "tests/helpers/LogCapture.h"

using engine::OpenUrl;

namespace {

TEST(OpenUrl, HeadlessOnlyLogsAcceptedLinks) {
  OpenUrl::SetHeadless(true);
  for (const char* url : {"https://brickvolley.example/privacy", "http://example.com/a?b=c&d=e#f"}) {
    LogCapture log;
    EXPECT_TRUE(OpenUrl::Open(url));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], std::string("OpenUrl: ") + url);
  }
  // The switch is static, so it would carry over into tests run later in the same process.
  OpenUrl::SetHeadless(false);
}

TEST(OpenUrl, RefusesAnythingButPlainHttpLinks) {
  for (const char* url : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "--help",
                          " https://example.com", "https://example.com/a b", "https://example.com/\n",
                          "https://example.com/\x7f", "xhttps://example.com"}) {
    LogCapture log;
    EXPECT_FALSE(OpenUrl::Open(url)) << url;
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

}  // namespace
