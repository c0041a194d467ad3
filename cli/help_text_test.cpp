/*
 * Checks the text of --help against the data it is made from. One test compares each entry's label
 * with the flags grouped under it in flagTable(), the next looks for flags and sample lines in the
 * finished text of usageText(), and the last builds the ranges and choices from the core's tables
 * and searches for them. The searches are for exact text, so a change of wording or spacing in the
 * help can fail them as well as a change of meaning.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <sstream>
#include <string>

#include "cli/flag_table.h"
#include "cli/options.h"
#include "core/fonts/layout.h"
#include "core/generate/greets.h"
#include "core/generate/option_fields.h"
#include "core/generate/rainbow.h"
#include "core/generate/shadows.h"
#include "core/generate/transforms.h"

namespace quillon::cli {
namespace {

// Writes a flag's names as a user types them, such as "-f" and "--font". A flag without a short or
// a long name adds just the other, so the set compares directly with what namedIn reads from a
// label.
std::set<std::string> spellings(const Flag& flag) {
  std::set<std::string> out;
  if (flag.shortName) {
    out.insert(std::string("-") + flag.shortName);
  }
  if (!flag.longName.empty()) {
    out.insert("--" + std::string(flag.longName));
  }
  return out;
}

// The flags a label names: its words that start with a dash ("-d DIR, --directory DIR").
std::set<std::string> namedIn(std::string_view label) {
  std::set<std::string> out;
  std::istringstream words{std::string(label)};
  std::string word;
  while (words >> word) {
    if (word.starts_with("-")) {
      // The comma belongs to the label's punctuation: "-c, -l, -r" must give -c, -l and -r. Words
      // without a dash, such as DIR, have been passed over already.
      if (word.ends_with(",")) {
        word.pop_back();
      }
      out.insert(word);
    }
  }
  return out;
}

// Each help entry names exactly the flags of its group (the row with the label and the rows
// after it without one), so a flag added, renamed or removed without its help fails here.
TEST(HelpText, EveryEntryNamesExactlyTheFlagsItDescribes) {
  const std::vector<Flag>& table = flagTable();
  ASSERT_FALSE(table.empty());
  // A first row without a label would have no entry above it to join.
  ASSERT_FALSE(table.front().label.empty()) << "the first flag has no help entry";
  // The loop has no step of its own: the inner loop moves `at` past the labelled row and the
  // unlabelled ones after it, to the next label. For "-c, -l, -r" it starts at -c, adds -l and -r,
  // and stops at -x.
  for (std::size_t at = 0; at < table.size();) {
    const Flag& entry = table[at];
    std::set<std::string> group = spellings(entry);
    for (++at; at < table.size() && table[at].label.empty(); ++at) {
      const std::set<std::string> more = spellings(table[at]);
      group.insert(more.begin(), more.end());
    }
    EXPECT_EQ(namedIn(entry.label), group) << "help entry \"" << entry.label << "\"";
    EXPECT_FALSE(entry.description.empty()) << entry.label;
  }
}

TEST(HelpText, ShowsEveryFlagUnderItsHeadingWithTheDescriptionsAligned) {
  const std::string help = usageText();
  for (const Flag& flag : flagTable()) {
    for (const std::string& spelled : spellings(flag)) {
      EXPECT_NE(help.find(spelled), std::string::npos) << spelled;
    }
  }
  // The lines include their leading spaces, so they check the alignment too. "  -d DIR,
  // --directory DIR" is 25 characters and is filled up to column 27; "  -e, --effect NAME[=VALUE]"
  // is 27 already, so two spaces follow instead.
  const struct {
    std::string_view heading;
    std::string_view line;
  } cases[] = {
      {"As in figlet\n", "  -d DIR, --directory DIR  the folder -f looks in first\n"},
      {"As in figlet\n", "  -c, -l, -r               centre, left- or right-justify"},
      {"As in toilet\n", "                           -F list lists them\n"},
      {"Font and layout\n", "      --padding N          blank margin on every side (0 to 100)\n"},
      {"Decoration\n", "      --shadow STYLE[:DIR] drop | long"},
      {"Decoration\n", "  -e, --effect NAME[=VALUE]  repeatable: rainbow"},
      {"Output\n", "      --limit W[xL][,ascii][,cp437]\n                           warn where"},
      {"Scene files\n", "      --sauce-title TEXT   the SAUCE record's title"},
      {"Scene files\n", "      --strict             exit with status 3"},
      {"Information\n",
       "--list-templates, --list-motifs\n                           the ids with their labels\n"},
  };
  for (const auto& c : cases) {
    const std::size_t heading = help.find(c.heading);
    const std::size_t line = help.find(c.line);
    // This has to stop the test, as the comparisons below mean nothing for a line that was not
    // found.
    ASSERT_NE(line, std::string::npos) << c.line;
    EXPECT_LT(heading, line) << c.line;
    // usageText puts a blank line before each heading, so the first one after this heading ends
    // its section; a line beyond it stands under another heading.
    const std::size_t next = help.find("\n\n", heading);
    EXPECT_LT(line, next) << c.line << " is not under " << c.heading;
  }
  EXPECT_TRUE(help.starts_with("Usage: quillon-cli [options] [--] [TEXT...]\n"));
  EXPECT_TRUE(help.ends_with("invalid UTF-8 are left out with a warning on standard error.\n"));
}

// The ranges and choices the help prints are the core's: a range changed in the table is the
// range the help shows, and one the help types itself shows here as a mismatch.
TEST(HelpText, RangesAndChoicesAreTheCoresTables) {
  const std::string help = usageText();
  const struct {
    std::string_view field;
    std::string_view before;  // what the help prints in front of "LEAST-MOST]"
  } effects[] = {
      {"reflectionDepth", "reflection[=DEPTH "},
      {"glitchIntensity", "glitch[=INTENSITY "},
      {"leetLevel", "leet[=LEVEL "},
  };
  for (const auto& c : effects) {
    // findField's answer is dereferenced unchecked, so the names listed above must exist in the
    // core's table.
    const generate::OptionField& row = *generate::findField(generate::EffectFields, c.field);
    // With a least of 1 and a most of 5 this would look for "reflection[=DEPTH 1-5]". The closing
    // bracket matters: without it a most of 5 would also match 50.
    const std::string shown =
        std::string(c.before) + std::to_string(row.least) + "-" + std::to_string(row.most) + "]";
    EXPECT_NE(help.find(shown), std::string::npos) << shown;
  }
  const generate::OptionField& padding =
      *generate::findField(generate::GenerationFields, "padding");
  const std::string shown = "blank margin on every side (" + std::to_string(padding.least) +
                            " to " + std::to_string(padding.most) + ")\n";
  EXPECT_NE(help.find(shown), std::string::npos) << shown;
  // The choices too, in the tables' order.
  const auto joined = [](std::span<const std::string_view> values, std::string_view between) {
    // Puts the separator before each value but the first, as long as the first value is not empty;
    // no values give empty text.
    std::string out;
    for (std::string_view value : values) {
      out += (out.empty() ? "" : std::string(between)) + std::string(value);
    }
    return out;
  };
  // The spaces after a label are part of the check: six for the indent, 14 for "--hlayout MODE"
  // and seven more make column 27. The line break at the end shows that the help lists no choice
  // beyond the table's.
  for (const std::string& choices :
       {"rainbow[=" + joined(generate::RainbowStyles, "|") + "]",
        "--hlayout MODE       " + joined(fonts::LayoutOverrides, " | ") + "\n",
        "--shadow STYLE[:DIR] " + joined(generate::ShadowStyles, " | ") + ", then " +
            joined(generate::ShadowDirections, " | ") + "\n",
        "--transform T        " + joined(generate::TransformIds, " | ") + ";",
        "greets (" + joined(generate::GreetsStyles, " | ") + ")"}) {
    EXPECT_NE(help.find(choices), std::string::npos) << choices;
  }
}

}  // namespace
}  // namespace quillon::cli
