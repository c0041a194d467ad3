// The scene files as the scene's own tools read them: ansilove draws the ASC and DOS ANSI exports
// exactly as it draws a reference that Python's cp437 codec encodes independently from the text
// export, and reads their SAUCE record; rsvg-convert renders the SVG; Python decodes every CP437
// export back to the text export. A test whose tool cannot run is skipped, saying which.
#include <gtest/gtest.h>

#include <string>

#include "cli/testing/run_process.h"
#include "cli/testing/temp_dir.h"

namespace quillon::cli {
namespace {

using testing::runShell;
using testing::TempDir;

// A framed, shadowed art whose every character CP437 has.
constexpr const char* Art = "$CLI -f Standard --border double --shadow drop Hi";

bool toolRuns(const std::string& check) {
  TempDir dir;
  return runShell(check + " >/dev/null 2>&1", dir.path()).status == 0;
}

#define REQUIRE_TOOL(check, name)                                                   \
  if (!toolRuns(check)) {                                                           \
    GTEST_SKIP() << name << " cannot run here; install it (scripts/setup.sh does)"; \
  }

// Python's cp437 codec writes the reference files: the text export with CR LF line ends, and the
// DOS ANSI file with its colour codes kept and every character encoded again from the text.
constexpr const char* References = R"(cat > references.py <<'EOF'
art = open('art.txt', encoding='utf-8').read()
open('ref.asc', 'wb').write(art.replace('\n', '\r\n').encode('cp437'))
data = open('art.ans', 'rb').read()
end = data.rfind(b'\x1a')
chars = iter(c for c in art if c != '\n')
out = bytearray()
i = 0
while i < end:
    if data[i] == 0x1b:
        j = data.index(b'm', i)
        out += data[i:j + 1]
        i = j + 1
    elif data[i] in (13, 10):
        out.append(data[i])
        i += 1
    else:
        out += next(chars).encode('cp437')
        i += 1
assert next(chars, None) is None, 'characters left over'
open('ref.ans', 'wb').write(bytes(out) + data[end:])
EOF
python3 references.py
)";

TEST(SceneTools, AnsiloveDrawsTheAscAndDosAnsiExportsAsTheirCp437References) {
  REQUIRE_TOOL("ansilove -h", "ansilove");
  REQUIRE_TOOL("python3 -c 'b\"\".decode(\"cp437\")'", "python3");
  TempDir dir;
  const std::string script = "set -e\n" + std::string(Art) + " --output art.txt\n" + Art +
                             " --format asc --output art.asc\n" + Art +
                             " --format ans:amiga-copper --output art.ans\n" + References +
                             "for f in art.asc ref.asc art.ans ref.ans art.txt; do "
                             "ansilove -q -o $f.png $f; done\n"
                             "cmp art.asc.png ref.asc.png\ncmp art.ans.png ref.ans.png\n"
                             // The UTF-8 text drawn as CP437 is mojibake: the check can tell.
                             "! cmp -s art.txt.png ref.asc.png\n";
  const testing::ProcessOutput out = runShell(script, dir.path());
  EXPECT_EQ(out.status, 0) << out.out << out.err;
}

TEST(SceneTools, AnsiloveReadsTheSauceRecord) {
  REQUIRE_TOOL("ansilove -h", "ansilove");
  TempDir dir;
  const testing::ProcessOutput out = runShell(
      std::string(Art) +
          " --format ans --sauce-title 'My Logo' --sauce-author Ann --sauce-group 'Quillon Crew'"
          " --sauce-date 20270103 --output art.ans && ansilove -s art.ans",
      dir.path());
  ASSERT_EQ(out.status, 0) << out.err;
  for (const char* line : {"Title: My Logo", "Author: Ann", "Group: Quillon Crew", "Date: 20270103",
                           "Filetype: 1", "Tinfo1: 80", "Tinfo2: 9", "Tinfos: IBM VGA"}) {
    EXPECT_NE(out.out.find(line), std::string::npos) << line << " in\n" << out.out;
  }
}

TEST(SceneTools, RsvgConvertRendersTheSvgAtItsSize) {
  REQUIRE_TOOL("rsvg-convert --version", "rsvg-convert");
  TempDir dir;
  // 16 columns of 17 px and 9 rows of 35 px at zoom 2, in the rainbow.
  const testing::ProcessOutput out = runShell(
      std::string(Art) +
          " -e rainbow=diagonal --format svg:2 --output art.svg && rsvg-convert art.svg -o art.png"
          " && python3 -c \"import struct; d = open('art.png', 'rb').read(); "
          "print(*struct.unpack('>II', d[16:24]))\"",
      dir.path());
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "272 315\n");
}

TEST(SceneTools, PythonDecodesEveryCp437ExportToTheTextExport) {
  REQUIRE_TOOL("python3 -c 'b\"\".decode(\"cp437\")'", "python3");
  TempDir dir;
  const std::string script = std::string(Art) + " --output art.txt && " + Art +
                             " --format nfo --output art.nfo && " + Art +
                             " --format asc --output art.asc && " + Art +
                             " --format diz --output art.diz && " + R"(python3 - <<'EOF'
text = open('art.txt', encoding='utf-8').read()
for name in ('art.nfo', 'art.asc', 'art.diz'):
    data = open(name, 'rb').read()
    if data[-128:].startswith(b'SAUCE00'):
        data = data[:data.rfind(b'\x1a')]
    decoded = data.decode('cp437').replace('\r\n', '\n')
    assert decoded == text, name
    print(name)
EOF
)";
  const testing::ProcessOutput out = runShell(script, dir.path());
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "art.nfo\nart.asc\nart.diz\n");
}

}  // namespace
}  // namespace quillon::cli
