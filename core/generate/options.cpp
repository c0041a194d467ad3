/*
 * Lays one record over another and surrounds art with blank cells. mergeOptions copies the base
 * and overwrites the fields the partial record holds; padArt works on decoded characters, so its
 * width counts characters, not bytes.
 */
#include "core/generate/options.h"

#include "core/common/art_text.h"

namespace quillon::generate {

GenerationOptions mergeOptions(const GenerationOptions& base,
                               const PartialGenerationOptions& partial) {
  GenerationOptions out = base;
  auto lay = [](auto& field, const auto& over) {
    if (over) {
      field = *over;
    }
  };
  lay(out.font, partial.font);
  lay(out.horizontalLayout, partial.horizontalLayout);
  lay(out.verticalLayout, partial.verticalLayout);
  lay(out.width, partial.width);
  lay(out.border, partial.border);
  // Both sides are optional here; an absent title keeps the base's, so a merge cannot remove one.
  if (partial.borderTitle) {
    out.borderTitle = partial.borderTitle;
  }
  if (partial.customBorderChars) {
    out.customBorderChars = partial.customBorderChars;
  }
  lay(out.shadow, partial.shadow);
  lay(out.shadowStyle, partial.shadowStyle);
  lay(out.shadowDirection, partial.shadowDirection);
  lay(out.padding, partial.padding);
  lay(out.effects, partial.effects);
  return out;
}

std::string padArt(std::string_view art, int n) {
  Lines lines = toLines(art);
  const std::size_t margin = n > 0 ? static_cast<std::size_t>(n) : 0;
  const std::size_t width = longestLine(lines);
  Lines rows(margin, std::u32string(width + 2 * margin, U' '));
  rows.reserve(lines.size() + 2 * margin);
  for (const auto& line : lines) {
    std::u32string row(margin, U' ');
    row += line;
    row.append(width - line.size() + margin, U' ');
    rows.push_back(std::move(row));
  }
  rows.insert(rows.end(), margin, std::u32string(width + 2 * margin, U' '));
  return fromLines(rows);
}

}  // namespace quillon::generate
