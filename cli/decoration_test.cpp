// The decoration, listing and colour flags of the command line.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/app.h"
#include "cli/terminal_color.h"
#include "cli/testing/run_cli.h"
#include "core/generate/option_fields.h"

namespace quillon::cli {
namespace {

using testing::CliOutput;
using testing::ErrorCase;

// Runs the command line with empty standard input. By default the output is not a terminal,
// NO_COLOR is unset and no colour support is announced, so tests that compare art see it without
// escapes unless they ask for them.
CliOutput run(const std::vector<std::string>& args,
              bool terminal = false,
              bool noColor = false,
              std::optional<std::string> colorTerm = std::nullopt) {
  return testing::runCliWith(args, "", {terminal, noColor, colorTerm});
}

// The search resumes one byte after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// The glitch must come out the same for the same arguments, or the art could not be compared
// between runs.
TEST(CliDecoration, FramedShadowedGlitchedBannerIsTheSameOnEveryRun) {
  const std::vector<std::string> args = {"-b",       "double", "--shadow",   "gradient", "-e",
                                         "glitch=3", "-e",     "reflection", "HELLO"};
  const CliOutput first = run(args);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, run(args).out);
  EXPECT_NE(first.out.find("▔▔▔▔▔"), std::string::npos);  // the reflection's water line
  EXPECT_GT(count(first.out, "║"), 8u);                   // the double frame's sides
  // Two equal runs would also pass if the glitch did nothing, so the art without it has to differ.
  EXPECT_NE(first.out,
            run({"-b", "double", "--shadow", "gradient", "-e", "reflection", "HELLO"}).out);
}

TEST(CliDecoration, FlagsAfterAMoodOverrideIt) {
  // "industrial": Rammstein, block frame, drop shadow, glitch at intensity 1.
  const std::string mood = run({"--mood", "industrial", "-f", "Standard", "-b", "none", "Hi"}).out;
  // The flags after the mood replace its font and frame only. Its drop shadow and its glitch stay,
  // which is why both are spelled out here.
  EXPECT_EQ(mood, run({"-f", "Standard", "--shadow", "drop", "-e", "glitch=1", "Hi"}).out);
  // A mood given last replaces what came before it.
  EXPECT_EQ(run({"-f", "Standard", "--mood", "industrial", "Hi"}).out,
            run({"--mood", "industrial", "Hi"}).out);
  // A logo style is found by its hyphenated lower-case name as well as by the name it is listed
  // under.
  EXPECT_EQ(run({"--logo", "heavy-block", "Hi"}).out, run({"--logo", "Heavy Block", "Hi"}).out);
  EXPECT_EQ(run({"--logo", "Heavy Block", "Hi"}).out,
            run({"-f", "Colossal", "-b", "block", "--shadow", "drop", "Hi"}).out);
}

// Mirroring twice gives the plain art back only if a repeated flag is applied again; keeping just
// one of the two would leave the art upside down.
TEST(CliDecoration, TransformsApplyInOrder) {
  const std::string plain = run({"-f", "Standard", "ab"}).out;
  EXPECT_EQ(run({"-f", "Standard", "--transform", "mirror-v", "--transform", "mirror-v", "ab"}).out,
            plain);
  EXPECT_NE(run({"-f", "Standard", "--transform", "mirror-h", "ab"}).out, plain);
}

TEST(CliDecoration, EachTransformDrawsItsOwnArtInTheGivenOrder) {
  // Mini's "b/" is lopsided every way, so that each transform shows; symmetric after mirror-h
  // differs from mirror-h after symmetric.
  const struct {
    std::vector<std::string> transforms;
    const char* art;
  } cases[] = {
      {{}, "        \n |_   / \n |_) /  \n        \n"},
      {{"mirror-h"}, "        \n \\   _| \n  \\ (_| \n        \n"},
      {{"mirror-v"}, "        \n |_) /  \n |_   / \n        \n"},
      {{"symmetric"}, "        \n |_  _| \n |_)(_| \n        \n"},
      {{"mirror-h", "symmetric"}, "        \n \\    / \n  \\  /  \n        \n"},
      {{"symmetric", "mirror-h"}, "        \n |_  _| \n |_)(_| \n        \n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-f", "Mini"};
    for (const std::string& transform : c.transforms) {
      args.insert(args.end(), {"--transform", transform});
    }
    args.emplace_back("b/");
    // The leading :: is needed, as plain "testing" would name quillon::cli::testing here.
    SCOPED_TRACE(::testing::PrintToString(c.transforms));
    EXPECT_EQ(run(args).out, c.art);
  }
}

// Walks the core's table, while the number and plain effects behind -e are listed by hand. An
// on/off or number row added to the core without its -e name fails here.
TEST(CliDecoration, EveryEffectOfTheCoresTableHasItsEffectFlag) {
  for (const generate::OptionField& field : generate::EffectFields) {
    SCOPED_TRACE(std::string(field.name));
    ASSERT_FALSE(field.cliName.empty());
    const std::string name(field.cliName);
    if (field.kind == generate::FieldKind::Flag) {
      EXPECT_EQ(run({"-f", "Mini", "-e", name, "ab"}).status, 0);
    } else if (field.kind == generate::FieldKind::Number) {
      // The top of the range must pass and one more must be refused with the range in the message.
      // For glitch, 5 is taken and 6 fails with "from 1 to 5.".
      EXPECT_EQ(run({"-f", "Mini", "-e", name + "=" + std::to_string(field.most), "ab"}).status, 0);
      const CliOutput past =
          run({"-f", "Mini", "-e", name + "=" + std::to_string(field.most + 1), "ab"});
      EXPECT_EQ(past.status, 2);
      EXPECT_NE(past.err.find("from " + std::to_string(field.least) + " to " +
                              std::to_string(field.most) + "."),
                std::string::npos)
          << past.err;
    }
  }
}

TEST(CliDecoration, GreetsAreLaidOutAtTheWidth) {
  const CliOutput greets = run({"--greets", "dots", "-w", "40", "Alpha, Beta Crew,,", "Gamma"});
  // Names are split at commas, across arguments too, and the empty ones after "Crew" are dropped.
  // The line of names is 25 columns wide, so 15 of the 40 are left: 7 go before it and 8 after.
  // The empty std::string is there because two literals cannot be added.
  EXPECT_EQ(greets.out, std::string() + "────────────────────────────────────────\n" +
                            "GREETINGS GO OUT TO:\n\n" +
                            "       Alpha · Beta Crew · Gamma        \n" +
                            "\n────────────────────────────────────────\n");
}

TEST(CliDecoration, ErrorsListTheValidValues) {
  // Some messages stop partway through the list of values, so those lists can grow at the end
  // without a change here. A number below the range, one above it and a word that is no number get
  // the same kind of message, since one check covers them.
  const ErrorCase cases[] = {
      {{"--mood", "sad", "x"}, "Unknown mood 'sad'. Use one of \"cyberpunk\", \"retro-c64\""},
      {{"--logo", "Tiny", "x"}, "Unknown logo style 'Tiny'. Use one of \"Heavy Block\""},
      {{"-b", "wavy", "x"}, "Invalid value for -b: 'wavy'. Use one of \"none\", \"single\""},
      {{"--shadow", "soft", "x"},
       "Unknown shadow style 'soft'. Use one of \"drop\", \"long\", \"block\", \"gradient\", "
       "optionally followed by :right, :left or :both."},
      {{"--shadow", "drop:up", "x"}, "Unknown shadow direction 'up'. Use one of \"right\""},
      {{"-e", "sparkle", "x"}, "Unknown effect 'sparkle'. Use one of \"rainbow\""},
      {{"-e", "rainbow=spiral", "x"}, "Invalid rainbow style 'spiral'"},
      {{"-e", "reflection=0", "x"}, "The reflection depth is a whole number from 1 to 6."},
      {{"-e", "glitch=9", "x"}, "The glitch intensity is a whole number from 1 to 5."},
      {{"-e", "leet=high", "x"}, "The leet level is a whole number from 1 to 3."},
      {{"-e", "outline=2", "x"}, "The effect outline takes no value."},
      {{"--greets", "dots", "-w", "-5", "x"}, "Invalid width for --greets: -5."},
      {{"--greets", "zigzag", "x"}, "Use one of \"dots\", \"commas\", \"lined\", \"boxed\"."},
      {{"--border-chars", "+-+", "x"}, "Give exactly six characters"},
      {{"-b", "custom", "x"}, "The custom frame needs its characters"},
      {{"--transform", "flip", "x"}, "Use one of \"mirror-h\", \"mirror-v\", \"symmetric\"."},
      {{"--color", "sometimes", "x"}, "Use one of \"auto\", \"always\", \"never\"."},
      {{"--color-depth", "16", "x"}, "Use 24, 8 or 4"},
      {{"--font-info", "Nope"}, "Unknown font 'Nope'."},
  };
  testing::expectErrors(cases);
}

TEST(CliDecoration, WarningsGoToStandardErrorAndTheArtStillPrints) {
  const CliOutput digits = run({"AREA51"});
  EXPECT_EQ(digits.status, 0);
  EXPECT_EQ(digits.err,
            "Warning: \"Stronger Than All\" only supports letters \xE2\x80\x94 numbers are "
            "ignored\n");
  // The digits are left out of the art altogether, not drawn as blanks.
  EXPECT_EQ(digits.out, run({"AREA"}).out);
  EXPECT_EQ(run({"Hi"}).err, "");
}

// With --color left out, escapes need a terminal without NO_COLOR, and the depth follows what the
// terminal announces: 256 colours by default, 24 bits for "truecolor". An explicit "always" or
// "never" overrides whether the output is a terminal.
TEST(CliColor, RainbowEscapesOnlyWhereWanted) {
  const std::vector<std::string> rainbow = {"-f", "Standard", "-e", "rainbow", "Hi"};
  EXPECT_EQ(run(rainbow).out.find("\x1b["), std::string::npos);  // not a terminal
  EXPECT_NE(run(rainbow, true).out.find("\x1b[38;5;"), std::string::npos);
  EXPECT_NE(run(rainbow, true, false, "truecolor").out.find("\x1b[38;2;255;"), std::string::npos);
  EXPECT_EQ(run(rainbow, true, true).out.find("\x1b["), std::string::npos);  // NO_COLOR
  std::vector<std::string> always = rainbow;
  always.insert(always.begin(), {"--color", "always", "--color-depth", "4"});
  // At depth 4 the bright codes from 90 up appear, and the "38;" forms of the deeper palettes must
  // not.
  EXPECT_NE(run(always).out.find("\x1b[9"), std::string::npos);
  EXPECT_EQ(run(always).out.find("\x1b[38;"), std::string::npos);
  std::vector<std::string> never = rainbow;
  never.insert(never.begin(), {"--color", "never"});
  EXPECT_EQ(run(never, true).out.find("\x1b["), std::string::npos);
  // Without the rainbow effect nothing is coloured.
  EXPECT_EQ(run({"--color", "always", "Hi"}).out.find("\x1b["), std::string::npos);
}

TEST(CliColor, EscapesForEachDepth) {
  struct Case {
    const char* color;
    // Bits per colour. At 8 the code is 16 + 36r + 6g + b with steps from 0 to 5: #ff0000 gives 16
    // + 180 = 196, and #0088ff, with g = 2 and b = 5, gives 16 + 12 + 5 = 33.
    int depth;
    const char* escape;
  } cases[] = {
      {"#ff0000", 24, "\x1b[38;2;255;0;0m"},
      {"#ff0000", 8, "\x1b[38;5;196m"},
      {"#ff0000", 4, "\x1b[91m"},
      {"#0088ff", 8, "\x1b[38;5;33m"},
      {"#00ff88", 24, "\x1b[38;2;0;255;136m"},
      {"#0000ff", 4, "\x1b[34m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(foregroundEscape(c.color, c.depth), c.escape) << c.color << " " << c.depth;
  }
  // The colour follows the column, so b and c, both in the second, share one. The blank gets no
  // escape, and the colour is reset before each line ends so that it does not run on into the
  // next.
  EXPECT_EQ(colorizeRainbow("ab\n c", "horizontal", 24),
            "\x1b[38;2;255;0;0ma\x1b[38;2;255;0;136mb\x1b[0m\n \x1b[38;2;255;0;136mc\x1b[0m");
}

TEST(CliListings, FontsBordersMoodsLogosInfoAndWall) {
  // Caldrith has no "fire" in its name, so the filter matches more than names.
  EXPECT_EQ(run({"--list-fonts", "fire"}).out, "Fire Font-k\nFire Font-s\nCaldrith\n");
  // Listed once here, although the wall below draws this font under two headings.
  EXPECT_EQ(count(run({"--list-fonts", "flowing"}).out, "Caligraphy"), 1u);
  // One line per entry, so counting line ends counts the entries. These totals change with the
  // tables.
  EXPECT_EQ(count(run({"--list-borders"}).out, "\n"), 20u);
  EXPECT_NE(run({"--list-borders"}).out.find("shade-heavy  Shade Hvy   Scene"), std::string::npos);
  EXPECT_EQ(count(run({"--list-moods"}).out, "\n"), 8u);
  EXPECT_EQ(count(run({"--list-logos"}).out, "\n"), 5u);

  const std::string info = run({"--font-info", "Standard"}).out;
  // The line end in the first three pins the whole value: "Height: 6" alone would also match 60.
  for (const char* line :
       {"Height: 6\n", "Horizontal layout: controlled smushing (rules 1, 2, 3, 4)\n",
        "Vertical layout: controlled smushing (rules 1, 2, 3, 4, 5)\n",
        "Standard by Glenn Chappell & Ian Chai 3/93"}) {
    EXPECT_NE(info.find(line), std::string::npos) << line;
  }

  const std::string wall = run({"--wall", "  Hello World "}).out;
  EXPECT_EQ(count(wall, "\n== "), 194u);  // 195 headers, the first at the very start
  // rfind from position 0 can match only at the start, so this checks what the wall begins with.
  EXPECT_EQ(wall.rfind("== Rammstein (Legendary) ==\n", 0), 0u);
  EXPECT_EQ(count(wall, "== Caligraphy ("), 2u);
  EXPECT_NE(wall.find("== Cheese (Wild) =="), std::string::npos);
}

}  // namespace
}  // namespace quillon::cli
