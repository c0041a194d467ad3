// The scene formats on the command line: CP437 text, DOS ANSI and mIRC text with their SAUCE
// flags, the reports on standard error, --limit cp437 and --strict.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/testing/run_cli.h"
#include "core/output/cp437.h"
#include "core/output/dos_ansi.h"
#include "core/output/irc_text.h"
#include "core/output/sauce.h"
#include "core/output/scene_text.h"
#include "core/output/svg_export.h"

namespace quillon::cli {
namespace {

using testing::CliOutput;

CliOutput run(std::vector<std::string> args) {
  return testing::runCliWith(args);
}

// The art as the text export shows it (standard output adds one line feed).
std::string artOf(std::vector<std::string> args) {
  // The arguments must make a run that prints something, because `pop_back` needs a non-empty
  // string.
  std::string out = run(args).out;
  out.pop_back();
  return out;
}

// The double frame is outside ASCII but inside CP437, so of the formats tried below only diz has
// something to warn about. The text comes last, which lets `with` put further flags before it.
const std::vector<std::string> Framed = {"-f",       "Standard", "--border", "double",
                                         "--shadow", "drop",     "Hi"};

// The additions go in front: `with(Framed, {"--format", "nfo"})` gives --format nfo -f Standard
// and so on, still ending in Hi.
std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.begin(), more.begin(), more.end());
  return args;
}

// The expected bytes come from calling the core builders on the art of a plain run, so the test
// proves that the command line passes on the right art and settings and adds nothing, not even a
// final line feed. What the builders themselves write is not judged here.
TEST(CliSceneFiles, WriteTheCoreBuildersBytesExactly) {
  const std::string art = artOf(Framed);
  const std::vector<std::string> date = {"--sauce-date", "20270103"};
  // These values must match the flags in `sauced` field by field, or every case whose output
  // carries a record fails.
  const output::ReleaseInfo release{"My Logo", "Ann", "Quill", "20270103"};
  const std::vector<std::string> sauced = {"--sauce-title", "My Logo",       "--sauce-author",
                                           "Ann",           "--sauce-group", "Quill",
                                           "--sauce-date",  "20270103"};
  const output::AnsiTheme& copper = *output::findAnsiTheme("amiga-copper");
  struct Case {
    std::vector<std::string> flags;
    std::string bytes;
  };
  // Every row has its format name at index 1 of `flags`, which the loop uses both as the failure
  // label and to pick out diz. Rows without a theme expect c64-blue, the default. The irc rows
  // hand no release to their builder, so the SAUCE flags must leave that output unchanged. In the
  // last row the art is drawn again with the rainbow flag, as the preview would be, and the style
  // is also given to the builder.
  const Case cases[] = {
      {{"--format", "nfo"}, output::buildNfo(art, release).bytes},
      {{"--format", "nfo", "--sauce"}, output::buildNfo(art, release, true).bytes},
      {{"--format", "asc"}, output::buildAsc(art, release).bytes},
      {{"--format", "asc", "--no-sauce"}, output::buildAsc(art, release, false).bytes},
      {{"--format", "diz"}, output::buildDiz(art, release).bytes},
      {{"--format", "ans:amiga-copper"}, output::buildDosAnsi(art, copper, release).bytes},
      {{"-E", "ansi"},
       output::buildDosAnsi(art, *output::findAnsiTheme("c64-blue"), release).bytes},
      {{"--format", "ans", "--no-sauce"},
       output::buildDosAnsi(art, *output::findAnsiTheme("c64-blue"), release, false).bytes},
      {{"--format", "irc:amiga-copper"}, output::buildIrc(art, copper, std::nullopt)},
      {{"-E", "irc", "-e", "rainbow=vertical"},
       output::buildIrc(artOf(with(Framed, {"-e", "rainbow=vertical"})),
                        *output::findAnsiTheme("c64-blue"), "vertical")},
  };
  for (const Case& c : cases) {
    std::vector<std::string> flags = c.flags;
    flags.insert(flags.end(), sauced.begin(), sauced.end());
    const CliOutput out = run(with(Framed, flags));
    EXPECT_EQ(out.status, 0) << c.flags[1];
    EXPECT_EQ(out.out, c.bytes) << c.flags[1];
    // FILE_ID.DIZ is plain ASCII; the frame is not.
    EXPECT_EQ(out.err, c.flags[1] == "diz"
                           ? "Warning: Contains non-ASCII characters (ASCII only required)\n"
                           : "")
        << c.flags[1];
  }
}

// No --sauce-date is given, so the date depends on the day of the run and only its length can be
// checked. The author flag is left out as well and must come back as an empty field.
TEST(CliSceneFiles, TheRecordCarriesTheFlagsAndToday) {
  const CliOutput asc = run(
      with(Framed, {"--format", "asc", "--sauce-title", "Logo", "--sauce-group", "Quillon Crew"}));
  const std::optional<output::SauceRecord> record = output::readSauce(asc.out);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->title, "Logo");
  EXPECT_EQ(record->author, "");
  EXPECT_EQ(record->group, "Quillon Crew");
  EXPECT_EQ(record->date.size(), 8U) << "today, as CCYYMMDD";
  // The record says 80 columns although the framed art is much narrower.
  EXPECT_EQ(record->width, 80);
  // Six rows of the Standard font, two of the frame and one of the shadow make 9.
  EXPECT_EQ(record->lines, 9);
  // nfo carries a record only when --sauce asks for it.
  EXPECT_FALSE(output::readSauce(run(with(Framed, {"--format", "nfo"})).out).has_value());
}

TEST(CliSceneFiles, ReportWhatCp437CouldNotKeepOnStandardError) {
  const CliOutput nfo = run({"--format", "nfo", "--border", "round", "-f", "Standard", "x"});
  EXPECT_EQ(nfo.status, 0);
  // `rfind` with position 0 matches only at the start, so the report must open the error output;
  // what follows it is free.
  EXPECT_EQ(nfo.err.rfind("Warning: 4 characters replaced for CP437: ╭ → ┌ (1×, first at line 1, "
                          "column 1)",
                          0),
            0U)
      << nfo.err;
  // 0xDA is ┌ in CP437, the square corner that the report names as the substitute.
  EXPECT_EQ(nfo.out.substr(0, 1), "\xDA");
}

// A broken limit always warns, but changes the exit status only with --strict. The four round
// corners break the cp437 limit while the width stays well under 80.
TEST(CliSceneFiles, LimitsWarnAndStrictTurnsThemIntoStatus3) {
  const std::vector<std::string> round = {"--border", "round", "-f", "Standard", "Hi"};
  const CliOutput loose = run(with(round, {"--limit", "80,cp437"}));
  EXPECT_EQ(loose.status, 0);
  EXPECT_NE(loose.err.find("Warning: 4 characters have no CP437 code (CP437 only required)"),
            std::string::npos)
      << loose.err;
  const CliOutput strict = run(with(round, {"--limit", "80,cp437", "--strict"}));
  EXPECT_EQ(strict.status, 3);
  EXPECT_EQ(strict.out, loose.out) << "the art is still written";
  // The same art passes once the limit names only a width, so the status 3 above came from the
  // character set.
  EXPECT_EQ(run(with(round, {"--limit", "80", "--strict"})).status, 0);
  // Several limits may be joined; the figure is taller than 2 lines and its frame is not ASCII,
  // and one broken limit is enough for status 3.
  EXPECT_EQ(run(with(round, {"--limit", "10x2,ascii,cp437", "--strict"})).status, 3);

  // The diz format brings its own 45 x 10 ASCII limit without --limit. The long text in Standard
  // is wider than 45 columns, while "ok" in Small fits.
  const CliOutput diz = run({"--format", "diz", "--strict", "-f", "Standard", "Wide text here"});
  EXPECT_EQ(diz.status, 3);
  EXPECT_NE(diz.err.find("Warning: Width "), std::string::npos) << diz.err;
  EXPECT_EQ(run({"--format", "diz", "--strict", "-f", "Small", "ok"}).status, 0);
  // Neither --limit nor --format diz is given here, so the status comes from the template's own
  // limit, reported by `produceArt`.
  EXPECT_EQ(run({"--template", "file-id-diz", "--strict"}).status, 3);
}

// The zoom and the rainbow style must both reach the builder, and -E svg with no setting must
// equal the builder's default options.
TEST(CliSceneFiles, SvgIsTheCoresPictureOfThePreview) {
  const std::vector<std::string> rainbow = with(Framed, {"-e", "rainbow=diagonal"});
  const std::string art = artOf(rainbow);
  EXPECT_EQ(run(with(rainbow, {"--format", "svg:2"})).out,
            output::buildSvg(art, {2, "diagonal"}).value());
  EXPECT_EQ(run(with(Framed, {"-E", "svg"})).out, output::buildSvg(artOf(Framed), {}).value());
}

// Each row pairs arguments with a part of the message they must give. A trailing comma in --limit
// is refused like an unknown character set, and a zoom of 9 lies above the range's end of 4.
TEST(CliSceneFiles, ErrorsSayWhatToDo) {
  const testing::ErrorCase cases[] = {
      {{"--format", "nfo:x", "x"}, "The nfo format takes no setting."},
      {{"--format", "ans:sepia", "x"}, "Unknown ANSI theme 'sepia'. Use one of \"c64-blue\""},
      {{"--format", "gif", "x"}, "For scene viewers: nfo, asc, diz, ans[:THEME]"},
      {{"--sauce-date", "2027-01-03", "x"}, "Give the date as CCYYMMDD"},
      {{"--limit", "80,latin1", "x"}, "e.g. 45x10,ascii or 80,cp437"},
      {{"--limit", "80,", "x"}, "e.g. 45x10,ascii or 80,cp437"},
      {{"--format", "svg:9", "x"}, "The SVG zoom is a number from 0.25 to 4, e.g. svg:2."},
  };
  testing::expectErrors(cases);
}

}  // namespace
}  // namespace quillon::cli
