// The engine's cache of parsed fonts (`figFonts`) and the ids its loader has parsed. Each face
// owns one for as long as its fonts stay loaded (the command line for its run, the interface for
// the page's life, a test for itself); nothing is shared between two caches.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/common/result.h"
#include "core/fonts/font_types.h"

namespace quillon::fonts {

// "ANSI-Compact" is looked up as "ANSI Compact"; every other name is itself.
std::string_view resolveFontAlias(std::string_view name);

class FontCache {
 public:
  FontCache() = default;
  // Records are handed out by address, so a cache stays where it was made.
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Parses `text` and caches the record under `name`, replacing an earlier one (whose address
  // then no longer holds). With `replace` false and a record already cached, returns its
  // options without parsing. On failure the cache is unchanged.
  Result<FontOptions> parseFont(std::string_view name, std::string_view text, bool replace = true);

  // Parses a font file from outside the built-in pack as figlet reads it (`parseWildFontText`)
  // and caches it under `name`, replacing an earlier record. Answers what its reading mended.
  // On failure the cache is unchanged.
  Result<std::vector<std::string>> parseWildFont(std::string_view name, std::string_view text);

  // Forgets a font the user removed: its record, and that the loader read it.
  void forget(std::string_view name);

  // The options of a cached font, or "Font is not loaded: <name>". Names pass the alias table.
  Result<FontOptions> loadFont(std::string_view name) const;

  // The record a render asks for by name, or "Font is not loaded: <name>". Names pass the alias
  // table. The record lives until the name is parsed again or the cache ends.
  Result<const FontRecord*> resolve(std::string_view name) const;

  // The cached record under the alias-resolved name, or null.
  const FontRecord* findFont(std::string_view name) const;

  // How many fonts are cached (for tools and benchmarks).
  std::size_t size() const { return records_.size(); }

  // The loader's own record: the ids it has parsed successfully. It only grows, so a font is
  // read once however often it is rendered; a record parsed by anything else is not in it.
  bool isFontLoaded(std::string_view id) const { return loaded_.contains(id); }
  void noteLoaded(std::string_view id) { loaded_.emplace(id); }

 private:
  FontOptions store(std::string_view name, FontRecord record);

  // Found by name without making a string of it. Hashed rather than ordered: every render looks
  // its font up twice, and a walk down a tree of 194 names compares up to eight of them, which
  // costs the WebAssembly core (whose memcmp is a plain loop) more than the render of a word.
  struct NameHash {
    // The standard library asks for this name.
    using is_transparent = void;  // NOLINT(readability-identifier-naming)
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::unique_ptr<const FontRecord>, NameHash, std::equal_to<>>
      records_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> loaded_;
};

}  // namespace quillon::fonts
