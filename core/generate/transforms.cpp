#include "core/generate/transforms.h"

#include <algorithm>

#include "core/common/art_text.h"
#include "core/generate/effect_stages.h"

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

// Each transform reads the art a line at a time into the output text, so that a large art is
// never held as lines of code points.

std::string mirrorHorizontal(std::string_view art) {
  const ArtLines lines(art);
  const std::size_t width = lines.longest();
  ArtWriter out(lines.paddedBytes(width));
  std::u32string mirrored;
  lines.each([&](const std::u32string& line) {
    mirrored.assign(width - line.size(), U' ');
    std::transform(line.rbegin(), line.rend(), std::back_inserter(mirrored), mirrorChar);
    out.take(mirrored);
  });
  return out.text();
}

std::string mirrorVertical(std::string_view art) {
  ArtWriter out(art.size());
  std::u32string kept;
  ArtLines(art).eachFromLast([&](const std::u32string& line) {
    kept = line;
    out.take(kept);
  });
  return out.text();
}

std::string makeSymmetric(std::string_view art) {
  const ArtLines lines(art);
  const std::size_t width = lines.longest();
  const std::size_t half = (width + 1) / 2;
  // With an odd width the last kept column is the axis and must not be doubled.
  const std::size_t mirrored = width - half;
  ArtWriter out(lines.paddedBytes(width));
  std::u32string symmetric;
  lines.each([&](const std::u32string& line) {
    symmetric.assign(line, 0, std::min(half, line.size()));
    symmetric.resize(half, U' ');
    for (std::size_t i = mirrored; i > 0; --i) {
      symmetric.push_back(mirrorChar(symmetric[i - 1]));
    }
    out.take(symmetric);
  });
  return out.text();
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
