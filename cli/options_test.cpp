/*
 * Runs argument lists through parseArguments and checks the outcome from both sides: accepted
 * flags by the fields they leave in CliOptions, refused values by the start of the error message.
 * Both tests are tables walked by one loop, so covering a further flag means adding a row. In the
 * first table each row carries its own small reader, which turns the fields of interest into text
 * for comparison. Several rows also read a neighbouring field, to show that it kept its default.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillon::cli {
namespace {

// Three answers instead of two, so that a row can tell an effect that was never mentioned from one
// that was switched off.
std::string flagText(const std::optional<bool>& on) {
  return on ? (*on ? "on" : "off") : "unset";
}

// An absent number has a text of its own, so a missing value shows up as a readable mismatch in
// the failure output.
std::string numberText(const std::optional<int>& n) {
  return n ? std::to_string(*n) : "unset";
}

// Each flag row reaches the field its value reader sets, and only through its own spelling: a
// row wired to a neighbour's reader or field (--hlayout to the vertical layout, --list-moods to
// the logos) shows here as the wrong field read back.
TEST(FlagRows, EachFlagSetsItsOwnField) {
  // Readers answer with strings so that fields of different types fit one table. The --color rows
  // compare the enumerator's position (Auto 0, Always 1, Never 2), so reordering ColorWhen changes
  // what they must expect.
  const struct {
    std::vector<std::string> args;
    std::function<std::string(const CliOptions&)> read;
    std::string expected;
  } cases[] = {
      {{"--hlayout", "full"},
       [](const CliOptions& o) { return o.generation.horizontalLayout; },
       "full"},
      {{"--hlayout", "full"},
       [](const CliOptions& o) { return o.generation.verticalLayout; },
       "default"},
      {{"--vlayout", "fitted"},
       [](const CliOptions& o) { return o.generation.verticalLayout; },
       "fitted"},
      {{"--vlayout", "fitted"},
       [](const CliOptions& o) { return o.generation.horizontalLayout; },
       "default"},
      {{"--padding", "7"},
       [](const CliOptions& o) { return std::to_string(o.generation.padding); },
       "7"},
      {{"-b", "double"}, [](const CliOptions& o) { return o.generation.border; }, "double"},
      {{"--title", "GRP"},
       [](const CliOptions& o) { return o.generation.borderTitle.value_or("none"); },
       "GRP"},
      {{"--border-chars", "abcdef"},
       [](const CliOptions& o) {
         // One flag fills two fields: the border style becomes "custom" and the characters are
         // kept apart from it. Reading both catches a parser that stores the characters but leaves
         // the old style in force.
         return o.generation.border + " " + *o.generation.customBorderChars;
       },
       "custom abcdef"},
      {{"--shadow", "long:left"},
       [](const CliOptions& o) {
         // The value is split at its colon, "long" to the style and "left" to the direction.
         // Putting the two fields together again shows that neither swallowed the whole value.
         return o.generation.shadowStyle + ":" + o.generation.shadowDirection;
       },
       "long:left"},
      {{"-e", "glitch=4"},
       [](const CliOptions& o) {
         // "glitch=4" must both switch the effect on and store its intensity. Reflection is read
         // as well, to show that naming one effect leaves another unset.
         return flagText(o.generation.effects.glitch) + " " +
                numberText(o.generation.effects.glitchIntensity) + " " +
                flagText(o.generation.effects.reflection);
       },
       "on 4 unset"},
      {{"-e", "scroll=40"},
       [](const CliOptions& o) {
         // The number after the equals sign goes to the width, and giving it also turns the
         // scrolling on.
         return flagText(o.generation.effects.scrollText) + " " +
                numberText(o.generation.effects.scrollWidth);
       },
       "on 40"},
      {{"-e", "stretch"},
       [](const CliOptions& o) {
         return flagText(o.generation.effects.verticalStretch) + " " +
                flagText(o.generation.effects.scanlines);
       },
       "on unset"},
      {{"-e", "rainbow=diagonal"},
       [](const CliOptions& o) { return *o.generation.effects.rainbowStyle; },
       "diagonal"},
      {{"--transform", "mirror-v", "--transform", "symmetric"},
       [](const CliOptions& o) { return o.transforms[0] + "," + o.transforms[1]; },
       "mirror-v,symmetric"},
      {{"--greets", "boxed"}, [](const CliOptions& o) { return *o.greets; }, "boxed"},
      {{"--template", "nfo-header"},
       [](const CliOptions& o) { return *o.templateId; },
       "nfo-header"},
      {{"--composition", "c.json"},
       [](const CliOptions& o) { return *o.compositionFile; },
       "c.json"},
      {{"--template", "nfo-header", "--segment", "2:X"},
       [](const CliOptions& o) {
         // The number stays 1-based in the record, so 2 is read back as 2; loadComposition
         // subtracts one when it picks the segment.
         return std::to_string(o.segmentTexts[0].number) + ":" + o.segmentTexts[0].text;
       },
       "2:X"},
      {{"--output", "a.txt"}, [](const CliOptions& o) { return *o.output; }, "a.txt"},
      {{"--format", "ansi:ice-blue"},
       [](const CliOptions& o) { return o.format.kind + " " + o.format.ansiTheme; },
       "ansi ice-blue"},
      {{"--format", "svg:2.5"},
       [](const CliOptions& o) { return o.format.kind + " " + std::to_string(o.format.zoom); },
       "svg 2.500000"},
      {{"--limit", "45x10,ascii"},
       [](const CliOptions& o) {
         // A suffix appears only for a restriction that is set, so "45x10 ascii" also proves that
         // the cp437 restriction stayed off.
         return numberText(o.limit->maxWidth) + "x" + numberText(o.limit->maxLines) +
                (o.limit->asciiOnly ? " ascii" : "") + (o.limit->cp437Only ? " cp437" : "");
       },
       "45x10 ascii"},
      {{"--color", "never"}, [](const CliOptions& o) { return std::to_string(int(o.color)); }, "2"},
      {{"--color", "always"},
       [](const CliOptions& o) { return std::to_string(int(o.color)); },
       "1"},
      {{"--color-depth", "4"}, [](const CliOptions& o) { return numberText(o.colorDepth); }, "4"},
      {{"--font-info", "banner"}, [](const CliOptions& o) { return *o.fontInfo; }, "banner"},
      {{"--wall"}, [](const CliOptions& o) { return std::to_string(o.wall); }, "1"},
      {{"--list-moods"},
       [](const CliOptions& o) {
         // A bool prints as 1 or 0, so "10" means that this list was asked for and its neighbour
         // was not. Crossed rows would give "01". The list pairs below work the same way.
         return std::to_string(o.listMoods) + std::to_string(o.listLogos);
       },
       "10"},
      {{"--list-logos"},
       [](const CliOptions& o) {
         return std::to_string(o.listLogos) + std::to_string(o.listMoods);
       },
       "10"},
      {{"--list-templates"},
       [](const CliOptions& o) {
         return std::to_string(o.listTemplates) + std::to_string(o.listMotifs);
       },
       "10"},
      {{"--list-motifs"},
       [](const CliOptions& o) {
         return std::to_string(o.listMotifs) + std::to_string(o.listTemplates);
       },
       "10"},
      {{"--list-separators"},
       [](const CliOptions& o) {
         return std::to_string(o.listSeparators) + std::to_string(o.listPatterns);
       },
       "10"},
      {{"--list-patterns"},
       [](const CliOptions& o) {
         return std::to_string(o.listPatterns) + std::to_string(o.listSeparators);
       },
       "10"},
      {{"--list-borders"}, [](const CliOptions& o) { return std::to_string(o.listBorders); }, "1"},
      {{"--list-fonts"}, [](const CliOptions& o) { return std::to_string(o.listFonts); }, "1"},
  };
  for (const auto& c : cases) {
    // Every row fails at the same source line, so the arguments are added to the failure output to
    // tell which row it was.
    SCOPED_TRACE(testing::PrintToString(c.args));
    Result<CliOptions> parsed = parseArguments(c.args);
    // A refused row stops the test here, because the reader below needs a parsed value. A mere
    // mismatch in the next check lets the remaining rows run.
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(c.read(*parsed), c.expected);
  }
}

// The readers' errors reach the caller through the rows, each naming the flag as spelled.
TEST(FlagRows, AReaderRefusalNamesTheFlagAsSpelled) {
  // The rows mix spellings on purpose: a value joined by an equals sign, one attached to a short
  // flag, and one given separately. In "--effect=leet=0" the first equals sign ends the flag and
  // the second ends the effect's name, which the message then repeats.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--padding=101"}, "Invalid value for --padding: '101'. The padding is 0 to 100."},
      {{"-bnope"}, "Invalid value for -b: 'nope'. Use one of \"none\""},
      {{"-e", "glitch=9"},
       "Invalid value for -e glitch: '9'. The glitch intensity is a whole number from 1 to 5."},
      {{"--effect=leet=0"},
       "Invalid value for --effect leet: '0'. The leet level is a whole number from 1 to 3."},
      {{"--segment", "0:x"}, "Invalid value for --segment: '0:x'."},
      {{"--color", "sometimes"}, "Invalid value for --color: 'sometimes'. Use one of \"auto\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Result<CliOptions> parsed = parseArguments(c.args);
    ASSERT_FALSE(parsed.ok());
    // Only the beginning is compared, so a row can stop after the first allowed choice, and later
    // changes to the rest of the list leave it valid.
    EXPECT_TRUE(parsed.error().message.starts_with(c.message)) << parsed.error().message;
  }
}

}  // namespace
}  // namespace quillon::cli
