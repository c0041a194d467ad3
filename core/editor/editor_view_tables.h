// The editor view's fixed tables: the tools as the toolbar shows them, the character palette's
// groups and the status bar's hint. The view takes them from here so that they exist once.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/editor/editor_state.h"

namespace quillon::editor {

struct ToolFace {
  Tool tool;
  std::string_view label;         // the button's face
  std::string_view title;         // tooltip and accessible name
  std::string_view cursorColour;  // the cursor block on the grid
  std::string_view pointer;       // CSS pointer shape over the grid
};

// In toolbar order: select, draw, fill, erase, text, line.
std::span<const ToolFace> toolFaces();

struct PaletteGroup {
  std::string_view name;
  std::u32string_view characters;
};

// "Box Drawing", "Block Elements", "Arrows", "Symbols", "Misc", each in its fixed order.
std::span<const PaletteGroup> paletteGroups();

// "U+" and the code point in upper-case hexadecimal, at least four digits: "U+2500".
std::string codePointLabel(char32_t ch);

// The status bar's hint after "Tool: <ID>": empty where the tool has none.
//   line                 -> " (Shift+Click to set points)"
//   select, a selection  -> " (Type to fill, Del to clear)"
//   text                 -> " (Type text in toolbar, click to place)"
//   fill                 -> " (Click to flood fill with '" activeCharacter "')"
std::string statusHint(Tool tool, bool hasSelection, std::string_view activeCharacter);

}  // namespace quillon::editor
