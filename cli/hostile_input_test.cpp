// Bad input of every kind: each case gets a clear message and exit status 2 (or renders, where
// the input is fine and only the program was at fault), and writes nothing where it may not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/testing/run_cli.h"
#include "cli/testing/run_process.h"
#include "cli/testing/temp_dir.h"
#include "core/fonts/testing/font_fixtures.h"

namespace quillon::cli {
namespace {

using testing::CliOutput;
using testing::ProcessOutput;
using testing::TempDir;

CliOutput run(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::runCliWith(args, input);
}

std::string hello() {
  return run({"-f", "Standard", "Hello"}).out;
}

// A script run by the shell, what it must end with, and what standard error must hold (empty:
// nothing at all).
struct ProcessCase {
  const char* script;
  int status;
  const char* message;
};

void expectProcesses(const std::vector<ProcessCase>& cases, const TempDir& dir) {
  for (const ProcessCase& c : cases) {
    SCOPED_TRACE(c.script);
    const ProcessOutput r = testing::runShell(c.script, dir.path());
    EXPECT_EQ(r.status, c.status) << r.err;
    if (std::string(c.message).empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
}

// Faults 1 and 11: memory follows the art. The limits are far below what the old up-front
// reservation took (2.3 GB for -w 100000000) and near what figlet needs for one word.
TEST(CliHostile, MemoryFollowsTheArtNotTheWidth) {
  if (QUILLON_CLI_SANITIZED) {
    GTEST_SKIP() << "The sanitizers reserve terabytes of shadow address space: an address-space "
                    "limit is measured on the plain build.";
  }
  TempDir dir;
  expectProcesses(
      {
          {"ulimit -v 400000; \"$CLI\" -f Standard -w 100000000 'Hello World' >/dev/null", 0, ""},
          {"ulimit -v 400000; \"$CLI\" -f Standard -w 2147483647 'Hello World' >/dev/null", 0, ""},
          {"ulimit -v 20480; \"$CLI\" -f Standard Hello >/dev/null", 0, ""},
          {"ulimit -v 20480; \"$CLI\" Hello >/dev/null", 0, ""},
      },
      dir);
  const ProcessOutput wide =
      testing::runShell("\"$CLI\" -f Standard -w 2147483647 Hello", dir.path());
  EXPECT_EQ(wide.out, hello());
}

// A long blank input, from a pipe or a file, runs in the memory of a short one, and the blank
// rows before a visible line come out as the whole input drawn at once has them.
TEST(CliHostile, BlankInputRunsInBoundedMemory) {
  if (QUILLON_CLI_SANITIZED) {
    GTEST_SKIP() << "The sanitizers reserve terabytes of shadow address space: an address-space "
                    "limit is measured on the plain build.";
  }
  TempDir dir;
  expectProcesses(
      {
          {"yes '' | head -n 3000000 | (ulimit -v 30720; \"$CLI\") >/dev/null", 0, ""},
          {"yes '' | head -n 3000000 >blank.txt; (ulimit -v 30720; \"$CLI\" <blank.txt) "
           ">/dev/null",
           0, ""},
          {"{ yes '' | head -n 300000; echo x; } | (ulimit -v 30720; \"$CLI\") >/dev/null", 0, ""},
      },
      dir);
  std::string input = std::string(5, '\n') + "x\n" + std::string(3, '\n') + "y\n";
  const std::string whole = dir.file("whole.txt");
  for (const char* font : {"Stronger Than All", "Standard"}) {
    SCOPED_TRACE(font);
    ASSERT_EQ(run({"-f", font, "--output", whole}, input).status, 0);
    const std::string expected = testing::fileText(whole) + "\n";
    const ProcessOutput piped =
        testing::runShell(std::string("cat | \"$CLI\" -f '") + font + "'", dir.path(), input);
    const ProcessOutput file =
        testing::runShell(std::string("\"$CLI\" -f '") + font + "'", dir.path(), input);
    EXPECT_EQ(piped.out, expected);
    EXPECT_EQ(file.out, expected);
    EXPECT_EQ(run({"-f", font}, std::string(1000, '\n')).out, "\n");
  }
}

// The modes that hold the whole input refuse more than they can hold, before they draw it;
// plain text art streams the same input.
// `command` in a subshell under an address-space limit of `kib`; the sanitizers reserve terabytes
// of shadow address space, so there the command runs without the limit (its output and status
// are still checked; the memory bound is the plain build's to show).
std::string underAddressLimit(int kib, const std::string& command) {
  if (QUILLON_CLI_SANITIZED) {
    return "(" + command + ")";
  }
  return "(ulimit -v " + std::to_string(kib) + "; " + command + ")";
}

TEST(CliHostile, WholeInputModesHaveAStatedLimit) {
  TempDir dir;
  const std::string refused =
      "Standard input is larger than 1 MB, the most that is held whole for these options.";
  const std::string big = "yes 'The quick brown fox' | head -c 1048577 | ";
  // A font that reads right to left is justified against the whole art's width.
  dir.file("rtl.flf", fonts::testing::makeFontText("flf2a$ 1 1 2 -1 0 1", 1, {{U'x', {"x"}}}));
  expectProcesses(
      {
          {(big + "\"$CLI\" --padding 1 >/dev/null").c_str(), 2, refused.c_str()},
          {(big + "\"$CLI\" -b double >/dev/null").c_str(), 2, refused.c_str()},
          {(big + "\"$CLI\" -e outline >/dev/null").c_str(), 2, refused.c_str()},
          {(big + "\"$CLI\" -f rtl.flf >/dev/null").c_str(), 2,
           "Standard input is larger than 1 MB, the most that is held whole for a font that reads "
           "right to left."},
          {"yes 'xxxx' | head -c 100000 | \"$CLI\" -f rtl.flf >/dev/null", 0, ""},
          {"yes 'The quick brown fox' | head -c 1048576 | \"$CLI\" -f Mini --padding 1 "
           ">/dev/null",
           0, ""},
          // A decorated art is laid out once and decorated a line at a time: 1 MB of input
          // took 540 to 650 MB while its art was worked on as lines of code points.
          {("yes 'The quick brown fox' | head -c 1048576 | " +
            underAddressLimit(200000, "\"$CLI\" -f Standard --padding 1 -b double") + " >/dev/null")
               .c_str(),
           0, ""},
          {("yes 'The quick brown fox' | head -c 1048576 | " +
            underAddressLimit(300000, "\"$CLI\" -f Standard --shadow gradient") + " >/dev/null")
               .c_str(),
           0, ""},
          {(big + "\"$CLI\" -f Mini >/dev/null").c_str(), 0, ""},
          // Plain text art streams into an output file too, in the memory of one figure line;
          // a format written as one file body holds the whole input.
          {(big + underAddressLimit(40960, "\"$CLI\" -f Mini --output big.txt")).c_str(), 0, ""},
          {(big + "\"$CLI\" -f Mini -E html --output big.html").c_str(), 0, ""},
          {(big + "\"$CLI\" -f Mini --format ansi --output big.ans").c_str(), 2, refused.c_str()},
      },
      dir);
}

// Each row without the blanks at its end, and at its start too when `leading`.
std::string withoutOuterBlanks(const std::string& text, bool leading) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end;
    std::string row = text.substr(start, end - start);
    row.erase(row.find_last_not_of(' ') + 1);
    if (leading) {
      row.erase(0, std::min(row.size(), row.find_first_not_of(' ')));
    }
    out += row + "\n";
    start = end + 1;
  }
  return out;
}

// Paragraph mode and the justifications stream: any length runs in the memory of one
// paragraph, and the art is the whole input's drawn at once, whatever the line ends, blank and
// indented lines.
TEST(CliHostile, StreamedModesDrawTheWholeInputsArt) {
  TempDir dir;
  const std::vector<std::string> inputs = {
      "ab\ncd\n", "ab\ncd",     "ab\n\ncd\n", "ab\n cd\n\tef\n", "ab\r\ncd\r\n", "ab\r\n\r\n",
      "\n\nab\n", "ab\rcd\nef", "ab\n\r\n",   "a\n\n\n",         "x \ny \n",     "\xff\nab\n\xc3",
      "",         "\n",         "ab\n\r",
  };
  const std::vector<std::vector<std::string>> modes = {
      {"-p"}, {"-c", "-w", "60"},       {"-r", "-w", "60"}, {"-l"},
      {"-x"}, {"-p", "-c", "-w", "30"}, {"-E", "html"},     {"-R", "-w", "40"},
      {"-L"},
  };
  const std::string whole = dir.file("whole.txt");
  for (const std::vector<std::string>& mode : modes) {
    for (const char* font : {"Standard", "Stronger Than All"}) {
      std::vector<std::string> args = mode;
      args.insert(args.end(), {"-f", font});
      std::string shellArgs;
      for (const std::string& arg : args) {
        shellArgs += " '" + arg + "'";
      }
      for (const std::string& input : inputs) {
        SCOPED_TRACE(shellArgs + ": '" + input + "'");
        std::vector<std::string> toFile = args;
        toFile.insert(toFile.end(), {"--output", whole});
        const CliOutput expected = run(toFile, input);
        ASSERT_EQ(expected.status, 0);
        const std::string art = testing::fileText(whole) + "\n";
        const ProcessOutput piped =
            testing::runShell("cat | \"$CLI\"" + shellArgs, dir.path(), input);
        // From a pipe the rows that leave at a pause are padded only as wide as the art is
        // then, and so are centred or moved right by what that width leaves.
        const bool justified = mode.size() > 1 || mode[0] == "-R";
        EXPECT_EQ(withoutOuterBlanks(piped.out, justified), withoutOuterBlanks(art, justified));
        EXPECT_EQ(piped.err, expected.err);
        EXPECT_EQ(run(args, input).out, art);
      }
    }
  }
  if (!QUILLON_CLI_SANITIZED) {
    expectProcesses({{"yes 'The quick brown fox' | head -c 3000000 | (ulimit -v 40960; \"$CLI\" "
                      "-p -f Mini) >/dev/null",
                      0, ""}},
                    dir);
  }
}

// Faults 2 and 3: standard input that cannot be read, standard output that cannot be written.
TEST(CliHostile, StandardStreamFailuresAreReported) {
  TempDir dir;
  std::string longText(3000, 'W');
  expectProcesses(
      {
          {"\"$CLI\" -f Standard <&-", 2, "Cannot read standard input: Bad file descriptor."},
          {"\"$CLI\" -f Standard < /", 2, "Cannot read standard input: Is a directory."},
          {"\"$CLI\" -f Standard Hello >/dev/full", 2,
           "Cannot write to standard output: No space left on device."},
          {"\"$CLI\" -f Standard Hello >&-", 2,
           "Cannot write to standard output: Bad file descriptor."},
          {"\"$CLI\" --list-fonts >/dev/full", 2, "No space left on device."},
          {"\"$CLI\" --help >&-", 2, "Bad file descriptor."},
          // A reader that goes away ends the program quietly, whether the pipe signal is left
          // to end it or is ignored.
          {("\"$CLI\" -w 0 -f Standard " + longText + " | head -c 1 >/dev/null").c_str(), 0, ""},
          {("trap '' PIPE; \"$CLI\" -w 0 -f Standard " + longText + " | head -c 1 >/dev/null")
               .c_str(),
           0, ""},
      },
      dir);
}

// A streamed run stops reading at the first write that fails, and ends with that write's
// error, rather than wait for input that can no longer be shown. The input is a fifo whose
// writer never closes it; `timeout` only guards the test against a run that would wait forever.
TEST(CliHostile, StreamedWriteFailureStopsReading) {
  TempDir dir;
  const std::string feed =
      "rm -f feed gone; mkfifo feed gone; exec 3<>feed; printf 'Hello\\n' >&3; ";
  expectProcesses(
      {
          {(feed + "timeout 30 \"$CLI\" -f Standard <feed >/dev/full").c_str(), 2,
           "Cannot write to standard output: No space left on device."},
          {(feed + "timeout 30 \"$CLI\" -f Standard --output /dev/full <feed").c_str(), 2,
           "No space left on device."},
          {(feed + "timeout 30 \"$CLI\" -c -w 60 -f Standard <feed >/dev/full").c_str(), 2,
           "Cannot write to standard output: No space left on device."},
          // The reader of the pipe is gone before the input (and so the art) comes: the run
          // ends quietly, as other tools do.
          {"rm -f feed gone; mkfifo feed gone; exec 3<>feed; trap '' PIPE; "
           "timeout 30 \"$CLI\" -f Standard <feed >gone & exec 4<gone; exec 4<&-; "
           "printf 'Hello\\n' >&3; wait $!",
           2, ""},
      },
      dir);
}

// Fault 4: --output writes beside the file and renames it, so a failed write leaves it whole.
// The names left in a folder, sorted: a write that failed leaves no temporary file behind.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CliHostile, OutputFileIsReplacedWholeOrNotAtAll) {
  TempDir dir;
  const std::string old = "the old art\n";
  dir.file("keep.txt", old);
  std::filesystem::create_directory(dir.path() / "folder");
  expectProcesses(
      {
          // 1 block of 512 or 1024 bytes: the art of 300 letters is far bigger.
          {"ulimit -f 1; trap '' XFSZ; \"$CLI\" -w 0 -f Standard --output keep.txt "
           "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
           "W",
           2, "Cannot write 'keep.txt': File too large."},
          {"\"$CLI\" -f Standard --output folder x", 2, "Cannot write 'folder': it is a folder."},
          {"\"$CLI\" -f Standard --output missing/art.txt x", 2,
           "Cannot write 'missing/art.txt': the folder 'missing' does not exist."},
          {"\"$CLI\" -f Nope --output new.txt x", 2, "Unknown font 'Nope'"},
          // Standard input streams into the temporary file: the same faults, the same rules.
          {"ulimit -f 1; trap '' XFSZ; yes WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW | head -n 20 | "
           "\"$CLI\" -w 0 -f Standard --output keep.txt",
           2, "Cannot write 'keep.txt': File too large."},
          {"echo x | \"$CLI\" -f Standard --output folder", 2,
           "Cannot write 'folder': it is a folder."},
          {"echo x | \"$CLI\" -f Standard --output missing/art.txt", 2,
           "Cannot write 'missing/art.txt': the folder 'missing' does not exist."},
          {"echo x | \"$CLI\" -f Nope --output new.txt", 2, "Unknown font 'Nope'"},
      },
      dir);
  EXPECT_EQ(testing::fileText(dir.path() / "keep.txt"), old);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"folder", "keep.txt"}));

  // A successful write replaces the file, keeping its permissions.
  std::filesystem::permissions(dir.path() / "keep.txt", std::filesystem::perms(0640));
  EXPECT_EQ(run({"-f", "Standard", "--output", dir.file("keep.txt"), "Hello"}).status, 0);
  EXPECT_EQ(testing::fileText(dir.path() / "keep.txt") + "\n", hello());
  EXPECT_EQ(std::filesystem::status(dir.path() / "keep.txt").permissions(),
            std::filesystem::perms(0640));
  // Streamed in, from a file and from a pipe, and as an HTML page: the bytes standard output
  // gets, without the final line feed a written file never has.
  for (const char* feed : {"<lines.txt", "cat lines.txt |"}) {
    for (const char* format : {"txt", "html"}) {
      SCOPED_TRACE(std::string(feed) + " " + format);
      dir.file("lines.txt", "Hello\n\nWorld wide\r\nx\n");
      const std::string script = std::string(feed == std::string("<lines.txt") ? "" : feed) +
                                 " \"$CLI\" -f Standard -c --format " + format +
                                 (feed == std::string("<lines.txt") ? " <lines.txt" : "");
      const ProcessOutput shown = testing::runShell(script, dir.path());
      const ProcessOutput written = testing::runShell(script + " --output keep.txt", dir.path());
      EXPECT_EQ(written.status, 0) << written.err;
      EXPECT_EQ(testing::fileText(dir.path() / "keep.txt") + "\n", shown.out);
      EXPECT_EQ(std::filesystem::status(dir.path() / "keep.txt").permissions(),
                std::filesystem::perms(0640));
    }
  }
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"folder", "keep.txt", "lines.txt"}));
}

// Where --output lands: a file the user may not write, links that lead nowhere or round in a
// circle, a file where a folder should be, a size limit. Each is refused as the shell's
// redirect would refuse it, or followed as a link is, and nothing is replaced that should stay.
TEST(CliHostile, OutputTargetsAreTreatedAsTheShellTreatsThem) {
  TempDir dir;
  const std::string old = "read only\n";
  dir.file("ro.txt", old);
  std::filesystem::permissions(dir.path() / "ro.txt", std::filesystem::perms(0444));
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  dir.file("afile", "a file\n");
  std::filesystem::create_symlink("made-by-link.txt", dir.path() / "dangling");
  std::filesystem::create_symlink("loop-b", dir.path() / "loop-a");
  std::filesystem::create_symlink("loop-a", dir.path() / "loop-b");
  // Root may write anything, so the read-only case runs as nobody there.
  const std::string user =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  expectProcesses(
      {
          {(user + "\"$CLI\" -f Standard --output ro.txt x").c_str(), 2,
           "Cannot write 'ro.txt': Permission denied."},
          {("echo x | " + user + "\"$CLI\" -f Standard --output ro.txt").c_str(), 2,
           "Cannot write 'ro.txt': Permission denied."},
          {"\"$CLI\" -f Standard --output dangling x", 0, ""},
          {"\"$CLI\" -f Standard --output loop-a x", 2,
           "Cannot write 'loop-a': Too many levels of symbolic links."},
          {"\"$CLI\" -f Standard --output afile/x.txt x", 2,
           "Cannot write 'afile/x.txt': 'afile' is not a folder."},
          // The signal of a passed size limit is left as it comes: the write must still fail
          // with a message rather than end the program.
          {"ulimit -f 1; \"$CLI\" -w 0 -f Standard --output big.txt "
           "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
           2, "Cannot write 'big.txt': File too large."},
      },
      dir);
  EXPECT_EQ(testing::fileText(dir.path() / "ro.txt"), old);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "dangling"));
  EXPECT_EQ(testing::fileText(dir.path() / "made-by-link.txt") + "\n",
            run({"-f", "Standard", "x"}).out);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "loop-a"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "loop-b"));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"afile", "dangling", "loop-a", "loop-b",
                                                           "made-by-link.txt", "ro.txt"}));
}

// The zip archive's checksum of an entry (CRC-32, reflected, polynomial 0xEDB88320).
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffff;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
  }
  return ~crc;
}

// A zip archive of one entry, its bytes stored as given under `method`, as a packer of that
// method leaves them (the zip writer at hand refuses methods it cannot pack itself).
std::string packedZip(std::uint16_t method, const std::string& bytes) {
  const std::string name = "font.flf";
  auto little = [](std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
  };
  auto entry = [&](std::string& out, bool central) {
    little(out, central ? 0x02014b50 : 0x04034b50, 4);
    if (central) {
      little(out, 20, 2);  // made by
    }
    for (std::uint32_t field : {20u, 0u, std::uint32_t{method}, 0u, 0x21u}) {
      little(out, field, 2);  // version, flags, method, time, date
    }
    little(out, crc32(bytes), 4);
    little(out, static_cast<std::uint32_t>(bytes.size()), 4);
    little(out, static_cast<std::uint32_t>(bytes.size()), 4);
    little(out, static_cast<std::uint32_t>(name.size()), 2);
    little(out, 0, 2);  // extra field
    if (central) {
      little(out, 0, 2);  // comment
      little(out, 0, 2);  // disk
      little(out, 0, 2);  // internal attributes
      little(out, 0, 4);  // external attributes
      little(out, 0, 4);  // offset of the local header
    }
    out += name;
  };
  std::string zip;
  entry(zip, false);
  zip += bytes;
  const std::size_t directoryAt = zip.size();
  entry(zip, true);
  const std::size_t directorySize = zip.size() - directoryAt;
  little(zip, 0x06054b50, 4);
  little(zip, 0, 4);  // disks
  little(zip, 1, 2);
  little(zip, 1, 2);
  little(zip, static_cast<std::uint32_t>(directorySize), 4);
  little(zip, static_cast<std::uint32_t>(directoryAt), 4);
  little(zip, 0, 2);
  return zip;
}

TEST(CliHostile, ZippedFontOfAnotherMethodIsNamed) {
  TempDir dir;
  const std::string bzip2 = dir.file("bzip2.flf", packedZip(12, "BZh91AY&SY not really a font"));
  const std::string lzma = dir.file("lzma.flf", packedZip(14, "not really a font"));
  // The same archive stored rather than packed is read, so the fixture itself is sound.
  const std::string stored = dir.file(
      "stored.flf",
      packedZip(0, fonts::testing::makeFontText("flf2a$ 1 1 2 -1 0", 1, {{U'x', {"<x>"}}})));
  EXPECT_EQ(run({"-f", stored, "x"}).out, "<x>\n");
  const testing::ErrorCase cases[] = {
      {{"-f", bzip2, "x"},
       "the font in the zip archive is packed with bzip2 (method 12), which is not supported"},
      {{"-f", lzma, "x"}, "packed with LZMA (method 14), which is not supported"},
  };
  testing::expectErrors(cases);
}

// Faults 5 and 7: font and composition files are regular files of a sane size, read once, and
// their faults are named.
TEST(CliHostile, FontAndCompositionFilesAreChecked) {
  TempDir dir;
  const std::string big = dir.file("big.flf");
  std::ofstream{big};
  std::filesystem::resize_file(big, std::uintmax_t{17} << 20);  // sparse: no disk used
  const std::string empty = dir.file("empty.flf");
  std::ofstream{empty};
  const std::string emptyJson = dir.file("empty.json");
  std::ofstream{emptyJson};
  const std::string flat =
      dir.file("flat.flf", fonts::testing::makeFontText("flf2a$ 0 0 2 -1 0", 0) + " x@\n x@@\n");
  const std::string minus =
      dir.file("minus.flf", fonts::testing::makeFontText("flf2a$ 1 1 2 -1 -3", 1));
  const std::string broken = dir.file("broken.flf", std::string("PK\x03\x04 not a zip", 14));
  const testing::ErrorCase cases[] = {
      {{"-f", broken, "x"},
       "is not a FIGlet or TOIlet font: the zip archive is damaged or uses a method that cannot be "
       "unpacked."},
      {{"-f", "/dev/zero", "x"}, "The font file '/dev/zero' is not a regular file."},
      {{"--composition", "/dev/zero"}, "The composition file '/dev/zero' is not a regular file."},
      {{"-f", dir.path().string() + "/", "x"}, "is a folder, not a file."},
      {{"-f", big, "x"}, "is larger than 16 MB"},
      {{"--composition", big}, "is larger than 16 MB"},
      {{"-f", empty, "x"}, "Invalid font file: missing header"},
      {{"--composition", emptyJson}, "is empty: it holds no composition."},
      {{"-f", flat, "x"}, "its height is 0, and a font is at least one row high."},
      {{"-f", minus, "x"}, "its count of comment lines is -3, and a count is never negative."},
      {{"-f", "/no/such/font.flf", "x"},
       "Cannot read the font file '/no/such/font.flf': No such file or directory."},
      {{"-w", "2147483648", "x"}, "Invalid value for -w: '2147483648' is out of range"},
      {{"-w", "-99999999999", "x"}, "is out of range"},
      {{"-I", "99999999999"}, "is out of range"},
      {{"--list-fonts", "zzzz"}, "No font matches 'zzzz'."},
  };
  testing::expectErrors(cases);
}

// Fault 7: a picture too large for the raster is refused before the art is laid out.
TEST(CliHostile, PictureSizeLimitIsFoundBeforeTheRender) {
  TempDir dir;
  std::string lines;
  for (int i = 0; i < 1000000; ++i) {
    lines += "a\n";
  }
  const std::string png = dir.file("big.png");
  const CliOutput r = run({"-f", "Standard", "--format", "png:0.25", "--output", png}, lines);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Picture too large"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("The first 16384 of the text's 1000000 lines already make"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(png));
}

// Fault 6: a composition file takes exactly what the flags take, with their messages, and no
// more segments than it can hold.
TEST(CliHostile, CompositionValuesAreCheckedAsTheFlagsAre) {
  TempDir dir;
  auto composition = [&](const std::string& name, const std::string& fields) {
    return dir.file(name,
                    "{\"segments\": [{\"text\": \"A\", \"font\": \"Standard\"" + fields + "}]}");
  };
  // One segment a line, at the widest padding: 200 of them once took over half a gigabyte.
  std::string manySegments = "{\"segments\": [\n";
  for (int i = 0; i < 200; ++i) {
    manySegments += std::string(i ? "," : "") + "{\"text\": \"A\", \"padding\": 100}\n";
  }
  manySegments += "]}";
  const std::string sixChars =
      "Give exactly six characters: top left, top right, bottom left, bottom right, horizontal, "
      "vertical.";
  const testing::ErrorCase cases[] = {
      {{"--composition", composition("a.json", ", \"border\": \"bogus\"")},
       "segments[0].border: invalid value 'bogus'. Use one of \"none\", \"single\""},
      {{"--composition", composition("b.json", ", \"border\": \"custom\"")},
       "segments[0].border: the custom frame needs its characters: add customBorderChars with "
       "six characters."},
      {{"--composition",
        composition("c.json", ", \"border\": \"custom\", \"customBorderChars\": \"+-|\"")},
       "segments[0].customBorderChars: invalid value '+-|'. Give exactly six characters"},
      {{"--composition", dir.file("d.json", "{\"separator\": \"wave\"}")},
       "separator: invalid value 'wave'. Use one of \"none\", \"single\", \"double\""},
      {{"--composition", dir.file("e.json", "{\"alignment\": \"middle\"}")},
       "alignment: invalid value 'middle'. Use one of \"left\", \"center\", \"right\"."},
      {{"--composition", dir.file("f.json", "{\"outerBorder\": \"bogus\"}")},
       "outerBorder: invalid value 'bogus'."},
      {{"--composition", dir.file("g.json", manySegments)},
       "line 66: segments[64]: a composition holds at most 64 segments, and this one has 200"},
      {{"--border-chars", "+-|", "x"}, sixChars.c_str()},
      {{"-b", "bogus", "x"}, "Use one of \"none\", \"single\""},
  };
  testing::expectErrors(cases);
  const CliOutput flag = run({"--border-chars", "+-|", "x"});
  const CliOutput file = run({"--composition", dir.file("c.json")});
  EXPECT_NE(flag.err.find(sixChars), std::string::npos);
  EXPECT_NE(file.err.find(sixChars), std::string::npos);
}

// Fault 8: what is left out is said, each character once.
TEST(CliHostile, LeftOutCharactersAreNamed) {
  const CliOutput r = run({"-f", "Standard"}, std::string("A\x01\x1b\xff"
                                                          "B\0B\x01",
                                                          8) +
                                                  "Привет");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, run({"-f", "Standard", "ABB"}).out);
  EXPECT_NE(r.err.find("Warning: 1 byte that is not UTF-8 was left out."), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("Warning: The font \"Standard\" has no glyph for U+0001, U+001B, U+0000, "
                       "'П', 'р', 'и', 'в', 'е', 'т': left out."),
            std::string::npos)
      << r.err;
  EXPECT_EQ(run({"-f", "Standard", "Hello"}).err, "");
}

// Fault 9: only a NO_COLOR with a value turns colour off.
TEST(CliHostile, EmptyNoColorKeepsColour) {
  TempDir dir;
  const ProcessOutput empty = testing::runShell(
      "NO_COLOR= script -qec '\"$CLI\" -f Standard -e rainbow Hi' /dev/null", dir.path());
  EXPECT_NE(empty.out.find("\x1b["), std::string::npos);
  const ProcessOutput set = testing::runShell(
      "NO_COLOR=1 script -qec '\"$CLI\" -f Standard -e rainbow Hi' /dev/null", dir.path());
  EXPECT_EQ(set.out.find("\x1b["), std::string::npos);
}

// Fault 10: a composition's font files are found beside it, wherever it is run from.
TEST(CliHostile, CompositionFontsResolveFromItsFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "art");
  dir.file("art/tiny.flf", fonts::testing::makeFontText("flf2a$ 1 1 2 -1 0", 1, {{U'x', {"<x>"}}}));
  const std::string json = dir.file(
      "art/c.json",
      "{\"separator\": \"none\", \"segments\": [{\"text\": \"xx\", \"font\": \"tiny.flf\"}]}");
  const CliOutput r = run({"--composition", json});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "<x><x>\n");
}

}  // namespace
}  // namespace quillon::cli
