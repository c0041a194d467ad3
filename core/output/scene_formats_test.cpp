#include "core/output/scene_formats.h"

#include <gtest/gtest.h>

#include "core/output/dos_ansi.h"
#include "core/output/irc_text.h"

namespace quillon::output {
namespace {

TEST(SceneFormats, NameEachFormatAndItsFilter) {
  struct Case {
    std::string_view id;
    std::string_view fileName;
    FileFilter filter;
  };
  const Case cases[] = {
      {"nfo", "ascii-art.nfo", {"NFO Files", {"nfo"}}},
      {"asc", "ascii-art.asc", {"ASCII Art Files", {"asc"}}},
      {"diz", "FILE_ID.DIZ", {"FILE_ID.DIZ Files", {"diz"}}},
      {"ans", "ascii-art-dos.ans", {"DOS ANSI Files", {"ans"}}},
      {"irc", "ascii-art.irc.txt", {"mIRC Text Files", {"txt"}}},
  };
  ASSERT_EQ(SceneFormats.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(SceneFormats[i].id, cases[i].id);
    EXPECT_EQ(SceneFormats[i].defaultFileName, cases[i].fileName);
    EXPECT_EQ(sceneFileFilter(SceneFormats[i]), cases[i].filter) << cases[i].id;
  }
  EXPECT_EQ(findSceneFormat("gif"), nullptr);
}

TEST(SceneFormats, BuildEachFormatWithItsDefaultsOrAsAsked) {
  const std::string art = "╔╗\n╚╝";
  const ReleaseInfo release{"T", "A", "G", "20270103"};
  const SceneOptions defaults{.release = release};
  const auto bytes = [&](std::string_view id, const SceneOptions& options) {
    Result<SceneFile> file = buildSceneFile(art, id, options);
    EXPECT_TRUE(file.ok()) << id;
    return file.ok() ? file->bytes : std::string();
  };
  EXPECT_EQ(bytes("nfo", defaults), buildNfo(art, release).bytes);
  EXPECT_EQ(bytes("asc", defaults), buildAsc(art, release).bytes);
  EXPECT_EQ(bytes("diz", defaults), buildDiz(art, release).bytes);
  EXPECT_EQ(bytes("nfo", {.release = release, .sauce = true}), buildNfo(art, release, true).bytes);
  EXPECT_EQ(bytes("asc", {.release = release, .sauce = false}),
            buildAsc(art, release, false).bytes);
  const AnsiTheme& pink = *findAnsiTheme("neon-pink");
  EXPECT_EQ(bytes("ans", {.release = release, .themeId = "neon-pink"}),
            buildDosAnsi(art, pink, release).bytes);
  EXPECT_EQ(bytes("ans", {.release = release, .sauce = false}),
            buildDosAnsi(art, *findAnsiTheme("c64-blue"), release, false).bytes);
  EXPECT_EQ(bytes("irc", {.themeId = "neon-pink"}), buildIrc(art, pink, std::nullopt));
  EXPECT_EQ(bytes("irc", {.rainbowStyle = "vertical"}),
            buildIrc(art, *findAnsiTheme("c64-blue"), "vertical"));

  Result<SceneFile> unknown = buildSceneFile(art, "gif", defaults);
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().message, "Unknown scene format: gif");
  Result<SceneFile> theme = buildSceneFile(art, "ans", {.themeId = "sepia"});
  ASSERT_FALSE(theme.ok());
  EXPECT_EQ(theme.error().message, "Unknown ANSI theme: sepia");
}

}  // namespace
}  // namespace quillon::output
