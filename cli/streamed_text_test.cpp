#include "cli/streamed_text.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/testing/run_cli.h"

namespace quillon::cli {
namespace {

using testing::runCliWith;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What the whole-input road writes: the same art, sent to a file instead of drawn line by line.
std::string wholeInput(std::vector<std::string> args, const std::string& input) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("quillon-streamed-" + std::to_string(::getpid()) + ".txt");
  args.insert(args.end(), {"--output", file.string()});
  EXPECT_EQ(runCliWith(args, input).status, 0);
  std::string art = readFile(file);
  std::filesystem::remove(file);
  return art + "\n";
}

std::string longInput() {
  std::string text;
  for (int line = 0; line < 400; ++line) {
    text += std::string(static_cast<std::size_t>((line * 11) % 37), "xy z"[line % 4]);
    text += line % 13 == 0 ? "\n\n" : line % 31 == 0 ? "\r\n" : "\n";
  }
  return text;
}

TEST(StreamedInput, WritesTheBytesOfTheWholeInputRoad) {
  const std::vector<std::vector<std::string>> requests = {
      {"-f", "Standard", "-w", "0"},
      {"-f", "Standard", "-w", "1"},
      {"-f", "Big", "-w", "20"},
      {"-f", "Future", "-w", "80"},                      // a TOIlet font
      {"-f", "Slant", "-w", "80", "--vlayout", "full"},  // no vertical join
      {},                                                // the defaults
  };
  const std::vector<std::string> inputs = {
      "Hello\n",    "a\n\nb\n\n", "narrow\nmuch wider than the line above\n", longInput(),
      "\xD0\x96\n",  // a character Standard lacks: blank art, drawn again whole
      " \n\t\n",     // a blank text: no art
  };
  for (const auto& args : requests) {
    for (const std::string& input : inputs) {
      const testing::CliOutput streamed = runCliWith(args, input);
      EXPECT_EQ(streamed.status, 0);
      EXPECT_EQ(streamed.out, wholeInput(args, input))
          << ::testing::PrintToString(args) << " input '" << input << "'";
    }
  }
}

TEST(StreamedInput, TakesOnlyPlainTextArtFromStandardInput) {
  const auto plain = [](std::vector<std::string> args) {
    Result<CliOptions> options = parseArguments(args);
    EXPECT_TRUE(options.ok());
    return options.ok() && drawsLineByLine(*options);
  };
  EXPECT_TRUE(plain({"-f", "Standard", "-w", "120"}));
  EXPECT_FALSE(plain({"-f", "Standard", "Hello"}));
  EXPECT_FALSE(plain({"--border", "double"}));
  EXPECT_FALSE(plain({"--format", "ansi"}));
  // The HTML page streams too: its rows go out escaped between the page's head and tail.
  EXPECT_TRUE(plain({"--format", "html"}));
  EXPECT_TRUE(plain({"-E", "html"}));
  // --output streams into its temporary file; a format written as one file body does not.
  EXPECT_TRUE(plain({"--output", "art.txt"}));
  EXPECT_TRUE(plain({"--output", "art.html", "--format", "html"}));
  EXPECT_FALSE(plain({"--output", "art.ans", "--format", "ansi"}));
}

// The program itself, its standard input a regular file or a pipe filled before it starts (so
// that it never waits): its standard output.
std::string runProgram(const std::vector<std::string>& args, const std::string& input, bool pipe) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("quillon-stdin-" + std::to_string(::getpid()) + ".txt");
  int fed[2] = {-1, -1};
  if (pipe) {
    EXPECT_LT(input.size(), std::size_t{65536}) << "more than a pipe holds unread";
    EXPECT_EQ(::pipe(fed), 0);
    EXPECT_EQ(write(fed[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fed[1]);
  } else {
    std::ofstream(file, std::ios::binary) << input;
  }
  std::string command = QUILLON_CLI_PATH;
  for (const std::string& arg : args) {
    command += " " + arg;
  }
  if (!pipe) {
    command += " <" + file.string();
  } else {
    command += " <&" + std::to_string(fed[0]);
  }
  FILE* out = popen(command.c_str(), "r");
  std::string shown;
  char buffer[65536];
  std::size_t got = 0;
  while (out != nullptr && (got = std::fread(buffer, 1, sizeof buffer, out)) > 0) {
    shown.append(buffer, got);
  }
  EXPECT_TRUE(out != nullptr && pclose(out) == 0) << command;
  if (pipe) {
    close(fed[0]);
  }
  std::filesystem::remove(file);
  return shown;
}

// Many short lines, then one wider than all (which widens every row above it), with vertical
// joins between all of them.
std::string widerAtTheEnd(int lines) {
  std::string text;
  for (int line = 0; line < lines; ++line) {
    text += std::string(static_cast<std::size_t>(line % 5 + 1), "ox"[line % 2]) + "\n";
  }
  return text + "the widest line comes last\n";
}

// Standard input as the program meets it: a file read in several buffers, and a pipe that has
// all of its input at once.
TEST(StreamedInputProcess, WritesTheBytesOfTheWholeInputRoad) {
  const std::vector<std::string> args = {"-f", "Standard", "-w", "200"};
  const std::string small = widerAtTheEnd(3000);
  const std::string large = widerAtTheEnd(60000);
  EXPECT_EQ(runProgram(args, small, false), wholeInput(args, small));
  EXPECT_EQ(runProgram(args, large, false), wholeInput(args, large));
  EXPECT_EQ(runProgram(args, small, true), wholeInput(args, small));
}

// A line written into a pipe is drawn before the next one comes: the process is fed one line,
// and its whole figure must arrive while standard input is still open.
TEST(StreamedInputProcess, APipeShowsEachLineAsItComes) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[1]);
    close(out[0]);
    execl(QUILLON_CLI_PATH, QUILLON_CLI_PATH, "-f", "Standard", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  ASSERT_EQ(write(in[1], "Hi\n", 3), 3);
  const std::string hi = runCliWith({"-f", "Standard", "Hi"}).out;
  std::string shown;
  pollfd ready{out[0], POLLIN, 0};
  // Generous: the machine may be busy; the figure normally shows within milliseconds.
  while (shown.size() < hi.size() && poll(&ready, 1, 60000) == 1) {
    char buffer[4096];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    shown.append(buffer, static_cast<std::size_t>(got));
  }
  EXPECT_EQ(shown, hi);
  close(in[1]);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A slow writer on a named pipe: in every mode that streams, the first figure arrives while
// the writer still holds the pipe open (a paragraph once a blank line has ended it).
TEST(StreamedInputProcess, ASlowWriterOnAFifoSeesTheFirstFigureInEveryStreamingMode) {
  struct Mode {
    std::vector<std::string> args;
    const char* first;  // what the writer sends before it waits
  };
  const std::vector<Mode> modes = {
      {{}, "Hi\n"},
      {{"-l"}, "Hi\n"},
      {{"-c", "-w", "40"}, "Hi\n"},
      {{"-r", "-w", "40"}, "Hi\n"},
      {{"-x"}, "Hi\n"},
      {{"-p"}, "Hi\nthere\n\n"},
      {{"-E", "html"}, "Hi\n"},
      {{"-L"}, "Hi\n"},
      {{"-R", "-w", "40"}, "Hi\n"},
  };
  const std::filesystem::path fifo =
      std::filesystem::temp_directory_path() / ("quillon-fifo-" + std::to_string(::getpid()));
  for (const Mode& mode : modes) {
    std::vector<std::string> args = {"-f", "Standard"};
    args.insert(args.end(), mode.args.begin(), mode.args.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    // The figure of the first paragraph alone, as the whole-input road draws it.
    std::string first = mode.first;
    const std::size_t blank = first.find("\n\n");
    std::string expected =
        runCliWith(args, blank == std::string::npos ? first : first.substr(0, blank)).out;
    // A page's end comes with the input's.
    const std::string pageEnd = "</pre></body></html>\n";
    if (expected.ends_with(pageEnd)) {
      expected.resize(expected.size() - pageEnd.size());
    }
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int in = ::open(fifo.c_str(), O_RDONLY);
      dup2(in, STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      std::vector<char*> argv = {const_cast<char*>(QUILLON_CLI_PATH)};
      for (std::string& arg : args) {
        argv.push_back(arg.data());
      }
      argv.push_back(nullptr);
      execv(QUILLON_CLI_PATH, argv.data());
      _exit(127);
    }
    close(out[1]);
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    std::string shown;
    pollfd ready{out[0], POLLIN, 0};
    // Generous: the machine may be busy; the figure normally shows within milliseconds.
    while (shown.size() < expected.size() && poll(&ready, 1, 60000) == 1) {
      char buffer[4096];
      const ssize_t got = read(out[0], buffer, sizeof buffer);
      if (got <= 0) {
        break;
      }
      shown.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(shown, expected);
    close(writer);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::filesystem::remove(fifo);
  }
}

}  // namespace
}  // namespace quillon::cli
