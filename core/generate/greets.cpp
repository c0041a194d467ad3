/*
 * Lays a typed list of names out as a greetings block. The text is decoded, cut into trimmed,
 * non-empty names and passed to the layout function the style picks, whose lines are then joined
 * into one string. Widths count decoded characters, not bytes, so a box character takes one
 * column. The layouts rely on getting at least one name, which the builder ensures by returning
 * the empty art first; tiny or negative widths are clamped on the way.
 */
#include "core/generate/greets.h"

#include <algorithm>
#include <vector>

#include "core/common/art_text.h"
#include "core/common/text.h"
#include "core/common/utf8.h"

namespace quillon::generate {
namespace {

using Names = std::vector<std::u32string>;

Names splitNames(std::string_view input) {
  const std::u32string text = decodeUtf8(input);
  Names names;
  std::size_t start = 0;
  // Runs one step past the last character so that the final name is cut too, although no separator
  // follows it. After a trailing comma that last cut is empty and is dropped like the gap in
  // "A,,B".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U',' || text[i] == U'\n') {
      std::u32string name(trimWhiteSpace(std::u32string_view(text).substr(start, i - start)));
      if (!name.empty()) {
        names.push_back(std::move(name));
      }
      start = i + 1;
    }
  }
  return names;
}

template <typename... Parts>
std::u32string cat(const Parts&... parts) {
  std::u32string out;
  ((out += parts), ...);
  return out;
}

std::u32string repeated(char32_t c, long n) {
  // Without the clamp a negative n would turn into a huge unsigned count and the constructor would
  // throw.
  return std::u32string(static_cast<std::size_t>(std::max(n, 0L)), c);
}

std::u32string paddedTo(std::u32string s, long n) {
  if (static_cast<long>(s.size()) < n) {
    s.append(static_cast<std::size_t>(n) - s.size(), U' ');
  }
  return s;
}

// Greedy filling by words: a name with spaces may break between its words.
Lines dots(const Names& names, long width) {
  // The dots are joined in with spaces round them, so the loop below takes each as a word of its
  // own and a line may start with one: at width 10, "Supercalifragilistic · Ab" breaks before the
  // dot and leaves "· Ab".
  std::u32string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    joined += i == 0 ? U"" : U" · ";
    joined += names[i];
  }
  Lines filled;
  std::u32string line;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= joined.size(); ++i) {
    if (i < joined.size() && joined[i] != U' ') {
      continue;
    }
    const std::u32string_view word = std::u32string_view(joined).substr(start, i - start);
    start = i + 1;
    // The 1 is the space before the word. An over-long word gets a line to itself, which
    // centerText cuts to the width later.
    if (!line.empty() && static_cast<long>(line.size() + 1 + word.size()) > width) {
      filled.push_back(std::move(line));
      line = word;
    } else {
      if (!line.empty()) {
        line += U' ';
      }
      line += word;
    }
  }
  if (!line.empty()) {
    filled.push_back(std::move(line));
  }

  Lines out{repeated(U'─', width), U"GREETINGS GO OUT TO:", U""};
  for (const auto& l : filled) {
    out.push_back(centerText(l, static_cast<int>(width)));
  }
  out.push_back(U"");
  out.push_back(repeated(U'─', width));
  return out;
}

// The comma that ends a full line is not counted in the width, so a line of several names can
// reach width + 1.
Lines commas(const Names& names, long width) {
  Lines out{U">>> GREETZ <<<"};
  std::u32string line;
  for (const std::u32string& name : names) {
    if (line.empty()) {
      line = name;
    } else if (static_cast<long>(line.size() + 2 + name.size()) > width) {
      out.push_back(cat(line, U","));
      line = name;
    } else {
      line += U", ";
      line += name;
    }
  }
  out.push_back(std::move(line));
  return out;
}

Lines lined(const Names& names, long width) {
  const long inner = width - 2;
  const std::u32string rule = repeated(U'═', inner);
  Lines out{cat(U"╔", rule, U"╗"),
            cat(U"║", centerText(U"GREETINGS", static_cast<int>(inner)), U"║"),
            cat(U"╠", rule, U"╣")};
  for (const std::u32string& name : names) {
    out.push_back(cat(U"║", centerText(name, static_cast<int>(inner)), U"║"));
  }
  out.push_back(cat(U"╚", rule, U"╝"));
  return out;
}

// Two columns, so the block is one or two columns wider than `width`; over-long names widen
// their own row rather than being cut.
Lines boxed(const Names& names, long width) {
  // Borders and inner spaces take 7 columns beside the two cells: width 40 gives column 17 and
  // rows of 2 * 17 + 7 = 41.
  const long column = std::max((width - 5) / 2, 0L);
  const std::u32string rule = repeated(U'─', column + 2);
  Lines out{cat(U"┌", rule, U"┬", rule, U"┐"),
            cat(U"│ ", centerText(U"G R E E T I N G S", static_cast<int>(2 * column + 3)), U" │"),
            cat(U"├", rule, U"┼", rule, U"┤")};
  for (std::size_t i = 0; i < names.size(); i += 2) {
    const std::u32string right = i + 1 < names.size() ? names[i + 1] : U"";
    out.push_back(cat(U"│ ", paddedTo(names[i], column), U" │ ", paddedTo(right, column), U" │"));
  }
  out.push_back(cat(U"└", rule, U"┴", rule, U"┘"));
  return out;
}

}  // namespace

std::u32string centerText(std::u32string_view s, int n) {
  const std::size_t width = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (s.size() >= width) {
    return std::u32string(s.substr(0, width));
  }
  const std::size_t before = (width - s.size()) / 2;
  std::u32string out(before, U' ');
  out += s;
  out.append(width - out.size(), U' ');
  return out;
}

std::string centerText(std::string_view s, int n) {
  return encodeUtf8(centerText(decodeUtf8(s), n));
}

// Commas count as content here: ",,," is not blank, though buildGreets finds no names in it and
// returns the empty art.
bool isBlankGreetsInput(std::string_view input) {
  return trimWhiteSpace(decodeUtf8(input)).empty();
}

Result<std::string> buildGreets(std::string_view input, std::string_view style, int width) {
  // The style is settled before the names are read, so an unknown style is an error even when the
  // list is empty.
  Lines (*layout)(const Names&, long) = nullptr;
  if (style == "dots") {
    layout = dots;
  } else if (style == "commas") {
    layout = commas;
  } else if (style == "lined") {
    layout = lined;
  } else if (style == "boxed") {
    layout = boxed;
  } else {
    return Error{"Unknown greets style: " + std::string(style)};
  }
  const Names names = splitNames(input);
  if (names.empty()) {
    return std::string();
  }
  return fromLines(layout(names, width));
}

}  // namespace quillon::generate
