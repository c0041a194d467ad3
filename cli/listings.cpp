/*
 * Builds the program's listings as text and returns them as strings, leaving the printing to the
 * caller. Most walk a table of groups or entries and append a line for an entry, with column
 * padding the fields before the last. The two that take a font cache differ: fontInfo only looks a
 * font up in it, while fontWall hands it to the generator to draw samples.
 */
#include "cli/listings.h"

#include <algorithm>
#include <set>
#include <span>

#include "core/common/text.h"
#include "core/compose/composition_fields.h"
#include "core/compose/decorations.h"
#include "core/compose/grouping.h"
#include "core/compose/renderer.h"
#include "core/compose/templates.h"
#include "core/fonts/catalogue.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/font_wall.h"
#include "core/generate/border_styles.h"
#include "core/generate/moods.h"
#include "core/generate/pipeline.h"
#include "pack/builtin_fonts.h"

namespace quillon::cli {

namespace {

// The width counts bytes, not characters. Longer text is kept whole, and text that fills the width
// gets no space after it, so a width must exceed its longest entry: "abc" at 5 gets two spaces.
std::string column(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) {
    out.append(width - out.size(), ' ');
  }
  return out;
}

std::string layoutName(fonts::LayoutMode mode) {
  switch (mode) {
    case fonts::LayoutMode::FullWidth:
      return "full width";
    case fonts::LayoutMode::Fitting:
      return "fitting";
    case fonts::LayoutMode::Smushing:
      return "universal smushing";
    case fonts::LayoutMode::ControlledSmushing:
      return "controlled smushing";
  }
  // Reached only by a value outside the four modes above.
  return "";
}

// Numbers the rules from 1 by position: true, false, true gives " (rules 1, 3)". The leading space
// lets the result follow a layout name directly, and with no rule on nothing is added.
std::string ruleList(std::span<const bool> rules) {
  std::string out;
  int number = 1;
  for (bool on : rules) {
    if (on) {
      out += (out.empty() ? "" : ", ") + std::to_string(number);
    }
    // Counts rules that are off too, so the numbers stay tied to positions.
    ++number;
  }
  return out.empty() ? "" : " (rules " + out + ")";
}

// The first category holding the font wins; a font in none gives an empty view.
std::string_view categoryOf(std::string_view id) {
  for (const auto& category : fonts::FontCategories) {
    for (const auto& font : category.fonts) {
      if (font.id == id) {
        return category.name;
      }
    }
  }
  return {};
}

}  // namespace

// Without a query the ids come straight from the built-in assets; with one they come from the
// filtered categories, in category order.
std::string fontList(std::string_view query) {
  std::string out;
  if (query.empty()) {
    for (std::string_view id : fonts::fontAssetIds()) {
      out += std::string(id) + "\n";
    }
    return out;
  }
  std::set<std::string_view> listed;
  for (const auto& category : fonts::filterFontCategories(query)) {
    for (const auto& font : category.fonts) {
      // A font may turn up in more than one category. insert reports true only the first time, so
      // it is listed once, where it first appears.
      if (listed.insert(font.id).second) {
        out += std::string(font.id) + "\n";
      }
    }
  }
  return out;
}

std::string borderList() {
  std::string out;
  for (const auto& group : generate::BorderGroups) {
    for (const auto& style : group.styles) {
      out += column(style.id, 13) + column(style.label, 12) + std::string(group.name) + "\n";
    }
  }
  return out;
}

std::string moodList() {
  std::string out;
  for (const auto& mood : generate::MoodPresets) {
    out += column(mood.id, 13) + column(mood.name, 15) + std::string(mood.description) + "\n";
  }
  return out;
}

std::string logoList() {
  std::string out;
  for (const auto& style : generate::AutoLogoStyles) {
    out += column(style.name, 15) + "font " + std::string(style.font) + "\n";
  }
  return out;
}

std::string templateList() {
  std::string out;
  for (const auto& group : compose::templateGroups()) {
    out += std::string(group.category) + "\n";
    for (const auto* tmpl : group.entries) {
      out += "  " + column(tmpl->id, 18) + column(tmpl->name, 18) + std::string(tmpl->description) +
             "\n";
    }
  }
  return out;
}

// findField's result is used without a check, so CompositionFields must keep a field named
// "separator".
std::string separatorList() {
  std::string out;
  // The values a composition file's "separator" takes, as its reader checks them.
  for (const auto& choice : compose::findField(compose::CompositionFields, "separator")->choices) {
    out += column(choice.id, 14) + std::string(choice.label) + "\n";
  }
  return out;
}

std::string patternList() {
  std::string out;
  for (const auto& group : compose::separatorGroups()) {
    out += std::string(group.category) + "\n";
    for (const auto* separator : group.entries) {
      // The last column is the separator itself, drawn at the preview width.
      out += "  " + column(separator->id, 14) + column(separator->name, 14) +
             compose::separatorText(*separator, compose::SeparatorPreviewWidth) + "\n";
    }
  }
  return out;
}

std::string motifList() {
  std::string out;
  for (const auto& group : compose::motifGroups()) {
    out += std::string(group.category) + "\n";
    for (const auto* motif : group.entries) {
      out += "  " + column(motif->id, 14) + std::string(motif->name) + "\n";
    }
  }
  return out;
}

// Loads nothing: a font not already in the cache gives an empty string, so the caller must load it
// first and can take the empty result as "not found".
std::string fontInfo(const std::string& font, const fonts::FontCache& figFonts) {
  const fonts::FontRecord* record = figFonts.findFont(font);
  if (!record) {
    return "";
  }
  const fonts::FontOptions& o = record->options;
  const fonts::FittingRules& r = o.fittingRules;
  std::string out = "Font: " + font + "\n";
  // A font outside the catalogue simply has no label and category lines.
  if (const fonts::CatalogueFont* entry = fonts::findCatalogueFont(font)) {
    out += "Label: " + std::string(entry->label) + "\n";
    out += "Category: " + std::string(categoryOf(font)) + "\n";
  }
  out += "Height: " + std::to_string(o.height) + "\n";
  out += "Horizontal layout: " + layoutName(r.hLayout) + ruleList(r.hRules) + "\n";
  out += "Vertical layout: " + layoutName(r.vLayout) + ruleList(r.vRules) + "\n";
  // Only 1 means right to left; any other value is shown as left to right.
  out +=
      "Print direction: " + std::string(o.printDirection == 1 ? "right to left" : "left to right") +
      "\n";
  out += "Characters: " + std::to_string(record->numChars) + "\n";
  if (!record->comment.empty()) {
    out += "\n" + record->comment + "\n";
  }
  return out;
}

// The sample text is worked out once, so all tiles show the same words.
std::string fontWall(std::string_view text, fonts::FontCache& figFonts) {
  const std::string sample = fonts::fontWallSample(text);
  std::string out;
  for (const fonts::WallTile& tile : fonts::fontWallTiles()) {
    // Fresh options for each tile, with only the font and width set, so nothing carries over from
    // the tile before.
    generate::PartialGenerationOptions options;
    options.font = std::string(tile.fontId);
    options.width = fonts::FontWallWidth;
    Result<std::string> art =
        generate::generateArt(sample, options, figFonts, fonts::readBuiltinFont);
    out.append("== ").append(tile.label).append(" (").append(tile.category).append(") ==\n");
    // A font that fails to draw gets a placeholder under its heading, and the wall goes on with
    // the next tile.
    out.append(art ? *art : fonts::fontWallPlaceholder(tile.fontId));
    out.append("\n\n");
  }
  return out;
}

}  // namespace quillon::cli
