// The packer as the build runs it: a web page store packed with the interface build's digest
// manifest, and each way the manifest can disagree with the files failing the build.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tools/pack/digest_manifest.h"

namespace quillon::pack {
namespace {

namespace fs = std::filesystem;

// These tests run the packer as a shell command in a temporary folder and judge it by its exit
// status, its output and the source it writes. SetUp lays down a small site, a test then adds a
// manifest or upsets the files, and pack() starts the program there. The manifests are built from
// these two constants rather than from the files on disk, so a file rewritten later no longer
// agrees with its manifest. The first test expects the digests in the generated store; the second
// expects an exact message and no store.
const std::string kEntry = "<script>boot()</script><script src=/assets/app.js></script>";
const std::string kApp = "import('./core.js')";

class PackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quillon-packer-XXXXXX").string();
    // mkdtemp replaces the X's inside the string it is given, so the pattern must be a mutable
    // buffer, and dir_ takes the finished name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    write("site/index.html", kEntry);
    write("site/assets/app.js", kApp);
    write("site/assets/index.css", "body{}");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // packer starts. Binary mode keeps the bytes equal to those the tests hash.
  void write(const std::string& file, const std::string& text) const {
    fs::create_directories((dir_ / file).parent_path());
    std::ofstream(dir_ / file, std::ios::binary) << text;
  }

  // The manifest the interface's build writes for the files of SetUp.
  static std::string manifest(const std::string& appDigest, const std::string& pages) {
    // appDigest is put between quotes, while pages goes in as raw JSON: digest D with pages {}
    // gives {"scripts": {"assets/app.js": "D"}, "pages": {}}.
    return R"({"scripts": {"assets/app.js": ")" + appDigest + R"("}, "pages": )" + pages + "}";
  }
  static std::string entryPage() {
    // The page is hashed whole, its inline script only by the text between the tags.
    return R"({"index.html": {"sha256": ")" + sha256Source(kEntry) + R"(", "inlineScripts": [")" +
           sha256Source("boot()") + R"("]}})";
  }

  // Runs the packer in the temporary folder: its exit status and what it said.
  std::pair<int, std::string> pack(const std::string& manifestFile) const {
    // The cd makes the relative names resolve in dir_, and 2>&1 puts the packer's error messages
    // into the pipe.
    std::string command = "cd '" + dir_.string() +
                          "' && '" QUILLON_PACK_PATH
                          "' --output store.cpp --symbol store --base site --scan --manifest '" +
                          manifestFile + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string said;
    std::array<char, 256> chunk{};
    while (pipe && fgets(chunk.data(), chunk.size(), pipe)) {
      said += chunk.data();
    }
    int status = pipe ? pclose(pipe) : -1;
    // A failed popen or a packer ended by a signal gives -1, which matches neither expected
    // status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
  }

  std::string read(const std::string& file) const {
    std::ifstream in(dir_ / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(PackerTest, TakesTheDigestsOfAManifestThatMatchesTheFiles) {
  write("digests.json", manifest(sha256Source(kApp), entryPage()));
  auto [status, said] = pack("digests.json");
  ASSERT_EQ(status, 0) << said;
  std::string source = read("store.cpp");  // a bare file name: written in the current folder
  // The closing brace straight after the digest makes this check fail if a second script file is
  // listed.
  EXPECT_NE(source.find("constexpr std::string_view kScriptFiles[] = {\n    \"'" +
                        sha256Source(kApp) + "'\",\n};"),
            std::string::npos);
  EXPECT_NE(source.find("constexpr std::string_view kPage0[] = {\n    \"'" +
                        sha256Source("boot()") + "'\",\n};"),
            std::string::npos);
  EXPECT_NE(source.find("{\"index.html\", std::span<const std::string_view>(kPage0, 1)}"),
            std::string::npos);
}

TEST_F(PackerTest, FailsTheBuildWhenTheManifestDisagreesWithTheFiles) {
  const std::string advice =
      ": the manifest 'digests.json' is not from this build of the interface; run 'make ui-build'";
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string said;
  } cases[] = {
      {"missing", [] {},
       "quillon-pack: the digest manifest 'digests.json' is missing: the interface's build "
       "writes it beside its output ('make ui-build')\n"},
      {"not JSON", [this] { write("digests.json", "{"); },
       "quillon-pack: the digest manifest 'digests.json' is not valid: not JSON\n"},
      {"a script's digest wrong",
       [this] { write("digests.json", manifest(sha256Source(kApp + " "), entryPage())); },
       "quillon-pack: the digest manifest does not match 'assets/app.js'" + advice + "\n"},
      {"a page changed since",
       [this] {
         write("digests.json", manifest(sha256Source(kApp), entryPage()));
         write("site/index.html", kEntry + "<script>late()</script>");
       },
       "quillon-pack: the digest manifest does not match 'index.html'" + advice + "\n"},
      {"a page's script not listed",
       [this] {
         write("digests.json", manifest(sha256Source(kApp), entryPage()));
         write("site/assets/late.mjs", "export {}");
       },
       "quillon-pack: 'assets/late.mjs' is not in the digest manifest" + advice + "\n"},
      {"a page not listed", [this] { write("digests.json", manifest(sha256Source(kApp), "{}")); },
       "quillon-pack: 'index.html' is not in the digest manifest" + advice + "\n"},
      {"a listed file not packed",
       [this] {
         write("digests.json", manifest(sha256Source(kApp), entryPage()));
         fs::remove(dir_ / "site/assets/app.js");
       },
       "quillon-pack: 'assets/app.js' is in the digest manifest but not among the packed files" +
           advice + "\n"},
  };
  for (const auto& c : cases) {
    // gtest has already run SetUp once, so this drops that folder first. The lambdas read dir_
    // when called and so work in the new one.
    TearDown();  // each case from the files of SetUp
    SetUp();
    c.setUp();
    auto [status, said] = pack("digests.json");
    EXPECT_EQ(status, 1) << c.name;
    // The whole output is compared, so an extra line from the packer fails the case too.
    EXPECT_EQ(said, c.said) << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "store.cpp")) << c.name;
  }
}

}  // namespace
}  // namespace quillon::pack
