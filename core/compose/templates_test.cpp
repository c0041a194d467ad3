/*
 * Checks the template table, the loading of its entries, their rendering with the built-in fonts,
 * and the grouping of tables by category. `describe` and `listGroups` turn structures into text,
 * so one string comparison covers order and content together. A change to a template or a grouped
 * table therefore needs the matching change in the expected text here.
 */
#include "core/compose/templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/art_text.h"
#include "core/compose/grouping.h"
#include "core/compose/renderer.h"
#include "core/compose/testing/printers.h"
#include "pack/builtin_fonts.h"

namespace quillon::compose {
namespace {

// Writes each segment on a line of its own, then the settings of the whole composition. Both
// shadow states are spelled out, but segment titles and custom frame characters are not shown.
std::string describe(const Composition& c) {
  std::string out;
  for (const Segment& s : c.segments) {
    out.append("  ").append(s.id).append(" \"").append(s.text).append("\" ").append(s.font);
    out.append(" ").append(s.border).append(s.shadow ? " shadow " : " flat ");
    out.append(std::to_string(s.padding)).append("\n");
  }
  out.append("  ").append(c.separator).append(" ").append(c.alignment).append(" ");
  out.append(c.outerBorder).append(" ").append(std::to_string(c.outerPadding));
  // The quotes appear only with a title, so an absent title and an empty one read differently.
  if (c.outerBorderTitle) {
    out.append(" \"").append(*c.outerBorderTitle).append("\"");
  }
  return out.append("\n");
}

TEST(CompositionTemplates, HoldEveryTemplateInPickerOrder) {
  // One counter serves all eight templates, so the ids run from seg-1 to seg-26 in the listing. A
  // segment added to an early template shifts every later id in the expected text.
  SegmentIdCounter ids;
  std::string listing;
  for (const CompositionTemplate& t : CompositionTemplates) {
    listing.append(t.id).append("|").append(t.name).append("|").append(t.category).append("|");
    listing.append(t.description).append("\n");
    if (t.constraints) {
      // A limit that is not set is written as 0, or left out in the case of the ASCII one.
      listing.append("  limits ").append(std::to_string(t.constraints->maxWidth.value_or(0)));
      listing.append(" ").append(std::to_string(t.constraints->maxLines.value_or(0)));
      listing.append(t.constraints->asciiOnly.value_or(false) ? " ascii\n" : "\n");
    }
    // Describing the loaded composition instead of the table entry puts `templateComposition`
    // under the same check.
    listing.append(describe(templateComposition(t, ids)));
  }
  EXPECT_EQ(listing,
            "file-id-diz|FILE_ID.DIZ|BBS|BBS file description (ASCII only, max 45 chars, max 10 "
            "lines)\n"
            "  limits 45 10 ascii\n"
            "  seg-1 \"Title\" Calvin S ascii flat 0\n"
            "  seg-2 \"v1.0 - Description\" Stick Letters none flat 0\n"
            "  none center none 0\n"
            "nfo-header|NFO Header|Scene|Scene group NFO with bold logo and release info\n"
            "  seg-3 \"GROUP\" Bloody none shadow 1\n"
            "  seg-4 \"Release Name v1.0\" Speed none flat 0\n"
            "  seg-5 \"Date: 2025 | Type: App | OS: Win\" 4Max none flat 0\n"
            "  shade center nfo 1\n"
            "bbs-header|BBS Header|BBS|Old-school BBS welcome screen with shade border\n"
            "  seg-6 \"Welcome To\" Speed none flat 0\n"
            "  seg-7 \"BBS NAME\" Fire Font-k none flat 1\n"
            "  seg-8 \"SysOp: Name | Nodes: 4 | Est. 1994\" 4Max none flat 0\n"
            "  none center shade 1\n"
            "cracktro|Cracktro|Scene|Classic cracktro screen with block border\n"
            "  seg-9 \"CRACKED BY\" AMC Razor none flat 0\n"
            "  seg-10 \"GROUP\" Rammstein none shadow 1\n"
            "  seg-11 \"Game Name (c) Publisher\" Small Slant none flat 0\n"
            "  blank center block 1\n"
            "release-info|Release Info|Scene|Structured release with title/author/date\n"
            "  seg-12 \"Release Title\" ANSI Shadow none flat 1\n"
            "  seg-13 \"by Author Name\" Small Shadow none flat 0\n"
            "  seg-14 \"2025 | Platform | Type\" 4Max none flat 0\n"
            "  seg-15 \"Description goes here\" Lean none flat 0\n"
            "  dashed center double 1\n"
            "demoscene-invite|Demoparty Invite|Scene|Party invitation with fire header and shade "
            "border\n"
            "  seg-16 \"PARTY NAME\" Fire Font-s none flat 1\n"
            "  seg-17 \"2025 Edition\" Def Leppard none flat 0\n"
            "  seg-18 \"Date: Dec 27-29 | City, Country\" Small Shadow none flat 0\n"
            "  seg-19 \"compo.demo.wild.gfx.music\" 4Max none flat 0\n"
            "  shade center shade-heavy 1\n"
            "ascii-colly|ASCII Collection|Scene|Multi-style ASCII art collection header\n"
            "  seg-20 \"COLLECTION\" Graffiti none flat 1\n"
            "  seg-21 \"by Artist\" Poison none flat 0\n"
            "  seg-22 \"Released at PartyName 2025\" Small Slant none flat 0\n"
            "  single center wings 1 \"ASCII COLLY\"\n"
            "c64-intro|C64 Intro|Retro|Commodore 64 style intro screen\n"
            "  seg-23 \"GROUP\" Chunky block flat 1\n"
            "  seg-24 \"PRESENTS\" Rectangles none flat 0\n"
            "  seg-25 \"Title Name\" Ogre none shadow 0\n"
            "  seg-26 \"Code: XX  Gfx: XX  Sfx: XX\" Electronic none flat 0\n"
            "  blank center pipe 1\n"
            "");
}

// The cracktro template has three segments: the first load takes 40, 41 and 42, so the second
// begins at 43.
TEST(CompositionTemplates, LoadingTwiceGivesFreshIds) {
  SegmentIdCounter ids{40};
  const CompositionTemplate& cracktro = *findTemplate("cracktro");
  Composition first = templateComposition(cracktro, ids);
  Composition second = templateComposition(cracktro, ids);
  EXPECT_EQ(first.segments.front().id, "seg-40");
  EXPECT_EQ(second.segments.front().id, "seg-43");
  // The ids differ by design and would make the compositions unequal. With the segments made the
  // same, the comparison covers the remaining fields, such as separator, alignment and outer
  // frame.
  second.segments = first.segments;
  EXPECT_EQ(first, second);  // everything else is copied as it stands
  // The name is "Cracktro" but the id is lower case, and the lookup does not ignore case.
  EXPECT_EQ(findTemplate("Cracktro"), nullptr);
}

// Rendering fails for a font that cannot be loaded, so a misspelt name in the table would make its
// template unusable.
TEST(CompositionTemplates, UseOnlyBuiltInFonts) {
  for (const CompositionTemplate& t : CompositionTemplates) {
    for (const TemplateSegment& s : t.segments) {
      EXPECT_TRUE(fonts::hasBuiltinFont(s.font)) << t.id << ": " << s.font;
    }
  }
}

TEST(CompositionTemplates, EveryTemplateRendersInsideItsOuterFrame) {
  SegmentIdCounter ids;
  for (const CompositionTemplate& t : CompositionTemplates) {
    Composition c = templateComposition(t, ids);
    // A new cache for each template makes it load its fonts itself instead of finding those of an
    // earlier one.
    fonts::FontCache figFonts;
    Result<std::string> art = renderComposition(c, figFonts, fonts::readBuiltinFont);
    ASSERT_TRUE(art.ok()) << t.id << ": " << art.error().message;
    Lines lines = toLines(*art);
    EXPECT_GT(lines.size(), c.segments.size()) << t.id;
    // Only file-id-diz has no outer frame, so it is the one template that skips the width check.
    if (c.outerBorder != "none") {
      // A frame fills every line to its width.
      for (const std::u32string& line : lines) {
        // The lines hold 32-bit characters, so a frame character counts as one here, although it
        // takes several bytes in UTF-8.
        EXPECT_EQ(line.size(), lines.front().size()) << t.id;
      }
    }
  }
}

// Limits do not stop a render: the art comes out complete, and `checkConstraints` reports
// afterwards what it exceeds.
TEST(CompositionTemplates, FileIdDizAsStoredBreaksItsAsciiLimit) {
  SegmentIdCounter ids;
  const CompositionTemplate& diz = *findTemplate("file-id-diz");
  fonts::FontCache figFonts;
  Result<std::string> art =
      renderComposition(templateComposition(diz, ids), figFonts, fonts::readBuiltinFont);
  ASSERT_TRUE(art.ok()) << art.error().message;
  // "Calvin S" draws its letters with box-drawing characters, and "Stick Letters" spreads
  // "v1.0 - Description" over 63 columns; the nine lines stay within the limit.
  EXPECT_EQ(toLines(*art).size(), 9u);
  // The whole list is compared, so the order is fixed as well, width before ASCII. No warning
  // about lines may appear, because 9 is within the maximum of 10.
  EXPECT_EQ(checkConstraints(*art, *diz.constraints),
            (std::vector<ConstraintWarning>{
                {"width", "Width 63 exceeds max 45 chars"},
                {"ascii", "Contains non-ASCII characters (ASCII only required)"}}));
}

// The test above reads this template's constraints without checking that they exist, which this
// one confirms.
TEST(CompositionTemplates, OnlyFileIdDizHasConstraints) {
  for (const CompositionTemplate& t : CompositionTemplates) {
    EXPECT_EQ(t.constraints.has_value(), t.id == "file-id-diz") << t.id;
  }
}

// Works for any entry type with an `id` that can be appended to a string. The groups hold pointers
// to the entries, so the table behind them must still exist when this runs.
template <typename Entry>
std::string listGroups(const std::vector<CategoryGroup<Entry>>& groups) {
  std::string out;
  for (const auto& group : groups) {
    out.append(group.category).append(":");
    for (const Entry* entry : group.entries) {
      out.append(" ").append(entry->id);
    }
    out.append("\n");
  }
  return out;
}

// Grouping can move an entry forward: bbs-header is third in the table but is listed second,
// because its group was opened by file-id-diz. The separators grouped here have ids such as
// "single-line" and are not the `separator` values of a composition, such as "single".
TEST(Grouping, OpensGroupsInOrderOfFirstOccurrence) {
  EXPECT_EQ(listGroups(templateGroups()),
            "BBS: file-id-diz bbs-header\n"
            "Scene: nfo-header cracktro release-info demoscene-invite ascii-colly\n"
            "Retro: c64-intro\n");
  EXPECT_EQ(listGroups(separatorGroups()),
            "line: single-line double-line bold-line dashed dotted-line\n"
            "pattern: wave tilde-dot dash-eq star-dot diamond-line zigzag arrow-chain\n"
            "block: block-thin block-full shade-grad shade-light\n"
            "ornate: ornate-1 ornate-2 ornate-3\n");
  EXPECT_EQ(listGroups(motifGroups()),
            "scene: skull lightning sword\n"
            "symbol: star diamond heart\n"
            "decorative: crown banner-ribbon\n");
}

// Groups open at "a", "b" and "d"; "c" then joins x and "e" joins y, each behind the earlier
// member. Gathering only neighbouring entries would give five groups instead of three.
TEST(Grouping, KeepsTableOrderWhenCategoriesInterleave) {
  struct Entry {
    std::string_view id;
    std::string_view category;
  };
  const Entry table[] = {{"a", "x"}, {"b", "y"}, {"c", "x"}, {"d", "z"}, {"e", "y"}};
  EXPECT_EQ(listGroups(groupByCategory<Entry>(table)), "x: a c\ny: b e\nz: d\n");
  // An empty table gives no groups at all. The entry type has to be named because `{}` offers
  // nothing to deduce it from.
  EXPECT_TRUE(groupByCategory<Entry>({}).empty());
}

}  // namespace
}  // namespace quillon::compose
