#include "core/generate/shadows.h"

#include <array>
#include <string>
#include <vector>

#include "core/common/art_text.h"

namespace quillon::generate {

namespace {

constexpr char32_t kLightShade = U'░';
constexpr char32_t kFullBlock = U'█';
constexpr std::array<char32_t, 4> kGradientByDistance{U'█', U'▓', U'▒', U'░'};

struct Direction {
  bool right = false;
  bool left = false;
};

Direction parseDirection(std::string_view direction) {
  if (direction == "left") {
    return {.left = true};
  }
  if (direction == "both") {
    return {.right = true, .left = true};
  }
  return {.right = true};
}

void putIfSpace(std::u32string& line, std::size_t column, char32_t shadow) {
  if (line[column] == U' ') {
    line[column] = shadow;
  }
}

// The shadows are cast a row at a time into the one output text, from the few text rows above
// that can reach it: a large art is never held as lines.
class ShadowWriter {
 public:
  explicit ShadowWriter(std::size_t bytes) { out_.reserve(bytes); }

  void emit(std::u32string_view row) {
    if (!first_) {
      out_.push_back('\n');
    }
    first_ = false;
    appendLine(out_, row);
  }

  std::string take() { return std::move(out_); }

 private:
  std::string out_;
  bool first_ = true;
};

// Drop and block: a one-cell shadow down and to the side, with a one-column margin.
std::string castShortShadow(const ArtLines& text,
                            char32_t shadow,
                            bool dropStyle,
                            Direction direction,
                            std::size_t bytes) {
  const std::size_t width = text.longest();
  ShadowWriter out(bytes);
  std::u32string above;
  std::u32string row;
  bool any = false;
  text.each([&](const std::u32string& line) {
    row.assign(1, U' ');
    row += line;
    row.append(width - line.size() + 1, U' ');
    if (any) {
      for (std::size_t c = 0; c < width; ++c) {
        if (above[c] == U' ') {
          continue;
        }
        // Output column c + 1 holds text column c, so the sideways neighbours are c + 2 and c.
        if (direction.right) {
          putIfSpace(row, c + 2, shadow);
        }
        if (direction.left) {
          putIfSpace(row, c, shadow);
        }
      }
    }
    out.emit(row);
    above.assign(line);
    above.append(width - line.size(), U' ');
    any = true;
  });
  // The shadow of the last row has no text row below to share, so it gets a row of its own.
  for (char32_t& ch : above) {
    if (ch != U' ') {
      ch = shadow;
    }
  }
  if (direction.right) {
    out.emit(U" " + above + U" ");
  } else {
    // Falling one column to the left; the block's row is one column narrower than the drop's
    // (the established look of that style, kept as it is).
    out.emit(above + (dropStyle ? U"  " : U" "));
  }
  return out.take();
}

// Long and gradient: a diagonal shadow reaching `shades.size()` rows down. An output row takes
// shadows from the `reach` text rows above it, which are kept in a ring.
std::string castLongShadow(const ArtLines& text,
                           std::size_t margin,
                           const std::array<char32_t, 4>& shades,
                           std::size_t reach,
                           Direction direction,
                           std::size_t bytes) {
  const std::size_t width = text.longest();
  ShadowWriter out(bytes);
  std::vector<std::u32string> ring(reach + 1);
  std::size_t rows = 0;
  std::u32string row;
  // Output row `i`: text row `i` (when there is one) and the shadows of the rows above it,
  // nearer shades first so that they win where distances overlap.
  auto write = [&](std::size_t i) {
    row.assign(width + 2 * margin, U' ');
    if (i < rows) {
      const std::u32string& line = ring[i % ring.size()];
      row.replace(margin, width, line);
    }
    for (std::size_t k = 1; k <= reach && k <= i; ++k) {
      if (i - k >= rows) {
        continue;
      }
      const std::u32string& line = ring[(i - k) % ring.size()];
      for (std::size_t c = 0; c < width; ++c) {
        if (line[c] == U' ') {
          continue;
        }
        if (direction.right) {
          putIfSpace(row, margin + c + k, shades[k - 1]);
        }
        if (direction.left) {
          putIfSpace(row, margin + c - k, shades[k - 1]);
        }
      }
    }
    out.emit(row);
  };
  text.each([&](const std::u32string& line) {
    std::u32string& kept = ring[rows % ring.size()];
    kept.assign(line);
    kept.append(width - line.size(), U' ');
    ++rows;
    write(rows - 1);
  });
  for (std::size_t i = rows; i < rows + reach; ++i) {
    write(i);
  }
  return out.take();
}

}  // namespace

std::string applyShadow(std::string_view art, std::string_view style, std::string_view direction) {
  const ArtLines text(art);
  const Direction towards = parseDirection(direction);
  // The shades take three bytes a cell: room for the art and about as much again.
  const std::size_t bytes = 2 * art.size() + 64;
  if (style == "long") {
    constexpr std::array<char32_t, 4> kLong{kLightShade, kLightShade, kLightShade, kLightShade};
    return castLongShadow(text, 4, kLong, 3, towards, bytes);
  }
  if (style == "gradient") {
    return castLongShadow(text, 5, kGradientByDistance, 4, towards, bytes);
  }
  if (style == "block") {
    return castShortShadow(text, kFullBlock, false, towards, bytes);
  }
  return castShortShadow(text, kLightShade, true, towards, bytes);
}

}  // namespace quillon::generate
