/*
 * Holds the palette tables as constant data, finds entries by id and turns an entry into the text
 * of a segment. The tables only view static literals, and the lookups return pointers into the
 * tables, so neither needs freeing. separatorText and motifText build new strings that belong to
 * the caller.
 */
#include "core/compose/decorations.h"

#include <algorithm>

#include "core/generate/frames.h"

namespace quillon::compose {

// Ids must stay unique, since a lookup stops at the first match. The length is part of the type,
// here and in the header: a missing row would compile and leave an empty entry at the end.
const std::array<SeparatorPattern, 19> SeparatorPatterns = {{
    {"single-line", "Single Line", "─", "line"},
    {"double-line", "Double Line", "═", "line"},
    {"bold-line", "Bold Line", "━", "line"},
    {"dashed", "Dashed", "╌", "line"},
    {"dotted-line", "Dotted", "·", "line"},
    {"wave", "Wave", "~", "pattern"},
    {"tilde-dot", "Tilde Dot", "·~·~", "pattern"},
    {"dash-eq", "Dash Eq", "-=-", "pattern"},
    {"star-dot", "Star Dot", "★·★·", "pattern"},
    {"diamond-line", "Diamond Line", "◇─◇─", "pattern"},
    {"zigzag", "Zigzag", R"(/\/\)", "pattern"},
    {"arrow-chain", "Arrow Chain", "►─◄─", "pattern"},
    {"block-thin", "Block Thin", "▄", "block"},
    {"block-full", "Block Full", "█", "block"},
    {"shade-grad", "Shade Gradient", "░▒▓▒", "block"},
    {"shade-light", "Light Shade", "░", "block"},
    {"ornate-1", "Ornate 1", "═╦═╦", "ornate"},
    {"ornate-2", "Ornate 2", "─┼─┼", "ornate"},
    {"ornate-3", "Ornate 3", "─◆─◆", "ornate"},
}};

namespace {

// Raw literals: every backslash below is one backslash of the picture.
constexpr std::string_view SkullLines[] = {
    R"(    ___)", R"(   /   \)", R"(  | x x |)", R"(  |  ^  |)", R"(   \___/)", R"(    |||)",
};
// Leading spaces place each row, and rows stop at their last stroke, so their lengths differ.
constexpr std::string_view LightningLines[] = {
    R"(    /\)", R"(   /  \)", R"(  /   /)", R"( /   /)", R"(/   /)", R"(\  /)", R"( \/)",
};
constexpr std::string_view StarLines[] = {
    R"(    *)", R"(   /|\)", R"(  / | \)", R"( *--+--*)", R"(  \ | /)", R"(   \|/)", R"(    *)",
};
constexpr std::string_view DiamondLines[] = {
    R"(    /\)", R"(   /  \)", R"(  /    \)", R"(  \    /)", R"(   \  /)", R"(    \/)",
};
constexpr std::string_view SwordLines[] = {
    R"(    /\)",   R"(   /  \)",   R"(   |  |)", R"(   |  |)", R"(   |  |)",
    R"(  _|  |_)", R"( |______|)", R"(    ||)",  R"(    ||)",  R"(   /__\)",
};
constexpr std::string_view CrownLines[] = {
    R"( .\   /. )", R"( .\ | /. )", R"(  \\|//  )", R"(   \|/   )", R"(========= )",
};
constexpr std::string_view HeartLines[] = {
    R"(  ** **)", R"( *  *  *)", R"( *     *)", R"(  *   *)", R"(   * *)", R"(    *)",
};
// The three middle rows are 34 characters long with 32 between the bars; a longer or shorter text
// row would shift its right bar.
constexpr std::string_view RibbonLines[] = {
    R"( _/\_________________________/\_)",   R"(|                                |)",
    R"(|   YOUR TEXT HERE               |)", R"(|________________________________|)",
    R"(  \/                          \/)",
};

// Scans in table order and compares the whole id, case included; gives nullptr when nothing
// matches.
template <typename T, std::size_t N>
const T* findById(const std::array<T, N>& table, std::string_view id) {
  auto found = std::find_if(table.begin(), table.end(), [id](const T& e) { return e.id == id; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

// Each span takes its line count from the array it views, so a row added to a picture above needs
// no change here.
const std::array<Motif, 8> Motifs = {{
    {"skull", "Skull", "scene", SkullLines},
    {"lightning", "Lightning", "scene", LightningLines},
    {"star", "Star", "symbol", StarLines},
    {"diamond", "Diamond", "symbol", DiamondLines},
    {"sword", "Sword", "scene", SwordLines},
    {"crown", "Crown", "decorative", CrownLines},
    {"heart", "Heart", "symbol", HeartLines},
    {"banner-ribbon", "Ribbon", "decorative", RibbonLines},
}};

std::string separatorText(const SeparatorPattern& separator, int width) {
  // The width counts characters, not bytes: "░▒▓▒" at 6 gives "░▒▓▒░▒".
  return generate::fillPattern(separator.pattern, width);
}

std::string motifText(const Motif& motif) {
  std::string text;
  for (std::size_t i = 0; i < motif.lines.size(); ++i) {
    // The line feed goes before each line but the first, so the text does not end in one and gains
    // no empty last line.
    if (i > 0) {
      text += '\n';
    }
    text += motif.lines[i];
  }
  return text;
}

const SeparatorPattern* findSeparatorPattern(std::string_view id) {
  return findById(SeparatorPatterns, id);
}

const Motif* findMotif(std::string_view id) {
  return findById(Motifs, id);
}

}  // namespace quillon::compose
