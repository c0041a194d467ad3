/*
 * Checks the built-in fonts against the font folder they come from and then puts each through the
 * parser and renderer. The first test compares bytes and counts, the second the spread of layout
 * modes. Adding or removing a font changes the expected numbers in both.
 */
#include "pack/builtin_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/fonts/font_cache.h"
#include "core/fonts/layout.h"
#include "pack/packed_store.h"

namespace quillon::pack::generated {
const PackedStore& builtinFontStore();
}

namespace quillon::fonts {
namespace {

TEST(BuiltinFonts, PackHoldsEveryFontOfTheFolderByteForByte) {
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUILLON_FONT_DIR)) {
    const auto ext = entry.path().extension();
    if (ext != ".flf" && ext != ".tlf") {
      continue;
    }
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The id is the file name without its extension, which is why "Standard.flf" is unknown below.
    const std::string id = entry.path().stem().string();
    SCOPED_TRACE(id);
    EXPECT_EQ(readBuiltinFont(id), text.str());
  }
  EXPECT_EQ(files, 194u);
  // Together with the file count, this shows that the pack holds no font beyond those in the
  // folder.
  EXPECT_EQ(builtinFontIds().size(), 194u);
  EXPECT_FALSE(readBuiltinFont("Standard.flf").has_value());
  // The default font is stored as it is, the others compressed.
  EXPECT_TRUE(pack::generated::builtinFontStore().find("Standard")->plain);
  EXPECT_FALSE(pack::generated::builtinFontStore().find("Big")->plain);
  EXPECT_FALSE(hasBuiltinFont("ANSI Compact"));
}

TEST(BuiltinFonts, AllParseAndRenderWithTheExpectedLayoutMix) {
  std::map<LayoutMode, int> horizontal;
  std::map<LayoutMode, int> vertical;
  FontCache figFonts;
  for (const std::string& id : builtinFontIds()) {
    SCOPED_TRACE(id);
    Result<FontOptions> options = figFonts.parseFont(id, *readBuiltinFont(id));
    // Has to be an ASSERT, since the options are dereferenced right after it.
    ASSERT_TRUE(options.ok()) << options.error().message;
    ++horizontal[options->fittingRules.hLayout];
    ++vertical[options->fittingRules.vLayout];
    // Resolves from the same cache that parseFont() has just filled under this id.
    Result<const FontRecord*> font = figFonts.resolve(id);
    ASSERT_TRUE(font.ok());
    EXPECT_FALSE(renderText(**font, "Hello").empty());
  }
  EXPECT_EQ(figFonts.size(), 194u);
  // Each font counts once per direction, so both groups add up to 194: 74 + 69 + 46 + 5 and 151 +
  // 31 + 10 + 2.
  EXPECT_EQ(horizontal[LayoutMode::FullWidth], 74);
  EXPECT_EQ(horizontal[LayoutMode::Fitting], 69);
  EXPECT_EQ(horizontal[LayoutMode::ControlledSmushing], 46);
  EXPECT_EQ(horizontal[LayoutMode::Smushing], 5);
  EXPECT_EQ(vertical[LayoutMode::FullWidth], 151);
  EXPECT_EQ(vertical[LayoutMode::ControlledSmushing], 31);
  EXPECT_EQ(vertical[LayoutMode::Fitting], 10);
  EXPECT_EQ(vertical[LayoutMode::Smushing], 2);
}

}  // namespace
}  // namespace quillon::fonts
