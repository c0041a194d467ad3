/*
 * Parsed fonts are kept on the heap and handed out by address. Both parse paths end in store,
 * which runs only after a successful parse, while loadFont goes through resolve to findFont. Only
 * that lookup applies the alias; parsing, storing and forgetting use the name exactly as given.
 */
#include "core/fonts/font_cache.h"

#include "core/fonts/font_parser.h"

namespace quillon::fonts {

// The result views either a literal or the caller's own characters, so it must not outlive `name`.
std::string_view resolveFontAlias(std::string_view name) {
  if (name == "ANSI-Compact") {
    return "ANSI Compact";
  }
  return name;
}

Result<FontOptions> FontCache::parseFont(std::string_view name,
                                         std::string_view text,
                                         bool replace) {
  if (!replace) {
    if (auto it = records_.find(name); it != records_.end()) {
      return it->second->options;
    }
  }
  Result<FontRecord> record = parseFontText(text);
  if (!record) {
    return record.error();
  }
  return store(name, std::move(record).value());
}

Result<std::vector<std::string>> FontCache::parseWildFont(std::string_view name,
                                                          std::string_view text) {
  Result<WildFont> font = parseWildFontText(text);
  if (!font) {
    return font.error();
  }
  store(name, std::move(font.value().record));
  return std::move(font.value().warnings);
}

FontOptions FontCache::store(std::string_view name, FontRecord record) {
  auto stored = std::make_unique<const FontRecord>(std::move(record));
  // Copied out first, because `stored` is null once moved into the map.
  FontOptions options = stored->options;
  if (auto it = records_.find(name); it != records_.end()) {
    // Frees the earlier record, so pointers to it dangle; other fonts' addresses stay valid.
    it->second = std::move(stored);
  } else {
    records_.emplace(std::string(name), std::move(stored));
  }
  return options;
}

void FontCache::forget(std::string_view name) {
  if (auto it = records_.find(name); it != records_.end()) {
    records_.erase(it);
  }
  // Were the id left here, isFontLoaded would still answer true with no record behind it.
  if (auto it = loaded_.find(name); it != loaded_.end()) {
    loaded_.erase(it);
  }
}

const FontRecord* FontCache::findFont(std::string_view name) const {
  auto it = records_.find(resolveFontAlias(name));
  return it == records_.end() ? nullptr : it->second.get();
}

Result<const FontRecord*> FontCache::resolve(std::string_view name) const {
  if (const FontRecord* record = findFont(name)) {
    return record;
  }
  return Error{"Font is not loaded: " + std::string(name)};
}

Result<FontOptions> FontCache::loadFont(std::string_view name) const {
  Result<const FontRecord*> record = resolve(name);
  if (!record) {
    return record.error();
  }
  return (*record)->options;
}

}  // namespace quillon::fonts
