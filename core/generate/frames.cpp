#include "core/generate/frames.h"

#include <algorithm>

#include "core/common/art_text.h"
#include "core/common/utf8.h"

namespace quillon::generate {
namespace {

using Length = long;

Length lengthOf(std::u32string_view s) {
  return static_cast<Length>(s.size());
}

// A line break inside a title or a custom frame character would split one frame line in two and
// break the rectangle, so it is drawn as a space.
std::u32string singleLine(std::string_view text) {
  std::u32string out = decodeUtf8(text);
  std::replace_if(
      out.begin(), out.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }, U' ');
  return out;
}

// The style to draw: a catalogue style, the caller's six characters for "custom", else "ascii".
// `storage` keeps the custom characters alive for as long as the returned style is used.
BorderStyle resolveStyle(std::string_view styleId,
                         std::optional<std::string_view> customChars,
                         std::u32string& storage) {
  if (styleId == "custom" && customChars) {
    storage = singleLine(*customChars);
    if (storage.size() >= static_cast<std::size_t>(CustomFrameCharacters)) {
      const std::u32string_view c = storage;
      BorderStyle custom;
      custom.id = "custom";
      custom.tl = c.substr(0, 1);
      custom.tr = c.substr(1, 1);
      custom.bl = c.substr(2, 1);
      custom.br = c.substr(3, 1);
      custom.h = c.substr(4, 1);
      custom.v = c.substr(5, 1);
      return custom;
    }
  }
  if (const BorderStyle* style = findBorderStyle(styleId)) {
    return *style;
  }
  return *findBorderStyle("ascii");
}

std::u32string borderLineText(const BorderLine& line, Length n) {
  if (line.type == BorderLineType::kFull) {
    return fillPattern(line.fill, static_cast<int>(n));
  }
  const Length inner = std::max<Length>(n - lengthOf(line.left) - lengthOf(line.right), 0);
  std::u32string out(line.left);
  out += fillPattern(line.fill, static_cast<int>(inner));
  out += line.right;
  return out;
}

// " title ": the title never touches the frame's fill.
std::u32string spaced(std::u32string_view title) {
  std::u32string out(1, U' ');
  out += title;
  out += U' ';
  return out;
}

// Overwrites the middle of a top line with " title ", keeping at least one fill character on each
// side; a title that does not fit is left out rather than cut.
void setTitle(std::u32string& line, std::u32string_view title) {
  const std::u32string framed = spaced(title);
  const Length n = lengthOf(line);
  const Length t = lengthOf(framed);
  if (t >= n) {
    return;
  }
  const Length start = (n - t) / 2;
  if (start > 0 && start + t < n) {
    line.replace(static_cast<std::size_t>(start), framed.size(), framed);
  }
}

}  // namespace

std::u32string fillPattern(std::u32string_view pattern, int n) {
  const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (pattern.empty()) {
    return std::u32string(count, U' ');
  }
  std::u32string out;
  out.reserve(count + pattern.size());
  while (out.size() < count) {
    out += pattern;
  }
  out.resize(count);
  return out;
}

std::string fillPattern(std::string_view pattern, int n) {
  return encodeUtf8(fillPattern(decodeUtf8(pattern), n));
}

FrameFields frameFieldsOf(std::string_view styleId) {
  return {styleId == "custom" ? CustomFrameCharacters : 0, styleId == "wings"};
}

// The frame's lines and the art's go into one output text as they are made: a large art is
// never held as lines.
std::string frameArt(std::string_view art,
                     std::string_view styleId,
                     int minWidth,
                     std::optional<std::string_view> title,
                     std::optional<std::string_view> customChars) {
  const ArtLines content(art);
  std::u32string customStorage;
  const BorderStyle style = resolveStyle(styleId, customChars, customStorage);
  const std::u32string titleText = title ? singleLine(*title) : std::u32string();

  const Length widest = static_cast<Length>(content.longest());
  const Length minTotal = std::max(minWidth, 6);
  const Length sideAllowance = style.pattern ? lengthOf(style.vLeft) + lengthOf(style.vRight) + 2
                                             : 2 * lengthOf(style.v) + 2;
  const Length inner = std::max(widest, minTotal - sideAllowance);

  std::string out;
  out.reserve(art.size() + content.count() * static_cast<std::size_t>(sideAllowance + 1) +
              2 * static_cast<std::size_t>(inner + sideAllowance + 1));
  bool first = true;
  auto emit = [&out, &first](std::u32string_view line) {
    if (!first) {
      out.push_back('\n');
    }
    first = false;
    appendLine(out, line);
  };
  // Each art line between the sides, padded to the inner width.
  std::u32string row;
  auto sides = [&](std::u32string_view left, std::u32string_view right) {
    content.each([&](const std::u32string& line) {
      row.assign(left);
      row += U' ';
      row += line;
      row.append(static_cast<std::size_t>(std::max<Length>(inner - lengthOf(line), 0)), U' ');
      row += U' ';
      row += right;
      emit(row);
    });
  };
  if (style.pattern) {
    const Length total = lengthOf(style.vLeft) + 1 + inner + 1 + lengthOf(style.vRight);
    bool titled = false;
    for (const BorderLine& line : style.topLines) {
      std::u32string text = borderLineText(line, total);
      if (!titleText.empty() && !titled) {
        setTitle(text, titleText);
      }
      titled = true;
      emit(text);
    }
    sides(style.vLeft, style.vRight);
    for (const BorderLine& line : style.bottomLines) {
      emit(borderLineText(line, total));
    }
    return out;
  }

  const Length total = 2 * lengthOf(style.v) + 2 + inner;
  const Length topFill = total - lengthOf(style.tl) - lengthOf(style.tr);
  std::u32string top(style.tl);
  // Only "wings" leaves room in its top line for a title among the corner styles.
  const std::u32string framedTitle = spaced(titleText);
  if (style.id == "wings" && !titleText.empty() && topFill > lengthOf(framedTitle)) {
    const Length left = (topFill - lengthOf(framedTitle)) / 2;
    top += fillPattern(style.h, static_cast<int>(left));
    top += framedTitle;
    top += fillPattern(style.h, static_cast<int>(topFill - lengthOf(framedTitle) - left));
  } else {
    top += fillPattern(style.h, static_cast<int>(std::max<Length>(topFill, 0)));
  }
  top += style.tr;
  emit(top);
  sides(style.v, style.v);
  std::u32string bottom(style.bl);
  bottom += fillPattern(style.h, static_cast<int>(std::max<Length>(
                                     total - lengthOf(style.bl) - lengthOf(style.br), 0)));
  bottom += style.br;
  emit(bottom);
  return out;
}

}  // namespace quillon::generate
