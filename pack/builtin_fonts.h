// The built-in font texts, compiled into native binaries as one Brotli stream per font and
// decompressed only when a font is first read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::fonts {

// The font text of a built-in font id, or nothing for an unknown id.
std::optional<std::string> readBuiltinFont(std::string_view id);
bool hasBuiltinFont(std::string_view id);
// Every built-in font id, sorted bytewise.
std::vector<std::string> builtinFontIds();

}  // namespace quillon::fonts
