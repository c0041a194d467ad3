/*
 * Holds the frame drawings in one constant table and finds them by id. The two builder functions
 * each fill one form of BorderStyle and leave the fields of the other form empty; the `pattern`
 * flag tells a reader which form applies. The entries are views of literals and of the line arrays
 * below, all of static storage, so a pointer from findBorderStyle stays valid while the program
 * runs. BorderGroups lists the buttons separately and is tied to the drawings by id text alone, so
 * a new style needs an entry in both.
 */
#include "core/generate/border_styles.h"

#include <algorithm>

namespace quillon::generate {
namespace {

using enum BorderLineType;

constexpr BorderLine kNfoTop[] = {{kFull, U"", U"", U"▄"}};
constexpr BorderLine kNfoBottom[] = {{kFull, U"", U"", U"▀"}};
// Top lines are listed from the outside in and bottom lines from the text outwards, so ░ is
// outermost in both arrays.
constexpr BorderLine kShadeTop[] = {{kFull, U"", U"", U"░"},
                                    {kFull, U"", U"", U"▒"},
                                    {kFull, U"", U"", U"▓"}};
constexpr BorderLine kShadeBottom[] = {{kFull, U"", U"", U"▓"},
                                       {kFull, U"", U"", U"▒"},
                                       {kFull, U"", U"", U"░"}};
constexpr BorderLine kBlockLine[] = {{kFull, U"", U"", U"█"}};
constexpr BorderLine kPipeTop[] = {{kEdge, U"┌", U"┐", U"─"}};
constexpr BorderLine kPipeBottom[] = {{kEdge, U"└", U"┘", U"─"}};
// A three-character fill: the wave repeats as a unit, and its last copy may have to be cut to fit
// the width.
constexpr BorderLine kFlameLine[] = {{kFull, U"", U"", U"~^~"}};

// One parameter per character of the frame, as the table below reads.
// NOLINTNEXTLINE(readability-function-size)
constexpr BorderStyle corner(std::string_view id,
                             std::u32string_view tl,
                             std::u32string_view tr,
                             std::u32string_view bl,
                             std::u32string_view br,
                             std::u32string_view h,
                             std::u32string_view v) {
  // `pattern` keeps its default of false, which marks the corner form.
  BorderStyle style;
  style.id = id;
  style.tl = tl;
  style.tr = tr;
  style.bl = bl;
  style.br = br;
  style.h = h;
  style.v = v;
  return style;
}

constexpr BorderStyle pattern(std::string_view id,
                              std::u32string_view vLeft,
                              std::u32string_view vRight,
                              std::span<const BorderLine> top,
                              std::span<const BorderLine> bottom) {
  BorderStyle style;
  style.id = id;
  // Without this flag the style would be taken for a corner form whose corners and sides are all
  // empty.
  style.pattern = true;
  style.vLeft = vLeft;
  style.vRight = vRight;
  style.topLines = top;
  style.bottomLines = bottom;
  return style;
}

// The array takes its size from the initialisers, so adding a style needs no count. Ids must be
// unique, because the search stops at the first match.
constexpr std::array kBorderStyles = {
    corner("single", U"┌", U"┐", U"└", U"┘", U"─", U"│"),
    corner("double", U"╔", U"╗", U"╚", U"╝", U"═", U"║"),
    corner("round", U"╭", U"╮", U"╰", U"╯", U"─", U"│"),
    corner("bold", U"┏", U"┓", U"┗", U"┛", U"━", U"┃"),
    corner("ascii", U"+", U"+", U"+", U"+", U"-", U"|"),
    pattern("nfo", U"█", U"█", kNfoTop, kNfoBottom),
    pattern("shade", U"▓", U"▓", kShadeTop, kShadeBottom),
    // The heavy shade turns the gradient around: darkest outside, lightest beside the text.
    pattern("shade-heavy", U"░", U"░", kShadeBottom, kShadeTop),
    pattern("block", U"█", U"█", kBlockLine, kBlockLine),
    corner("oldskool", U"/", U"\\", U"\\", U"/", U"=", U"|"),
    pattern("pipe", U"│██", U"██│", kPipeTop, kPipeBottom),
    corner("ornamental", U"╔═╦", U"╦═╗", U"╚═╩", U"╩═╝", U"═", U"║"),
    corner("circuit", U"┬", U"┬", U"┴", U"┴", U"─", U"│"),
    corner("dots", U"·", U"·", U"·", U"·", U"·", U":"),
    corner("stars", U"★", U"★", U"★", U"★", U"·", U"★"),
    corner("arrows", U"◄", U"►", U"◄", U"►", U"━", U"┃"),
    pattern("flame", U"│", U"│", kFlameLine, kFlameLine),
    corner("wings", U"◄══", U"══►", U"◄══", U"══►", U"═", U"║"),
};

// The ids must match the table above letter for letter; labels and previews can change freely.
// "none" has no drawing there.
constexpr BorderChoice kBasic[] = {
    {"none", "None", ""},      {"single", "Single", "┌─┐"}, {"double", "Double", "╔═╗"},
    {"round", "Round", "╭─╮"}, {"bold", "Bold", "┏━┓"},     {"ascii", "ASCII", "+-+"},
    {"nfo", "NFO", "▄█▄"},
};
constexpr BorderChoice kScene[] = {
    {"shade", "Shade", "░▒▓"}, {"shade-heavy", "Shade Hvy", "▓▒░"},
    {"block", "Block", "███"}, {"oldskool", "Oldskool", "/=\\"},
    {"pipe", "Pipe", "│██│"},
};
// "custom" is a choice without a drawing in the table, so findBorderStyle returns nullptr for it.
constexpr BorderChoice kDecorative[] = {
    {"ornamental", "Ornamental", "═╦═"}, {"circuit", "Circuit", "┬─┬"}, {"dots", "Dots", "·.·"},
    {"stars", "Stars", "★·★"},           {"arrows", "Arrows", "◄━►"},   {"flame", "Flame", "~^~"},
    {"wings", "Wings", "◄══►"},          {"custom", "Custom", "???"},
};

}  // namespace

// The extern declaration in the header makes this array visible elsewhere; a const at namespace
// scope would otherwise be local to this source.
const std::array<BorderGroup, 3> BorderGroups = {{
    {"Basic", kBasic},
    {"Scene", kScene},
    {"Decorative", kDecorative},
}};

const BorderStyle* findBorderStyle(std::string_view id) {
  const auto* found = std::find_if(kBorderStyles.begin(), kBorderStyles.end(),
                                   [id](const BorderStyle& style) { return style.id == id; });
  // The end position is no element, so a miss has to become nullptr before a caller can read
  // through it.
  return found == kBorderStyles.end() ? nullptr : found;
}

}  // namespace quillon::generate
