/*
 * Reworks art that is already rendered, text in and text out. Justifying and cropping split it
 * into lines of char32_t, so that a column is one code point and not one byte, and join them again
 * at the end.
 */
#include "cli/art_layout.h"

#include <algorithm>

#include "core/common/art_text.h"
#include "core/generate/frames.h"
#include "core/generate/transforms.h"

namespace quillon::cli {

std::string justifyArt(std::string_view art, Justify justify, int width) {
  if (justify == Justify::Left || justify == Justify::Auto || width <= 0) {
    return std::string(art);
  }
  Lines lines = toLines(art);
  for (std::u32string& line : lines) {
    const std::size_t length = line.size();
    const std::size_t room = static_cast<std::size_t>(width);
    std::size_t shift = 0;
    // Each line is shifted by its own length: at width 80, 23 columns move by 28 when centred and
    // by 56 when right-justified. The guards keep the unsigned subtraction from wrapping, so a
    // line that is too long stays where it is.
    if (justify == Justify::Center && length < room) {
      shift = (room - length) / 2;
    } else if (justify == Justify::Right && length + 1 < room) {
      shift = room - 1 - length;
    }
    line.insert(0, shift, U' ');
  }
  return fromLines(lines);
}

std::string cropArt(std::string_view art) {
  Lines lines = toLines(art);
  auto blank = [](const std::u32string& line) {
    return line.find_first_not_of(U' ') == std::u32string::npos;
  };
  while (!lines.empty() && blank(lines.back())) {
    lines.pop_back();
  }
  const auto first = std::find_if_not(lines.begin(), lines.end(), blank);
  lines.erase(lines.begin(), first);
  // A blank row inside the art yields npos and so never lowers the common margin.
  std::size_t left = std::u32string::npos;
  for (const std::u32string& line : lines) {
    left = std::min(left, line.find_first_not_of(U' '));
  }
  for (std::u32string& line : lines) {
    line.erase(0, std::min(left, line.size()));
    // On a blank row npos + 1 is 0, which empties it.
    line.erase(line.find_last_not_of(U' ') + 1);
  }
  return fromLines(lines);
}

std::string applyFilters(std::string art, const std::vector<std::string>& filters) {
  // Order matters: "border" before "crop" frames the blank margins too. An unlisted name changes
  // nothing.
  for (const std::string& filter : filters) {
    if (filter == "crop") {
      art = cropArt(art);
    } else if (filter == "flip") {
      art = generate::mirrorHorizontal(art);
    } else if (filter == "flop") {
      art = generate::mirrorVertical(art);
    } else if (filter == "border") {
      art = generate::frameArt(art, "single");
    }
  }
  return art;
}

}  // namespace quillon::cli
