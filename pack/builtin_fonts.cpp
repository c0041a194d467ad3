/*
 * Serves font texts by id from one packed store: reading decompresses where needed, while the
 * presence check and the id list use only the entry table, whose sorted order the list keeps.
 */
#include "pack/builtin_fonts.h"

#include "pack/packed_store.h"

namespace quillon::pack::generated {
const PackedStore& builtinFontStore();
}

namespace quillon::fonts {

std::optional<std::string> readBuiltinFont(std::string_view id) {
  return pack::generated::builtinFontStore().read(id);
}

bool hasBuiltinFont(std::string_view id) {
  return pack::generated::builtinFontStore().find(id) != nullptr;
}

std::vector<std::string> builtinFontIds() {
  std::vector<std::string> ids;
  for (const auto& entry : pack::generated::builtinFontStore().entries()) {
    ids.emplace_back(entry.key);
  }
  return ids;
}

}  // namespace quillon::fonts
