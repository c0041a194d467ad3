#include "core/generate/simple_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace quillon::generate {
namespace {

using Fonts = std::vector<std::string_view>;

Fonts asVector(std::span<const std::string_view> fonts) {
  return Fonts(fonts.begin(), fonts.end());
}

TEST(SuggestFonts, EachBranchInOrderOfPrecedence) {
  const Fonts none;
  const Fonts shouting = {"Colossal", "Block", "Doom"};
  const Fonts shortText = {"Isometric1", "Pellam 3D", "Doh"};
  const Fonts longText = {"Small", "Mini", "Calvin S"};
  const Fonts numeric = {"Digital", "LCD", "Computer"};
  const Fonts other = {"ANSI Shadow", "Graffiti", "Speed"};
  const struct {
    std::string_view text;
    const Fonts& fonts;
  } cases[] = {
      {"", none},
      {" \t\n ", none},
      {"HELLO", shouting},
      {"  HI  ", shouting},  // shouting wins over short
      {"PARTY 2025 AT THE SEASIDE", shouting},
      {"ÉCOLE", shouting},
      {"STRAßE", other},    // ß has an upper-case form, so this is not all capitals
      {"123!", shortText},  // no letter A to Z: not shouting
      {"abcd", shortText},
      {"  ab  ", shortText},  // judged on the trimmed text
      {"äöüé", shortText},    // four characters, eight bytes
      {"abcde", other},
      {"a sentence of 21 char", longText},  // long wins over digits
      {"twenty characters !!", other},      // exactly 20
      {"party 2025", numeric},
      {"Stronger Than All", other},
      {"École", other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asVector(suggestFonts(c.text)), c.fonts) << "text: '" << c.text << "'";
  }
}

TEST(Warnings, OpenWithTheQuotedFontId) {
  EXPECT_EQ(digitsWarning("Doom"), "\"Doom\" only supports letters — numbers are ignored");
  EXPECT_EQ(unsupportedWarning("Fire Font-k"), "\"Fire Font-k\" does not support these characters");
  EXPECT_EQ(failureWarning("ANSI Compact"), "\"ANSI Compact\" failed — showing Standard");
}

// Fonts that show their behaviour in the art: "Full" draws every character, "Letters" only letters
// and spaces, "Nothing" only spaces, "Broken" always fails, "Choosy" fails on a text without
// digits; "Standard" draws everything behind a "std:" mark unless it is made to fail.
class FallbackTest : public ::testing::Test {
 protected:
  ArtRenderer renderer() {
    return [this](std::string_view text, const GenerationOptions& options) -> Result<std::string> {
      calls.emplace_back(std::string(text), options.font);
      borders.push_back(options.border);
      const std::string& font = options.font;
      auto keep = [&](auto wanted) {
        std::string out;
        for (char c : text) {
          if (wanted(c)) {
            out += c;
          }
        }
        return out;
      };
      if (font == "Standard") {
        if (standardFails) {
          return Error{"Font is not loaded: Standard"};
        }
        return "std:" + std::string(text);
      }
      if (font == "Full") {
        return std::string(text);
      }
      if (font == "Letters") {
        return keep([](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == ' '; });
      }
      if (font == "Nothing") {
        return keep([](char c) { return c == ' '; });
      }
      if (font == "Choosy" && text.find_first_of("0123456789") != std::string_view::npos) {
        return std::string(text);
      }
      return Error{"Font is not loaded: " + font};
    };
  }

  SimpleArt run(std::string_view text, std::string_view font) {
    GenerationOptions options;
    options.font = std::string(font);
    options.border = "double";
    return generateWithFallback(text, options, renderer());
  }

  bool standardFails = false;
  std::vector<std::pair<std::string, std::string>> calls;
  std::vector<std::string> borders;
};

using Calls = std::vector<std::pair<std::string, std::string>>;

TEST_F(FallbackTest, EveryBranchWithItsArtWarningAndRenders) {
  const std::string error = "Error generating art for: ";
  const struct {
    std::string_view text;
    std::string_view font;
    bool standardFails;
    SimpleArt expected;
    Calls calls;
  } cases[] = {
      {" \n\t ", "Full", false, {"", std::nullopt}, {}},
      {"Hello", "Full", false, {"Hello", std::nullopt}, {{"Hello", "Full"}}},
      // The font drops the digits: rendering only the letters gives the same art.
      {"AREA51",
       "Letters",
       false,
       {"AREA", digitsWarning("Letters")},
       {{"AREA51", "Letters"}, {"AREA", "Letters"}}},
      {" AREA 51 ",
       "Letters",
       false,
       {" AREA  ", digitsWarning("Letters")},
       {{" AREA 51 ", "Letters"}, {"AREA", "Letters"}}},
      {"AREA51", "Full", false, {"AREA51", std::nullopt}, {{"AREA51", "Full"}, {"AREA", "Full"}}},
      {"AREA-51",
       "Letters",
       false,
       {"AREA", digitsWarning("Letters")},
       {{"AREA-51", "Letters"}, {"AREA", "Letters"}}},
      {"AREA-51",
       "Full",
       false,
       {"AREA-51", std::nullopt},
       {{"AREA-51", "Full"}, {"AREA", "Full"}}},
      // Nothing visible: the text again in Standard.
      {"51",
       "Letters",
       false,
       {"std:51", unsupportedWarning("Letters")},
       {{"51", "Letters"}, {"51", "Standard"}}},
      {"?!",
       "Nothing",
       false,
       {"std:?!", unsupportedWarning("Nothing")},
       {{"?!", "Nothing"}, {"?!", "Standard"}}},
      {"Hi",
       "Broken",
       false,
       {"std:Hi", failureWarning("Broken")},
       {{"Hi", "Broken"}, {"Hi", "Standard"}}},
      {"A1",
       "Choosy",
       false,
       {"std:A1", failureWarning("Choosy")},
       {{"A1", "Choosy"}, {"A", "Choosy"}, {"A1", "Standard"}}},
      // Standard failing as well: the error text, no warning.
      {"Hi", "Broken", true, {error + "Hi", std::nullopt}, {{"Hi", "Broken"}, {"Hi", "Standard"}}},
      {"?!",
       "Nothing",
       true,
       {error + "?!", std::nullopt},
       {{"?!", "Nothing"}, {"?!", "Standard"}, {"?!", "Standard"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::string(c.font));
    calls.clear();
    borders.clear();
    standardFails = c.standardFails;
    const SimpleArt result = run(c.text, c.font);
    EXPECT_EQ(result.art, c.expected.art);
    EXPECT_EQ(result.warning, c.expected.warning);
    EXPECT_EQ(calls, c.calls);
    // Only the font is replaced by the fallbacks; every other option stays.
    for (const std::string& border : borders) {
      EXPECT_EQ(border, "double");
    }
  }
}

}  // namespace
}  // namespace quillon::generate
