#include "cli/art_layout.h"

#include <algorithm>

#include "cli/toilet_filters.h"
#include "core/common/art_text.h"
#include "core/generate/frames.h"
#include "core/generate/transforms.h"

namespace quillon::cli {

namespace {

std::size_t shiftFor(std::size_t length, Justify justify, int width) {
  const std::size_t room = static_cast<std::size_t>(width);
  if (justify == Justify::Center && length < room) {
    return (room - length) / 2;
  }
  if (justify == Justify::Right && length + 1 < room) {
    return room - 1 - length;
  }
  return 0;
}

bool moves(Justify justify, int width) {
  return justify != Justify::Left && justify != Justify::Auto && width > 0;
}

}  // namespace

std::string justifyArt(std::string_view art, Justify justify, int width) {
  if (!moves(justify, width)) {
    return std::string(art);
  }
  Lines lines = toLines(art);
  for (std::u32string& line : lines) {
    line.insert(0, shiftFor(line.size(), justify, width), U' ');
  }
  return fromLines(lines);
}

void appendJustifiedRows(std::string& out, std::string_view rows, Justify justify, int width) {
  if (!moves(justify, width)) {
    out += rows;
    return;
  }
  while (!rows.empty()) {
    const std::size_t end = std::min(rows.find('\n'), rows.size());
    const std::string_view row = rows.substr(0, end);
    // Characters, not bytes: a continuation byte starts none.
    const auto length = static_cast<std::size_t>(std::count_if(row.begin(), row.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
    out.append(shiftFor(length, justify, width), ' ');
    out += rows.substr(0, std::min(end + 1, rows.size()));
    rows.remove_prefix(std::min(end + 1, rows.size()));
  }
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
  std::size_t left = std::u32string::npos;
  for (const std::u32string& line : lines) {
    left = std::min(left, line.find_first_not_of(U' '));
  }
  for (std::u32string& line : lines) {
    line.erase(0, std::min(left, line.size()));
    line.erase(line.find_last_not_of(U' ') + 1);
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
