#include "cli/art_layout.h"

#include <algorithm>

#include "cli/toilet_filters.h"
#include "core/common/art_text.h"
#include "core/generate/frames.h"
#include "core/generate/transforms.h"

namespace quillon::cli {

fonts::FigureJustify figureJustify(Justify justify, int width) {
  if (width <= 0 || (justify != Justify::Center && justify != Justify::Right)) {
    return {};
  }
  return {justify == Justify::Center ? fonts::FigureAlign::Center : fonts::FigureAlign::Right,
          static_cast<std::size_t>(width)};
}

std::string justifyArt(std::string art, Justify justify, int width) {
  const fonts::FigureJustify moved = figureJustify(justify, width);
  if (moved.align == fonts::FigureAlign::Left) {
    return art;
  }
  Lines lines = toLines(art);
  for (std::u32string& line : lines) {
    line.insert(0, moved.shift(line.size()), U' ');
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
  // The box around the ink, as toilet crops: every row as wide as the widest reach.
  std::size_t left = std::u32string::npos;
  std::size_t right = 0;
  for (const std::u32string& line : lines) {
    left = std::min(left, line.find_first_not_of(U' '));
    const std::size_t last = line.find_last_not_of(U' ');
    right = last == std::u32string::npos ? right : std::max(right, last + 1);
  }
  for (std::u32string& line : lines) {
    line.erase(0, std::min(left, line.size()));
    line.resize(right - std::min(left, right), U' ');
  }
  return fromLines(lines);
}

std::string applyFilters(std::string art, const std::vector<std::string>& filters) {
  for (const std::string& filter : filters) {
    if (filter == "crop") {
      art = cropArt(art);
    } else if (filter == "flip") {
      art = toiletFlip(art);
    } else if (filter == "flop") {
      art = toiletFlop(art);
    } else if (filter == "180") {
      art = toiletRotate180(art);
    } else if (filter == "border") {
      art = generate::frameArt(art, "single");
    }
  }
  return art;
}

}  // namespace quillon::cli
