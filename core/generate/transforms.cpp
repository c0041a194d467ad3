#include "core/generate/transforms.h"

#include <algorithm>

#include "core/common/art_text.h"

namespace quillon::generate {

char32_t mirrorChar(char32_t c) {
  for (const auto& [left, right] : MirrorPairs) {
    if (c == left) {
      return right;
    }
    if (c == right) {
      return left;
    }
  }
  return c;
}

std::string mirrorHorizontal(std::string_view art) {
  Lines lines = toLines(art);
  padLines(lines, longestLine(lines));
  for (auto& line : lines) {
    std::reverse(line.begin(), line.end());
    std::transform(line.begin(), line.end(), line.begin(), mirrorChar);
  }
  return fromLines(lines);
}

std::string mirrorVertical(std::string_view art) {
  Lines lines = toLines(art);
  std::reverse(lines.begin(), lines.end());
  return fromLines(lines);
}

std::string makeSymmetric(std::string_view art) {
  Lines lines = toLines(art);
  const std::size_t width = longestLine(lines);
  padLines(lines, width);
  const std::size_t half = (width + 1) / 2;
  // With an odd width the last kept column is the axis and must not be doubled.
  const std::size_t mirrored = width - half;
  for (auto& line : lines) {
    line.resize(half);
    for (std::size_t i = mirrored; i > 0; --i) {
      line.push_back(mirrorChar(line[i - 1]));
    }
  }
  return fromLines(lines);
}

std::string applyTransform(std::string_view id, std::string_view art) {
  for (const TransformChoice& transform : Transforms) {
    if (transform.id == id) {
      return transform.apply(art);
    }
  }
  return std::string(art);
}

}  // namespace quillon::generate
