#include "core/output/irc_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::output {
namespace {

const AnsiTheme& C64 = *findAnsiTheme("c64-blue");
// The colour code's lead byte, kept apart so that the digits after it read as digits.
const std::string Code = "\x03";

TEST(IrcText, ColourCodesAlwaysHaveTwoDigits) {
  EXPECT_EQ(ircColorCode(4, 1), Code + "04,01");
  EXPECT_EQ(ircColorCode(14, 2), Code + "14,02");
  EXPECT_EQ(ircThemeFor(C64), (PaletteTheme{14, 2, 11}));
}

TEST(IrcText, ColoursByThemeOrRainbow) {
  const std::string grey = Code + "14,02";  // c64-blue: grey on navy, cyan accents
  const std::string cyan = Code + "11,02";
  struct Case {
    const char* name;
    std::string art;
    std::optional<std::string_view> rainbow;
    std::string text;
  };
  const Case cases[] = {
      {"theme, accents drawn as in the ANSI export", "ab cd", std::nullopt,
       grey + "ab\x0f " + cyan + "cd\x0f"},
      {"a digit after a code stays a character", "42", std::nullopt, cyan + "4" + grey + "2\x0f"},
      {"CR LF between lines, UTF-8 kept", "╔╗\n\n█", std::nullopt,
       grey + "╔╗\x0f\r\n\r\n" + grey + "█\x0f"},
      // Two columns: #ff0000 (red, 4) and #ff0088 (purple, 6) on the ground's nearest, black.
      {"rainbow across the columns", "ab\nab", "horizontal",
       Code + "04,01a" + Code + "06,01b\x0f\r\n" + Code + "04,01a" + Code + "06,01b\x0f"},
      {"controls never reach the client", "a\tb\x03", std::nullopt, grey + "a b?\x0f"},
      {"empty art", "", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buildIrc(c.art, C64, c.rainbow), c.text) << c.name;
  }
}

}  // namespace
}  // namespace quillon::output
