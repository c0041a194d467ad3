/*
 * Keeps the toolbar's and palette's fixed data in constexpr arrays and hands them out as spans, so
 * callers get views that stay valid for the whole run and copy nothing. The two text functions
 * build a new string per call instead.
 */
#include "core/editor/editor_view_tables.h"

#include <array>
#include <cstdio>

namespace quillon::editor {
namespace {

constexpr std::array<ToolFace, 6> kToolFaces{{
    {Tool::Select, "[\u2006]", "Select (rectangle selection)", "rgba(255, 255, 0, 0.4)", "default"},
    {Tool::Draw, "\u270E", "Draw (type characters)", "rgba(0, 200, 255, 0.5)", "text"},
    {Tool::Fill, "\u25E7", "Fill (flood fill region)", "rgba(180, 100, 255, 0.5)", "crosshair"},
    {Tool::Erase, "\u2395", "Erase (replace with space)", "rgba(255, 50, 50, 0.5)", "crosshair"},
    {Tool::Text, "T", "Text (stamp text block)", "rgba(100, 255, 200, 0.5)", "cell"},
    {Tool::Line, "/", "Line (box-drawing lines)", "rgba(255, 100, 0, 0.6)", "text"},
}};

constexpr std::array<PaletteGroup, 5> kPaletteGroups{{
    {"Box Drawing", U"─│┌┐└┘├┤┬┴┼═║╔╗╚╝╠╣╦╩╬╭╮╯╰┏┓┗┛┣┫┳┻╋━┃╌╎┄┆┈┊"},
    {"Block Elements", U"█▓▒░▀▄▌▐▖▗▘▝▚▞"},
    {"Arrows", U"←→↑↓↔↕◄►▲▼⬅➡⬆⬇↗↘↙↖"},
    {"Symbols", U"★☆◆◇●○■□▪▫♠♣♥♦♪♫☀☁☂⚡✓✗✦✧⊕⊖⊗⊘"},
    {"Misc", U"·•‣⁃°±×÷≈≠≤≥∞§¶†‡©®™"},
}};

}  // namespace

std::span<const ToolFace> toolFaces() {
  return kToolFaces;
}

std::span<const PaletteGroup> paletteGroups() {
  return kPaletteGroups;
}

std::string codePointLabel(char32_t ch) {
  // Room for "U+", the eight hexadecimal digits a 32-bit value can need and the terminating zero:
  // 11 of the 16 bytes.
  char digits[16];
  std::snprintf(digits, sizeof digits, "U+%04X", static_cast<unsigned>(ch));
  return digits;
}

std::string statusHint(Tool tool, bool hasSelection, std::string_view activeCharacter) {
  switch (tool) {
    case Tool::Line:
      return " (Shift+Click to set points)";
    case Tool::Select:
      return hasSelection ? " (Type to fill, Del to clear)" : "";
    case Tool::Text:
      return " (Type text in toolbar, click to place)";
    case Tool::Fill:
      // The character goes into a new string, so its view has to last just for this call.
      return " (Click to flood fill with '" + std::string(activeCharacter) + "')";
    case Tool::Draw:
    case Tool::Erase:
      return "";
  }
  // Reached by a Tool value outside the listed ones, as the switch has no default.
  return "";
}

}  // namespace quillon::editor
