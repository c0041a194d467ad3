#include "core/fonts/font_cache.h"

#include <map>
#include <memory>

#include "core/fonts/font_parser.h"

namespace quillon::fonts {

namespace {

// `figFonts`: the one process-wide cache; records live until the process ends.
std::map<std::string, std::unique_ptr<const FontRecord>, std::less<>>& figFonts() {
  static std::map<std::string, std::unique_ptr<const FontRecord>, std::less<>> cache;
  return cache;
}

}  // namespace

std::string_view resolveFontAlias(std::string_view name) {
  if (name == "ANSI-Compact") {
    return "ANSI Compact";
  }
  return name;
}

Result<FontOptions> parseFont(std::string_view name, std::string_view text, bool replace) {
  auto& cache = figFonts();
  if (!replace) {
    if (auto it = cache.find(name); it != cache.end()) {
      return it->second->options;
    }
  }
  Result<FontRecord> record = parseFontText(text);
  if (!record) {
    return record.error();
  }
  auto stored = std::make_unique<const FontRecord>(std::move(record).value());
  FontOptions options = stored->options;
  if (auto it = cache.find(name); it != cache.end()) {
    it->second = std::move(stored);
  } else {
    cache.emplace(std::string(name), std::move(stored));
  }
  return options;
}

const FontRecord* findFont(std::string_view name) {
  auto& cache = figFonts();
  auto it = cache.find(resolveFontAlias(name));
  return it == cache.end() ? nullptr : it->second.get();
}

Result<FontOptions> loadFont(std::string_view name) {
  if (const FontRecord* record = findFont(name)) {
    return record->options;
  }
  return Error{"Font is not loaded: " + std::string(name)};
}

std::size_t cachedFontCount() {
  return figFonts().size();
}

}  // namespace quillon::fonts
