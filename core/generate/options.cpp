/*
 * Lays a caller's partial options over a complete record and puts blank margins around finished
 * art. The merge works on a copy, field by field, with `effects` as one field. The padding
 * measures the art once, then writes row after row into a single string.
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
  // The title and the custom characters are optional in the result too: an unset one keeps the
  // base's value, so a partial record cannot clear a title.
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

// Written a line at a time into the one output text: a large art is never held as lines.
std::string padArt(std::string_view art, int n) {
  const ArtLines lines(art);
  // A negative n counts as 0 here, before the cast could turn it into a huge margin.
  const std::size_t margin = n > 0 ? static_cast<std::size_t>(n) : 0;
  const std::size_t width = lines.longest();
  const std::size_t rows = lines.count() + 2 * margin;
  std::string out;
  out.reserve(art.size() + rows * (2 * margin + 1) + 2 * margin * width);
  const std::size_t blank = width + 2 * margin;
  bool first = true;
  auto row = [&out, &first](std::size_t left, std::u32string_view line, std::size_t right) {
    if (!first) {
      out.push_back('\n');
    }
    first = false;
    out.append(left, ' ');
    appendLine(out, line);
    out.append(right, ' ');
  };
  for (std::size_t i = 0; i < margin; ++i) {
    row(0, {}, blank);
  }
  // `width` is the longest line, so the subtraction cannot wrap below zero: "ab" beside "abcd"
  // with n = 1 gets 4 - 2 + 1 = 3 blanks on its right.
  lines.each([&](const std::u32string& line) { row(margin, line, width - line.size() + margin); });
  for (std::size_t i = 0; i < margin; ++i) {
    row(0, {}, blank);
  }
  return out;
}

}  // namespace quillon::generate
