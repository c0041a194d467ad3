// The art on its way out: what the run hands on (the art after its transforms, filters and
// justification) is what each format writes, to standard output and into --output's file alike.
#include "cli/write_art.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/testing/run_cli.h"
#include "cli/testing/temp_dir.h"
#include "core/common/utf8.h"
#include "core/generate/transforms.h"
#include "core/output/ansi_export.h"
#include "core/output/html_export.h"
#include "core/output/raster/png_raster.h"
#include "core/output/svg_export.h"

namespace quillon::cli {
namespace {

using testing::CliOutput;
using testing::TempDir;

CliOutput run(const std::vector<std::string>& args) {
  return testing::runCliWith(args);
}

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A framed text turned and right-justified as a block: the art the formats are given.
const std::vector<std::string> kDecorated = {"-f",       "Mini", "-b", "single", "--transform",
                                             "mirror-h", "-r",   "-w", "40",     "Hi"};

std::string decoratedArt() {
  const std::string plain = run({"-f", "Mini", "-b", "single", "-w", "40", "Hi"}).out;
  std::string art = generate::applyTransform("mirror-h", plain.substr(0, plain.size() - 1));
  // Right-justified as one block, as figlet's -r does, against the last column of the width but
  // one: every line moved by the same amount.
  const std::size_t columns = decodeUtf8(art.substr(0, art.find('\n'))).size();
  std::string moved;
  std::istringstream lines(art);
  for (std::string line; std::getline(lines, line);) {
    moved += (moved.empty() ? "" : "\n") + std::string(39 - columns, ' ') + line;
  }
  return moved;
}

TEST(WriteArt, TheTextIsTheRunsFinalArtOnStandardOutputAndInTheFile) {
  const std::string art = decoratedArt();
  EXPECT_EQ(run(kDecorated).out, art + "\n");
  TempDir dir;
  const std::string path = dir.file("art.txt");
  const CliOutput written = run(with(kDecorated, {"--output", path}));
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(contentOf(path), art);
}

// Each format's body, from the core's own builder, goes to standard output with the text's one
// added line feed (none after an SVG document or a scene file's record), and into the file
// without it.
TEST(WriteArt, EveryFormatWritesItsBodyToStandardOutputAndTheFileAlike) {
  const std::string art = decoratedArt();
  const struct {
    std::string format;
    std::string body;
    bool lineFeed;
  } cases[] = {
      {"txt", art, true},
      {"html", output::buildHtml(art), true},
      {"ansi:neon-pink", output::buildAnsi(art, "neon-pink").value(), true},
      {"svg:2", output::buildSvg(art, {2, std::nullopt}).value(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const CliOutput shown = run(with(kDecorated, {"--format", c.format}));
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, c.lineFeed ? c.body + "\n" : c.body);
    TempDir dir;
    const std::string path = dir.file("art");
    ASSERT_EQ(run(with(kDecorated, {"--format", c.format, "--output", path})).status, 0);
    EXPECT_EQ(contentOf(path), c.body);
  }
  // A scene file is the same bytes either way.
  for (const std::string format : {"nfo", "ans:ice-blue", "irc"}) {
    SCOPED_TRACE(format);
    const std::vector<std::string> args =
        with(kDecorated, {"--format", format, "--sauce-date", "20270103"});
    TempDir dir;
    const std::string path = dir.file("art");
    const CliOutput shown = run(args);
    ASSERT_EQ(run(with(args, {"--output", path})).status, 0);
    EXPECT_FALSE(shown.out.empty());
    EXPECT_EQ(contentOf(path), shown.out);
  }
}

// The picture is the raster's of the same art, at the zoom asked for, in the rainbow when it is
// on.
TEST(WriteArt, ThePictureIsTheRastersOfTheArt) {
  const std::string face = contentOf("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  ASSERT_FALSE(face.empty()) << "fonts-dejavu-core is not installed";
  const std::string art = decoratedArt();
  TempDir dir;
  const std::string path = dir.file("art.png");
  ASSERT_EQ(run(with(kDecorated, {"--format", "png:1.5", "--output", path})).status, 0);
  output::RasterOptions raster;
  raster.zoom = 1.5;
  EXPECT_EQ(contentOf(path), output::renderArtPng(art, face, raster).value());
}

}  // namespace
}  // namespace quillon::cli
