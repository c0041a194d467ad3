// Small font texts built in memory for the engine's tests.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fonts/font_cache.h"
#include "core/fonts/font_types.h"
#include "pack/builtin_fonts.h"

namespace quillon::fonts::testing {

// A font text with the given header; every required glyph has `height` rows ending in "@"
// ("@@" on the last row), taken from `glyphs` where given and empty otherwise. `tail` is
// appended after the required glyphs (code-tagged glyphs and the like).
inline std::string makeFontText(const std::string& header,
                                int height,
                                const std::map<char32_t, std::vector<std::string>>& glyphs = {},
                                const std::vector<std::string>& comments = {},
                                const std::string& tail = "") {
  std::string text = header + "\n";
  for (const auto& line : comments) {
    text += line + "\n";
  }
  for (std::int32_t code : kRequiredCodes) {
    auto it = glyphs.find(static_cast<char32_t>(code));
    for (int r = 0; r < height; ++r) {
      std::string row = it != glyphs.end() ? it->second.at(r) : "";
      text += row + (r == height - 1 ? "@@\n" : "@\n");
    }
  }
  return text + tail;
}

// Parses a built-in font once per test program and returns its record. The program keeps these
// records in a cache of its own, apart from any cache a test makes.
inline const FontRecord& builtinFont(const std::string& id) {
  static FontCache builtins;
  if (const FontRecord* cached = builtins.findFont(id)) {
    return *cached;
  }
  auto text = readBuiltinFont(id);
  if (!text) {
    throw std::runtime_error("no built-in font " + id);
  }
  auto parsed = builtins.parseFont(id, *text);
  if (!parsed) {
    throw std::runtime_error(parsed.error().message);
  }
  return *builtins.findFont(id);
}

}  // namespace quillon::fonts::testing
