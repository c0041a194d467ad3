#include "core/generate/shadows.h"

#include <string>

#include <gtest/gtest.h>

namespace quillon::generate {
namespace {

struct ShadowCase {
  const char* style;
  const char* direction;
  std::string art;
  std::string expected;
};

const std::string kSquare = "##\n##";

// Every style in every direction on the same 2 × 2 block, then the cases that show the rules.
const ShadowCase kShadowCases[] = {
    {"drop", "right", kSquare, " ## \n ##░\n ░░ "},
    {"drop", "left", kSquare, " ## \n░## \n░░  "},
    {"drop", "both", kSquare, " ## \n░##░\n ░░ "},
    {"block", "right", kSquare, " ## \n ##█\n ██ "},
    {"block", "left", kSquare, " ## \n█## \n██ "},
    {"block", "both", kSquare, " ## \n█##█\n ██ "},
    {"long", "right", kSquare,
     "    ##    \n"
     "    ##░   \n"
     "     ░░░  \n"
     "      ░░░ \n"
     "       ░░ "},
    {"long", "left", kSquare,
     "    ##    \n"
     "   ░##    \n"
     "  ░░░     \n"
     " ░░░      \n"
     " ░░       "},
    {"long", "both", kSquare,
     "    ##    \n"
     "   ░##░   \n"
     "  ░░░░░░  \n"
     " ░░░  ░░░ \n"
     " ░░    ░░ "},
    {"gradient", "right", kSquare,
     "     ##     \n"
     "     ##█    \n"
     "      ██▓   \n"
     "       ▓▓▒  \n"
     "        ▒▒░ \n"
     "         ░░ "},
    {"gradient", "left", kSquare,
     "     ##     \n"
     "    █##     \n"
     "   ▓██      \n"
     "  ▒▓▓       \n"
     " ░▒▒        \n"
     " ░░         "},
    {"gradient", "both", kSquare,
     "     ##     \n"
     "    █##█    \n"
     "   ▓████▓   \n"
     "  ▒▓▓  ▓▓▒  \n"
     " ░▒▒    ▒▒░ \n"
     " ░░      ░░ "},
    // Short lines are padded first; the shadow fills the padding but never covers text.
    {"drop", "right", "ab\nc", " ab \n c░░\n ░  "},
    {"drop", "right", "#\n##", " #  \n ## \n ░░ "},
    {"block", "left", "#\n #", " #  \n█ # \n █ "},
    // The nearest distance wins where a farther one reaches the same cell.
    {"gradient", "right", "#\n #",
     "     #      \n"
     "      #     \n"
     "       █    \n"
     "        ▓   \n"
     "         ▒  \n"
     "          ░ "},
    {"neon", "right", kSquare, " ## \n ##░\n ░░ "},
    {"drop", "up", kSquare, " ## \n ##░\n ░░ "},
    {"drop", "right", "", "  \n  "},
};

TEST(ApplyShadow, CastsTheExactShadow) {
  for (const ShadowCase& c : kShadowCases) {
    SCOPED_TRACE(std::string(c.style) + " " + c.direction + " on '" + c.art + "'");
    EXPECT_EQ(applyShadow(c.art, c.style, c.direction), c.expected);
  }
}

}  // namespace
}  // namespace quillon::generate
