// libFuzzer target for the font engine. The input is a font text: it goes to the parser and,
// when it parses, into the cache, and a handful of texts are rendered with it. The wrap width
// and the layout overrides of each render come from the input's last bytes, which stay part of
// the font text, so a seed font remains a whole font while mutations near its end vary the
// renders. Beyond "no crash", the run aborts when the engine breaks one of its promises: a
// parse error it does not know, a cache that changes on failure or does not answer the font just
// parsed, a glyph with the wrong number of rows, a hard blank left in the art, or invalid UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/utf8.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/font_parser.h"
#include "core/fonts/layout.h"

namespace {

using quillon::fonts::FontOptions;
using quillon::fonts::FontRecord;
using quillon::fonts::RenderOptions;

constexpr std::string_view kFontName = "Fuzz Font";

// The run's one cache: every input is parsed into it under the same name, so a failed parse must
// leave the record of an earlier input in place.
quillon::fonts::FontCache& figFonts() {
  static quillon::fonts::FontCache cache;
  return cache;
}

constexpr std::string_view kLayouts[] = {
    "",         "default", "full", "fitted", "controlled smushing", "universal smushing",
    "sideways",  // unknown: the font's own rules
};
constexpr std::size_t kLayoutCount = std::size(kLayouts);

constexpr std::string_view kErrorPrefixes[] = {
    "Invalid font file: missing header",
    "FIGlet header contains invalid values.",
    "FIGlet file is missing data. Line length: ",
    "Error parsing data. ",
};

// Texts every parsed font renders: a word, the empty text, an empty line between two lines,
// both kinds of CR line end, and every required character.
const std::vector<std::string>& fixedTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> list = {"Hello World", "", "a\n\nb", "x\r\ny\rz"};
    std::string all;
    for (char c = ' '; c <= '~'; ++c) {
      all.push_back(c);
    }
    list.push_back(all + "ÄÖÜäöüß");
    return list;
  }();
  return texts;
}

[[noreturn]] void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "font_fuzz: %s: %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

std::uint8_t tailByte(std::string_view data, std::size_t fromEnd) {
  return data.size() > fromEnd ? static_cast<std::uint8_t>(data[data.size() - 1 - fromEnd]) : 0;
}

// Two bytes choose one render: the horizontal and vertical override from the first, the width
// from the second as a signed number (0x80 leaves it out, so no wrapping).
RenderOptions renderOptionsFrom(std::uint8_t layouts, std::uint8_t width) {
  RenderOptions options;
  options.horizontalLayout = std::string(kLayouts[layouts % kLayoutCount]);
  options.verticalLayout = std::string(kLayouts[(layouts / kLayoutCount) % kLayoutCount]);
  if (width != 0x80) {
    options.width = static_cast<std::int8_t>(width);
  }
  return options;
}

void checkError(const quillon::Error& error) {
  for (std::string_view prefix : kErrorPrefixes) {
    if (error.message.starts_with(prefix)) {
      return;
    }
  }
  fail("unknown parse error", error.message);
}

void checkRecord(const FontRecord& record) {
  const FontOptions& options = record.options;
  if (record.numChars < static_cast<int>(quillon::fonts::kRequiredCodes.size()) ||
      record.glyphs.size() > static_cast<std::size_t>(record.numChars)) {
    fail("glyph count", std::to_string(record.numChars));
  }
  // Every glyph read holds `height` rows, each inside the font's cells.
  const std::size_t height = static_cast<std::size_t>(std::max(0, options.height));
  if (record.rows.size() != static_cast<std::size_t>(record.numChars) * height) {
    fail("glyph rows differ from the height", std::to_string(record.rows.size()));
  }
  for (const auto& row : record.rows) {
    if (std::size_t{row.offset} + row.length > record.cells.size()) {
      fail("glyph row outside the cells", std::to_string(row.offset));
    }
  }
  for (const auto& [code, first] : record.glyphs) {
    if (std::size_t{first} + height > record.rows.size()) {
      fail("glyph outside the rows", std::to_string(code));
    }
  }
}

bool isSingleLine(std::u32string_view text) {
  return text.find_first_of(U"\r\n") == std::u32string_view::npos;
}

void checkArt(const FontRecord& record,
              const RenderOptions& options,
              std::u32string_view text,
              const std::string& art) {
  if (quillon::sanitizeUtf8(art) != art) {
    fail("art is not valid UTF-8", quillon::encodeUtf8(text));
  }
  // Vertical smushing can make "|" and "=" in the stacked art; any other hard blank is
  // replaced before stacking and must never show.
  const char32_t hardBlank = record.options.hardBlank;
  if (hardBlank != U' ' && hardBlank != U'|' && hardBlank != U'=' &&
      quillon::decodeUtf8(art).find(hardBlank) != std::u32string::npos) {
    fail("hard blank in the art", quillon::encodeUtf8(text));
  }
  // One unwrapped line stacked at full height is exactly one figure.
  const int height = record.options.height;
  const bool wraps = options.width && *options.width > 0;
  if (height > 0 && !wraps && options.verticalLayout == "full" && isSingleLine(text) &&
      !art.empty()) {
    const auto rows = static_cast<int>(std::count(art.begin(), art.end(), '\n')) + 1;
    if (rows != height) {
      fail("one line is not one figure", quillon::encodeUtf8(text));
    }
  }
}

void renderChecked(const FontRecord& record, const RenderOptions& options, std::string_view text) {
  checkArt(record, options, quillon::decodeUtf8(text),
           quillon::fonts::renderText(record, text, options));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  quillon::fonts::FontCache& cache = figFonts();
  const FontRecord* before = cache.findFont(kFontName);

  quillon::Result<FontRecord> parsed = quillon::fonts::parseFontText(data);
  quillon::Result<FontOptions> cached = cache.parseFont(kFontName, data);
  if (!parsed) {
    checkError(parsed.error());
    if (cached || cached.error() != parsed.error()) {
      fail("the cache parses differently", parsed.error().message);
    }
    if (cache.findFont(kFontName) != before) {
      fail("a failed parse changed the cache", parsed.error().message);
    }
    return 0;
  }
  if (!cached || *cached != parsed->options) {
    fail("the cache parses differently", "");
  }
  checkRecord(*parsed);
  quillon::Result<const FontRecord*> resolved = cache.resolve(kFontName);
  if (!resolved) {
    fail("parsed font is not cached", resolved.error().message);
  }
  const FontRecord* record = *resolved;
  quillon::Result<FontOptions> kept = cache.parseFont(kFontName, "", false);
  if (!kept || *kept != record->options) {
    fail("parseFont without replace did not keep the cached font", "");
  }

  const std::vector<std::string>& texts = fixedTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    renderChecked(*record, renderOptionsFrom(tailByte(data, 2 * i), tailByte(data, 2 * i + 1)),
                  texts[i]);
  }
  // The input's own last bytes as text, valid UTF-8 or not.
  const std::string_view tail = data.substr(data.size() - std::min<std::size_t>(data.size(), 24));
  renderChecked(*record, renderOptionsFrom(tailByte(data, 11), tailByte(data, 12)), tail);

  // Code-tagged glyphs, negative codes included, reach the layout only through code points.
  const auto& required = quillon::fonts::kRequiredCodes;
  std::u32string tagged;
  for (const auto& [code, first] : record->glyphs) {
    if (tagged.size() < 8 && std::find(required.begin(), required.end(), code) == required.end()) {
      tagged.push_back(static_cast<char32_t>(code));
    }
  }
  const RenderOptions options = renderOptionsFrom(tailByte(data, 13), tailByte(data, 14));
  const std::string art = quillon::fonts::renderWithFont(
      *record, quillon::fonts::effectiveOptions(record->options, options), tagged);
  checkArt(*record, options, tagged, art);
  return 0;
}
