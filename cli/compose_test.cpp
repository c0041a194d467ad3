// Templates, composition files, export formats and limits on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/app.h"
#include "cli/testing/run_cli.h"

namespace quillon::cli {
namespace {

using testing::CliOutput;
using testing::ErrorCase;

CliOutput run(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::runCliWith(args, input);
}

// The process id in the folder's name keeps test processes running side by side apart. Tests of
// one process reuse the same name in turn, so TearDown has to empty it for the next.
class Scratch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quillon-compose-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The stream is a temporary that closes at the end of its statement, so the bytes are on file
  // before the path is handed to a run.
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
    return path(name);
  }
  // A file that cannot be opened reads as an empty string, so a missing output shows up as a
  // failed comparison of contents.
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

 private:
  std::filesystem::path dir_;
};

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 01 2C gives 300. The casts
// keep a byte above 0x7F from being sign-extended into the higher ones where char is signed. `png`
// must reach at least to `at` + 3.
std::uint32_t pngDimension(const std::string& png, std::size_t at) {
  return (static_cast<unsigned char>(png[at]) << 24) |
         (static_cast<unsigned char>(png[at + 1]) << 16) |
         (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
}

TEST(CliCompose, TemplateWithAReplacedSegment) {
  const CliOutput header = run({"--template", "nfo-header", "--segment", "1:QUILLON"});
  EXPECT_EQ(header.status, 0);
  EXPECT_EQ(header.err, "");
  EXPECT_EQ(header.out.rfind("▄▄▄▄", 0), 0u);  // the "nfo" outer frame's top
  // The replaced segment must change the art, and the same arguments must draw the same art twice.
  EXPECT_NE(header.out, run({"--template", "nfo-header"}).out);
  EXPECT_EQ(header.out, run({"--template", "nfo-header", "--segment", "1:QUILLON"}).out);
}

TEST(CliCompose, TemplateLimitsWarnButTheArtStillPrints) {
  const CliOutput diz = run({"--template", "file-id-diz"});
  EXPECT_EQ(diz.status, 0);
  EXPECT_FALSE(diz.out.empty());
  EXPECT_NE(diz.err.find("Warning: Width "), std::string::npos) << diz.err;
  EXPECT_NE(diz.err.find(" exceeds max 45 chars"), std::string::npos);

  // "Hi" in a double border breaks the three limits at once: it is wider than 10, taller than 3
  // lines, and its border is not ASCII. Each gets its own warning, and the status stays 0.
  const CliOutput limited = run({"-f", "Standard", "--limit", "10x3,ascii", "-b", "double", "Hi"});
  EXPECT_EQ(limited.status, 0);
  EXPECT_NE(limited.err.find("Warning: Width "), std::string::npos);
  EXPECT_NE(limited.err.find(" lines exceeds max 3\n"), std::string::npos);
  EXPECT_NE(limited.err.find("Warning: Contains non-ASCII characters (ASCII only required)"),
            std::string::npos);
  // A width alone limits neither height nor characters, so art narrower than 200 gives no warning
  // at all.
  EXPECT_EQ(run({"-f", "Standard", "--limit", "200", "Hi"}).err, "");
}

TEST_F(Scratch, CompositionFilesAreReadAndCheckedField) {
  const std::string good = write("good.json", R"({
  "separator": "blank",
  "segments": [{"text": "AB", "font": "Standard"}, {"text": "cd", "font": "Mini"}]
})");
  // --segment counts from 1, so "2:xy" replaces "cd"; the error message further down counts from
  // 0, as JSON arrays do.
  const CliOutput composed = run({"--composition", good, "--segment", "2:xy"});
  EXPECT_EQ(composed.status, 0) << composed.err;
  EXPECT_NE(composed.out.find("\n\n"), std::string::npos);  // the blank separator

  const std::string bad = write("bad.json", R"({
  "segments": [
    {"text": "AB", "padding": "lots"}
  ]
})");
  const CliOutput refused = run({"--composition", bad});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("line 3: segments[0].padding"), std::string::npos) << refused.err;

  const CliOutput missing = run({"--composition", path("nowhere.json")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("Cannot read the composition file"), std::string::npos);
}

TEST_F(Scratch, SegmentReplacesTheTextOfTheSegmentItNames) {
  const std::string three = write("three.json", R"({
  "separator": "none", "alignment": "left",
  "segments": [{"text": "a", "font": "Mini"}, {"text": "b", "font": "Mini"},
               {"text": "c", "font": "Mini"}]
})");
  // Mini's "a", "x", "c": only the second segment's text changes.
  const std::string a = "     \n  _. \n (_| \n     \n";
  const std::string x = "     \n     \n ><  \n     \n";
  // The last row has no line feed here, since the expected output adds the closing one. With no
  // separator the three blocks of four rows stack into twelve.
  const std::string c = "     \n  _  \n (_  \n     ";
  const CliOutput replaced = run({"--composition", three, "--segment", "2:x"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(replaced.out, a + x + c + "\n");
}

TEST_F(Scratch, FormatsWriteTheirFileBodies) {
  ASSERT_EQ(
      run({"-f", "Standard", "--format", "ansi:amiga-copper", "--output", path("a.ans"), "Hi"})
          .status,
      0);
  // The escape sequence picks a foreground from the 256-colour palette, which shows that the
  // theme's colours reached the file.
  EXPECT_NE(read("a.ans").find("\x1b[38;5;208m"), std::string::npos);

  const CliOutput html = run({"--greets", "commas", "--format", "html", "A&B, <C>"});
  EXPECT_NE(html.out.find("A&amp;B, &lt;C&gt;"), std::string::npos) << html.out;
  // Escaping a second time would turn "&amp;" into "&amp;amp;".
  EXPECT_EQ(html.out.find("&amp;amp;"), std::string::npos);

  ASSERT_EQ(run({"-f", "Standard", "--format", "png", "--output", path("1.png"), "Hi"}).status, 0);
  ASSERT_EQ(run({"-f", "Standard", "--format", "png:2", "--output", path("2.png"), "Hi"}).status,
            0);
  // A PNG opens with an 8-byte signature whose bytes 1 to 3 spell "PNG". The header chunk's length
  // and type take 8 more, so the width stands at byte 16 and the height at 20.
  const std::string one = read("1.png");
  const std::string two = read("2.png");
  ASSERT_EQ(one.substr(1, 3), "PNG");
  // Cells are whole pixels, so twice the zoom is twice the size give or take the rounding.
  EXPECT_NEAR(pngDimension(two, 16), 2.0 * pngDimension(one, 16), 0.1 * pngDimension(two, 16));
  EXPECT_NEAR(pngDimension(two, 20), 2.0 * pngDimension(one, 20), 0.1 * pngDimension(two, 20));

  ASSERT_EQ(run({"-f", "Standard", "--output", path("plain.txt"), "Hi"}).status, 0);
  // The file ends without the line feed that standard output gets after the art, hence the one
  // added before comparing.
  EXPECT_EQ(read("plain.txt") + "\n", run({"-f", "Standard", "Hi"}).out);
}

TEST(CliCompose, ErrorsSayWhatToDo) {
  // Each case pairs arguments with a part of the message they must bring. The out-of-range values
  // sit beside accepted ones: segment 9 of 3, or a zoom of 9 where 4 is the most. The limit cases
  // try a width that is no number, a height of zero and an unknown character set, and the same
  // example answers all three.
  const ErrorCase cases[] = {
      {{"--template", "nfo"}, "Unknown template 'nfo'. Use one of \"file-id-diz\""},
      {{"--template", "nfo-header", "--segment", "9:X"},
       "There is no segment 9: the composition has 3 segments."},
      {{"--template", "nfo-header", "--segment", "one:X"}, "Give the segment's number"},
      {{"--segment", "1:X", "x"}, "--segment changes a segment of a --template or --composition"},
      {{"--template", "nfo-header", "--composition", "c.json"}, "not both"},
      {{"--format", "gif", "x"}, "Use txt, html, ansi[:THEME] or png[:ZOOM]."},
      {{"--format", "ansi:sepia", "x"}, "Unknown ANSI theme 'sepia'. Use one of \"c64-blue\""},
      {{"--format", "png", "x"}, "--format png writes an image: add --output FILE.png."},
      {{"--format", "png:9", "--output", "x.png", "x"}, "The PNG zoom is a number from 0.25 to 4"},
      {{"--limit", "wide", "x"}, "e.g. 45x10,ascii"},
      {{"--limit", "45x0", "x"}, "e.g. 45x10,ascii"},
      {{"--limit", "45,utf8", "x"}, "e.g. 45x10,ascii"},
  };
  testing::expectErrors(cases);
}

TEST(CliCompose, ListsTemplatesSeparatorsAndMotifs) {
  const std::string templates = run({"--list-templates"}).out;
  // rfind from position 0 matches only at the very start, so a category heading must open the
  // list; the two spaces searched for next are the indent of a template's name.
  EXPECT_EQ(templates.rfind("BBS\n", 0), 0u);
  EXPECT_NE(templates.find("  nfo-header"), std::string::npos);
  // The palette's patterns are lines of text; the separators are what a composition takes.
  EXPECT_NE(run({"--list-patterns"}).out.find("-=--=--=--=--=--"), std::string::npos);
  const std::string separators = run({"--list-separators"}).out;
  EXPECT_EQ(separators.rfind("none", 0), 0u);
  // The leading line feed ties "blank" to the start of a line, so the word inside another line
  // would not pass.
  EXPECT_NE(separators.find("\nblank"), std::string::npos);
  EXPECT_EQ(separators.find("wave"), std::string::npos);
  EXPECT_NE(run({"--list-motifs"}).out.find("scene\n"), std::string::npos);
}

}  // namespace
}  // namespace quillon::cli
