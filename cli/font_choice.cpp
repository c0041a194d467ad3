#include "cli/font_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/fonts/catalogue.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/font_loader.h"
#include "core/fonts/pack/builtin_fonts.h"

namespace quillon::cli {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool looksLikePath(const std::string& font) {
  const std::string ext = lower(std::filesystem::path(font).extension().string());
  return font.find('/') != std::string::npos || ext == ".flf" || ext == ".tlf";
}

std::string fontSourceError(const std::string& font) {
  std::string message = "Unknown font '" + font + "'.";
  std::vector<std::string> close = closestFontIds(font);
  if (!close.empty()) {
    message += " Did you mean ";
    for (std::size_t i = 0; i < close.size(); ++i) {
      message += (i ? (i + 1 == close.size() ? " or " : ", ") : "") + ("\"" + close[i] + "\"");
    }
    message += "?";
  }
  return message + " Run quillon-cli --list-fonts for every font id, or give a .flf/.tlf file.";
}

}  // namespace

std::vector<std::string> closestFontIds(std::string_view wanted, std::size_t count) {
  const std::string key = lower(wanted);
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (std::string_view id : fonts::fontAssetIds()) {
    const std::string candidate = lower(id);
    // A name that contains what was typed (or is contained in it) ranks as a near miss.
    std::size_t distance = editDistance(key, candidate);
    if (!key.empty() &&
        (candidate.find(key) != std::string::npos || key.find(candidate) != std::string::npos)) {
      distance = std::min<std::size_t>(distance, 1);
    }
    ranked.emplace_back(distance, std::string(id));
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  const std::size_t limit = std::max<std::size_t>(2, key.size() / 2);
  for (const auto& [distance, id] : ranked) {
    if (out.size() == count || distance > limit) {
      break;
    }
    out.push_back(id);
  }
  return out;
}

Result<std::string> prepareFont(const std::string& font) {
  if (fonts::hasFontAsset(font)) {
    fonts::ensureFontLoaded(font, fonts::readBuiltinFont);
    if (!fonts::findFont(font)) {
      return Error{"The built-in font '" + font + "' could not be loaded."};
    }
    return font;
  }
  std::error_code ec;
  if (!looksLikePath(font) && !std::filesystem::is_regular_file(font, ec)) {
    return Error{fontSourceError(font)};
  }
  std::ifstream in(font, std::ios::binary);
  std::stringstream text;
  if (!in || !(text << in.rdbuf()) || in.bad()) {
    return Error{"Cannot read the font file '" + font +
                 "'. Check the path and that the file is readable."};
  }
  Result<fonts::FontOptions> parsed = fonts::parseFont(font, text.str());
  if (!parsed) {
    return Error{"The font file '" + font +
                 "' is not a FIGlet or TOIlet font: " + parsed.error().message};
  }
  return font;
}

}  // namespace quillon::cli
