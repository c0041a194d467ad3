/*
 * Emulates right-to-left printing by rewriting the text before a left-to-right font draws it. The
 * input is first brought to LF line ends, then split at them. With a width, each line is cut
 * greedily by drawing ever longer pieces and measuring them; without one it is reversed whole.
 * Line breaks keep their order, only the characters between them turn round.
 */
#include "cli/right_to_left.h"

#include <algorithm>

#include "core/common/art_text.h"
#include "core/common/utf8.h"

namespace quillon::cli {

namespace {

// The width of the figure line these characters make, read as they stand.
std::size_t figureWidth(const fonts::FontRecord& font,
                        const fonts::FontOptions& unwrapped,
                        std::u32string_view characters) {
  return longestLine(toLines(fonts::renderWithFont(font, unwrapped, characters)));
}

void appendPieces(std::u32string& out,
                  std::u32string_view line,
                  const fonts::FontRecord& font,
                  const fonts::FontOptions& unwrapped,
                  std::size_t width) {
  std::size_t start = 0;
  std::u32string trial;
  // Widths cannot be summed, since neighbouring characters may overlap, so each longer piece is
  // drawn afresh. An empty line skips the loop and adds nothing.
  for (std::size_t end = 1; end <= line.size(); ++end) {
    // The piece with the next character added at its left.
    trial.assign(line.rbegin() + static_cast<std::ptrdiff_t>(line.size() - end),
                 line.rend() - static_cast<std::ptrdiff_t>(start));
    // The character that reaches the width starts the next piece. With "abcd" and a cut found at
    // `c`, "ba" is written and `start` becomes 2. A lone character is not measured, so one too
    // wide still gets its line.
    if (end - start > 1 && figureWidth(font, unwrapped, trial) >= width) {
      out.append(line.substr(start, end - 1 - start).rbegin(),
                 line.substr(start, end - 1 - start).rend());
      out += U'\n';
      start = end - 1;
    }
  }
  const std::u32string_view rest = line.substr(start);
  out.append(rest.rbegin(), rest.rend());
}

}  // namespace

std::u32string reverseWrappedLines(std::u32string_view input,
                                   const fonts::FontRecord& font,
                                   const fonts::RenderOptions& render) {
  fonts::RenderOptions noWrap = render;
  noWrap.width = -1;
  const fonts::FontOptions unwrapped = fonts::effectiveOptions(font.options, noWrap);
  const int width = render.width.value_or(0);
  // CR LF and a lone CR end a line as LF does, so that each line is reversed on its own.
  std::u32string lines;
  lines.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == U'\r' && i + 1 < input.size() && input[i + 1] == U'\n') {
      continue;
    }
    lines += input[i] == U'\r' ? U'\n' : input[i];
  }
  const std::u32string_view text = lines;
  std::u32string out;
  std::size_t start = 0;
  while (true) {
    // After the last break `find` gives npos, which `min` turns into the text's end. A final break
    // is kept: "ab\ncd\n" becomes "ba\ndc\n".
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    const std::u32string_view line = text.substr(start, end - start);
    if (width > 0) {
      appendPieces(out, line, font, unwrapped, static_cast<std::size_t>(width));
    } else {
      out.append(line.rbegin(), line.rend());
    }
    if (end == text.size()) {
      return out;
    }
    out += U'\n';
    start = end + 1;
  }
}

}  // namespace quillon::cli
