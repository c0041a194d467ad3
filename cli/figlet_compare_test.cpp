// figlet's options, checked against figlet itself: first the case without the option must agree
// (a font and a text both render the same), then the option must give the same bytes.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/testing/run_process.h"
#include "cli/testing/temp_dir.h"

namespace quillon::cli {
namespace {

using testing::ProcessOutput;
using testing::TempDir;

std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

std::string command(const std::string& program, const std::vector<std::string>& args) {
  std::string line = program;
  for (const std::string& arg : args) {
    line += " " + quoted(arg);
  }
  return line;
}

// Arguments of both programs without the option and with it; ours are figlet's unless given.
struct Comparison {
  const char* what;
  std::vector<std::string> without;
  std::vector<std::string> with;
  std::vector<std::string> oursWithout = {};
  std::vector<std::string> oursWith = {};
  const char* input = "";  // standard input, when there is no text
};

void expectSame(const std::vector<std::string>& figletArgs,
                const std::vector<std::string>& ourArgs,
                const std::string& input,
                const TempDir& dir) {
  const ProcessOutput figlet = testing::runShell(command("figlet", figletArgs), dir.path(), input);
  const ProcessOutput ours = testing::runShell(command("\"$CLI\"", ourArgs), dir.path(), input);
  ASSERT_EQ(figlet.status, 0) << figlet.err;
  ASSERT_EQ(ours.status, 0) << ours.err;
  EXPECT_EQ(ours.out, figlet.out) << "figlet" << command("", figletArgs);
}

void expectSameAsFiglet(const Comparison& c, const TempDir& dir) {
  SCOPED_TRACE(c.what);
  expectSame(c.without, c.oursWithout.empty() ? c.without : c.oursWithout, c.input, dir);
  expectSame(c.with, c.oursWith.empty() ? c.with : c.oursWith, c.input, dir);
}

// A zip archive holding the file `source` under `name`, as figlet's zipped fonts are made.
void writeZip(const std::string& archive, const std::string& name, const std::string& source) {
  const std::string text = testing::fileText(source);
  zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION),
            ZIP_OK);
  ASSERT_EQ(zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size())), ZIP_OK);
  ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

TEST(CliFiglet, OptionsGiveFigletsBytes) {
  TempDir dir;
  const std::string fonts = QUILLON_FONT_DIR;
  const std::vector<std::string> hi = {"-d", fonts, "-f", "Standard", "Hi there"};
  auto plus = [](std::vector<std::string> args, const std::vector<std::string>& option) {
    args.insert(args.begin(), option.begin(), option.end());
    return args;
  };
  const std::vector<Comparison> cases = {
      {"centred", hi, plus(hi, {"-c", "-w", "60"})},
      {"right-justified", hi, plus(hi, {"-r", "-w", "60"})},
      {"kerning",
       {"-d", fonts, "-f", "Standard", "Hello"},
       {"-k", "-d", fonts, "-f", "Standard", "Hello"}},
      {"full width",
       {"-d", fonts, "-f", "Standard", "Hello"},
       {"-W", "-d", fonts, "-f", "Standard", "Hello"}},
      {"bundled flags",
       {"-d", fonts, "-f", "Big", "Quillon"},
       {"-kw", "70", "-d", fonts, "-fBig", "Quillon"}},
      {"narrow wrap",
       {"-d", fonts, "-f", "Mini", "wrap this text"},
       {"-w", "20", "-d", fonts, "-f", "Mini", "wrap this text"}},
      {"a figlet font name", {"-d", fonts, "-f", "Slant", "Quillon"}, {"-f", "slant", "Quillon"}},
      {"a font folder",
       {"-d", fonts, "-f", "Big", "Quillon"},
       {"-d", fonts, "-f", "Big", "Quillon"},
       {"-f", "Big", "Quillon"}},
      {"paragraphs",
       {"-d", fonts, "-f", "Mini"},
       {"-p", "-d", fonts, "-f", "Mini"},
       {},
       {},
       "ab\nab\n"},
  };
  for (const Comparison& c : cases) {
    expectSameAsFiglet(c, dir);
  }
}

TEST(CliFiglet, ZippedFontGivesTheSameArt) {
  TempDir dir;
  const std::string fonts = QUILLON_FONT_DIR;
  std::filesystem::create_directory(dir.path() / "zipped");
  writeZip((dir.path() / "zipped" / "Standard.flf").string(), "Standard.flf",
           fonts + "/Standard.flf");
  const std::string zipped = (dir.path() / "zipped").string();
  expectSameAsFiglet({"zipped against unzipped",
                      {"-d", fonts, "-f", "Standard", "Zip me"},
                      {"-d", zipped, "-f", "Standard", "Zip me"}},
                     dir);
  const ProcessOutput unpacked =
      testing::runShell("\"$CLI\" -f zipped/Standard.flf 'Zip me'", dir.path());
  const ProcessOutput plain =
      testing::runShell(command("\"$CLI\"", {"-f", fonts + "/Standard.flf", "Zip me"}), dir.path());
  EXPECT_EQ(unpacked.status, 0) << unpacked.err;
  EXPECT_EQ(unpacked.out, plain.out);
}

}  // namespace
}  // namespace quillon::cli
