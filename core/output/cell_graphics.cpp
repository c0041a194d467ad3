#include "core/output/cell_graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace quillon::output {

namespace {

// The cell a VGA font draws its 8 × 16 dots in, as our cells measure it at 100 %: line and dot
// sizes scale from this.
constexpr double UnitCellWidth = 9;
constexpr double UnitCellHeight = 18;

int roundToPixel(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

// --- Rectangles ----------------------------------------------------------------------------------

// The union of rectangles as rectangles that do not overlap: bands between the distinct top and
// bottom edges, each band's covered spans merged, and a span that continues one of the band above
// grows that rectangle instead of starting a new one.
std::vector<PixelRect> disjointUnion(const std::vector<PixelRect>& rects) {
  std::vector<int> edges;
  for (const PixelRect& r : rects) {
    if (r.width > 0 && r.height > 0) {
      edges.push_back(r.y);
      edges.push_back(r.y + r.height);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<PixelRect> out;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int top = edges[i];
    const int bottom = edges[i + 1];
    std::vector<std::pair<int, int>> spans;
    for (const PixelRect& r : rects) {
      if (r.width > 0 && r.y <= top && r.y + r.height >= bottom) {
        spans.emplace_back(r.x, r.x + r.width);
      }
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& [from, to] : spans) {
      if (!merged.empty() && from <= merged.back().second) {
        merged.back().second = std::max(merged.back().second, to);
      } else {
        merged.emplace_back(from, to);
      }
    }
    for (const std::pair<int, int>& span : merged) {
      const int from = span.first;
      const int width = span.second - span.first;
      const auto above = std::find_if(out.begin(), out.end(), [&](const PixelRect& r) {
        return r.x == from && r.width == width && r.y + r.height == top;
      });
      if (above != out.end()) {
        above->height += bottom - top;
      } else {
        out.push_back({from, top, width, bottom - top});
      }
    }
  }
  return out;
}

PixelRect spanRect(int x0, int x1, int y0, int y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// --- Block elements ------------------------------------------------------------------------------

// Eighths of the cell, rounded to pixels from the cell's own edges, so that an upper part and the
// matching lower part (▀ and ▄) meet exactly. A part is never thinner than a pixel, though in a
// tiny cell it may then cover some of its complement.
struct Eighths {
  const CellBox& box;

  static int split(int from, int size, int k) { return from + (size * k + 4) / 8; }
  PixelRect upper(int k) const {
    const int y = std::max(box.top + 1, split(box.top, box.height(), k));
    return spanRect(box.left, box.right, box.top, y);
  }
  PixelRect lower(int k) const {
    const int y = std::min(box.bottom - 1, split(box.top, box.height(), 8 - k));
    return spanRect(box.left, box.right, y, box.bottom);
  }
  PixelRect leftPart(int k) const {
    const int x = std::max(box.left + 1, split(box.left, box.width(), k));
    return spanRect(box.left, x, box.top, box.bottom);
  }
  PixelRect rightPart(int k) const {
    const int x = std::min(box.right - 1, split(box.left, box.width(), 8 - k));
    return spanRect(x, box.right, box.top, box.bottom);
  }
};

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::vector<PixelRect> blockRects(char32_t ch, const CellBox& box) {
  const Eighths e{box};
  if (ch == U'▀') {
    return {e.upper(4)};
  }
  if (ch >= U'▁' && ch <= U'█') {
    return {e.lower(static_cast<int>(ch - U'▀'))};
  }
  if (ch >= U'▉' && ch <= U'▏') {
    return {e.leftPart(8 - static_cast<int>(ch - U'█'))};
  }
  if (ch == U'▐') {
    return {e.rightPart(4)};
  }
  if (ch == U'▔') {
    return {e.upper(1)};
  }
  if (ch == U'▕') {
    return {e.rightPart(1)};
  }
  // Quadrants U+2596-U+259F, as which of upper left, upper right, lower left, lower right.
  constexpr std::array<std::string_view, 10> quadrants = {"0010", "0001", "1000", "1011", "1001",
                                                          "1110", "1101", "0100", "0110", "0111"};
  if (ch >= U'▖' && ch <= U'▟') {
    const std::string_view q = quadrants[ch - U'▖'];
    const PixelRect parts[] = {
        intersection(e.upper(4), e.leftPart(4)), intersection(e.upper(4), e.rightPart(4)),
        intersection(e.lower(4), e.leftPart(4)), intersection(e.lower(4), e.rightPart(4))};
    std::vector<PixelRect> chosen;
    for (int i = 0; i < 4; ++i) {
      if (q[i] == '1') {
        chosen.push_back(parts[i]);
      }
    }
    return disjointUnion(chosen);
  }
  return {};
}

// --- Lines meeting at the centre -----------------------------------------------------------------

enum Weight : char { None = '0', Light = '1', Heavy = '2', Double = '3' };

// The arms of U+2500-U+257F, up, right, down, left; "" for the dashed, arc and diagonal forms.
constexpr std::array<std::string_view, 128> Arms = {
    "0101", "0202", "1010", "2020", "",     "",     "",     "",      // ─━│┃┄┅┆┇
    "",     "",     "",     "",     "0110", "0210", "0120", "0220",  // ┈┉┊┋┌┍┎┏
    "0011", "0012", "0021", "0022", "1100", "1200", "2100", "2200",  // ┐┑┒┓└┕┖┗
    "1001", "1002", "2001", "2002", "1110", "1210", "2110", "1120",  // ┘┙┚┛├┝┞┟
    "2120", "2210", "1220", "2220", "1011", "1012", "2011", "1021",  // ┠┡┢┣┤┥┦┧
    "2021", "2012", "1022", "2022", "0111", "0112", "0211", "0212",  // ┨┩┪┫┬┭┮┯
    "0121", "0122", "0221", "0222", "1101", "1102", "1201", "1202",  // ┰┱┲┳┴┵┶┷
    "2101", "2102", "2201", "2202", "1111", "1112", "1211", "1212",  // ┸┹┺┻┼┽┾┿
    "2111", "1121", "2121", "2112", "2211", "1122", "1221", "2212",  // ╀╁╂╃╄╅╆╇
    "1222", "2122", "2221", "2222", "",     "",     "",     "",      // ╈╉╊╋╌╍╎╏
    "0303", "3030", "0310", "0130", "0330", "0013", "0031", "0033",  // ═║╒╓╔╕╖╗
    "1300", "3100", "3300", "1003", "3001", "3003", "1310", "3130",  // ╘╙╚╛╜╝╞╟
    "3330", "1013", "3031", "3033", "0313", "0131", "0333", "1303",  // ╠╡╢╣╤╥╦╧
    "3101", "3303", "1313", "3131", "3333", "",     "",     "",      // ╨╩╪╫╬╭╮╯
    "",     "",     "",     "",     "0001", "1000", "0100", "0010",  // ╰╱╲╳╴╵╶╷
    "0002", "2000", "0200", "0020", "0201", "1020", "0102", "2010",  // ╸╹╺╻╼╽╾╿
};

// Where the strokes of one cell lie: a single stroke centred on each axis, or a double line's two
// strands with a light stroke's gap between them.
struct Strokes {
  const CellBox& box;
  const LineWeights& w;

  int thickness(char weight) const { return weight == Heavy ? w.heavy : w.light; }
  // The first column of a vertical stroke, the first row of a horizontal one.
  int column(int t) const { return box.left + std::max(0, (box.width() - t) / 2); }
  int row(int t) const { return box.top + std::max(0, (box.height() - t) / 2); }
  int leftStrand() const { return column(3 * w.light); }
  int rightStrand() const { return leftStrand() + 2 * w.light; }
  int topStrand() const { return row(3 * w.light); }
  int bottomStrand() const { return topStrand() + 2 * w.light; }
};

bool isSingle(char arm) {
  return arm == Light || arm == Heavy;
}

struct ArmSet {
  char up, right, down, left;
};

// The span [from, to) of a single horizontal arm: from the cell's edge to the vertical strokes
// it joins, or to the centre when it joins none.
std::pair<int, int> horizontalReach(const ArmSet& a, const Strokes& s, bool leftArm) {
  const CellBox& box = s.box;
  const int own = s.thickness(leftArm ? a.left : a.right);
  const bool otherSide = (leftArm ? a.right : a.left) != None;
  if (a.up == Double || a.down == Double) {
    // Beside a double line running through, the arm stops at the near strand; anywhere else it
    // crosses to the far one, so that a corner or tee of mixed lines is closed.
    const bool nearOnly = a.up == Double && a.down == Double && !otherSide;
    if (leftArm) {
      return {box.left, (nearOnly ? s.leftStrand() : s.rightStrand()) + s.w.light};
    }
    return {nearOnly ? s.rightStrand() : s.leftStrand(), box.right};
  }
  int from = box.right;
  int to = box.left;
  for (char v : {a.up, a.down}) {
    if (isSingle(v)) {
      from = std::min(from, s.column(s.thickness(v)));
      to = std::max(to, s.column(s.thickness(v)) + s.thickness(v));
    }
  }
  if (from > to) {  // no vertical stroke: meet the other arm at the centre
    from = s.column(own);
    to = from + own;
  }
  return leftArm ? std::pair{box.left, to} : std::pair{from, box.right};
}

std::pair<int, int> verticalReach(const ArmSet& a, const Strokes& s, bool upArm) {
  const CellBox& box = s.box;
  const int own = s.thickness(upArm ? a.up : a.down);
  const bool otherSide = (upArm ? a.down : a.up) != None;
  if (a.left == Double || a.right == Double) {
    const bool nearOnly = a.left == Double && a.right == Double && !otherSide;
    if (upArm) {
      return {box.top, (nearOnly ? s.topStrand() : s.bottomStrand()) + s.w.light};
    }
    return {nearOnly ? s.bottomStrand() : s.topStrand(), box.bottom};
  }
  int from = box.bottom;
  int to = box.top;
  for (char h : {a.left, a.right}) {
    if (isSingle(h)) {
      from = std::min(from, s.row(s.thickness(h)));
      to = std::max(to, s.row(s.thickness(h)) + s.thickness(h));
    }
  }
  if (from > to) {
    from = s.row(own);
    to = from + own;
  }
  return upArm ? std::pair{box.top, to} : std::pair{from, box.bottom};
}

// The two strands of a double arm: where each ends towards the centre.
struct StrandEnds {
  int top;
  int bottom;
};

StrandEnds doubleHorizontalEnds(const ArmSet& a, const Strokes& s, bool leftArm) {
  const int L = s.w.light;
  // Seen from this arm, the near and far vertical strands, as the column where the strand joins.
  const int nearJoin = leftArm ? s.leftStrand() + L : s.rightStrand();
  const int farJoin = leftArm ? s.rightStrand() + L : s.leftStrand();
  int singleJoin = leftArm ? s.box.left : s.box.right;
  bool anySingle = false;
  for (char v : {a.up, a.down}) {
    if (isSingle(v)) {
      anySingle = true;
      const int c = s.column(s.thickness(v));
      singleJoin = leftArm ? std::max(singleJoin, c + s.thickness(v)) : std::min(singleJoin, c);
    }
  }
  const bool through = (leftArm ? a.right : a.left) == Double;
  const int edge = leftArm ? s.box.right : s.box.left;
  const auto end = [&](bool ownSide, bool otherSide) {
    if (ownSide) {
      return nearJoin;  // the strand turns into the vertical strand beside it
    }
    if (otherSide) {
      return farJoin;  // the outer strand of a corner runs to the far strand
    }
    if (anySingle) {
      return singleJoin;
    }
    return through ? edge : farJoin;
  };
  // The top strand meets a double line going up first; the bottom strand one going down.
  return {end(a.up == Double, a.down == Double), end(a.down == Double, a.up == Double)};
}

StrandEnds doubleVerticalEnds(const ArmSet& a, const Strokes& s, bool upArm) {
  const int L = s.w.light;
  const int nearJoin = upArm ? s.topStrand() + L : s.bottomStrand();
  const int farJoin = upArm ? s.bottomStrand() + L : s.topStrand();
  int singleJoin = upArm ? s.box.top : s.box.bottom;
  bool anySingle = false;
  for (char h : {a.left, a.right}) {
    if (isSingle(h)) {
      anySingle = true;
      const int r = s.row(s.thickness(h));
      singleJoin = upArm ? std::max(singleJoin, r + s.thickness(h)) : std::min(singleJoin, r);
    }
  }
  const bool through = (upArm ? a.down : a.up) == Double;
  const int edge = upArm ? s.box.bottom : s.box.top;
  const auto end = [&](bool ownSide, bool otherSide) {
    if (ownSide) {
      return nearJoin;
    }
    if (otherSide) {
      return farJoin;
    }
    if (anySingle) {
      return singleJoin;
    }
    return through ? edge : farJoin;
  };
  // Here `top` is the left strand and `bottom` the right one.
  return {end(a.left == Double, a.right == Double), end(a.right == Double, a.left == Double)};
}

std::vector<PixelRect> lineRects(const ArmSet& a, const CellBox& box, const LineWeights& w) {
  const Strokes s{box, w};
  const int L = w.light;
  std::vector<PixelRect> parts;
  const auto horizontal = [&](int y, int t, std::pair<int, int> span) {
    parts.push_back(spanRect(span.first, span.second, y, y + t));
  };
  const auto vertical = [&](int x, int t, std::pair<int, int> span) {
    parts.push_back(spanRect(x, x + t, span.first, span.second));
  };
  for (const bool leftArm : {true, false}) {
    const char arm = leftArm ? a.left : a.right;
    if (isSingle(arm)) {
      horizontal(s.row(s.thickness(arm)), s.thickness(arm), horizontalReach(a, s, leftArm));
    } else if (arm == Double) {
      const StrandEnds e = doubleHorizontalEnds(a, s, leftArm);
      const int edge = leftArm ? box.left : box.right;
      horizontal(s.topStrand(), L, {std::min(edge, e.top), std::max(edge, e.top)});
      horizontal(s.bottomStrand(), L, {std::min(edge, e.bottom), std::max(edge, e.bottom)});
    }
  }
  for (const bool upArm : {true, false}) {
    const char arm = upArm ? a.up : a.down;
    if (isSingle(arm)) {
      vertical(s.column(s.thickness(arm)), s.thickness(arm), verticalReach(a, s, upArm));
    } else if (arm == Double) {
      const StrandEnds e = doubleVerticalEnds(a, s, upArm);
      const int edge = upArm ? box.top : box.bottom;
      vertical(s.leftStrand(), L, {std::min(edge, e.top), std::max(edge, e.top)});
      vertical(s.rightStrand(), L, {std::min(edge, e.bottom), std::max(edge, e.bottom)});
    }
  }
  // Keep everything inside the cell, whatever a tiny cell leaves of the strokes.
  for (PixelRect& r : parts) {
    const int x0 = std::clamp(r.x, box.left, box.right);
    const int x1 = std::clamp(r.x + r.width, box.left, box.right);
    const int y0 = std::clamp(r.y, box.top, box.bottom);
    const int y1 = std::clamp(r.y + r.height, box.top, box.bottom);
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  return disjointUnion(parts);
}

// Dashed lines: the cell split into equal periods, each a dash followed by its gap, so that
// dashes keep their rhythm from one cell into the next. Too small to show gaps: solid.
std::vector<PixelRect> dashRects(const CellBox& box, int t, int dashes, bool horizontal) {
  const LineWeights unused;
  const Strokes s{box, unused};
  const int length = horizontal ? box.width() : box.height();
  const int start = horizontal ? box.left : box.top;
  std::vector<PixelRect> parts;
  const bool solid = length < 2 * dashes;
  for (int i = 0; i < (solid ? 1 : dashes); ++i) {
    const int from = start + (solid ? 0 : length * i / dashes);
    const int next = start + (solid ? length : length * (i + 1) / dashes);
    const int gap = solid ? 0 : std::max(1, (next - from) / 2);
    if (horizontal) {
      const int y = s.row(t);
      parts.push_back(spanRect(from, next - gap, y, std::min(box.bottom, y + t)));
    } else {
      const int x = s.column(t);
      parts.push_back(spanRect(x, std::min(box.right, x + t), from, next - gap));
    }
  }
  return parts;
}

std::vector<PixelRect> dashedRects(char32_t ch, const CellBox& box, const LineWeights& w) {
  // ┄┅┆┇ three dashes, ┈┉┊┋ four, ╌╍╎╏ two; in each group light and heavy, across and down.
  const int offset = static_cast<int>(ch <= U'┋' ? ch - U'┄' : ch - U'╌');
  const int dashes = ch >= U'╌' ? 2 : (offset < 4 ? 3 : 4);
  const int t = offset % 2 == 1 ? w.heavy : w.light;
  const bool horizontal = offset % 4 < 2;
  return dashRects(box, t, dashes, horizontal);
}

// --- Arcs, diagonals and shapes ------------------------------------------------------------------

// ╭╮╯╰: a quarter circle from the middle of one edge to the middle of another, carried to the
// edges by straight strokes that line up with ─ and │ of the same weight.
CellPath arcPath(char32_t ch, const CellBox& box, const LineWeights& w) {
  const Strokes s{box, w};
  const double half = w.light / 2.0;
  const double cx = s.column(w.light) + half;
  const double cy = s.row(w.light) + half;
  const double r =
      std::max(half, std::min({cx - box.left, box.right - cx, cy - box.top, box.bottom - cy}));
  const bool right = ch == U'╭' || ch == U'╰';
  const bool down = ch == U'╭' || ch == U'╮';
  const double dx = right ? 1 : -1;
  const double dy = down ? 1 : -1;
  CellPath path;
  path.strokeWidth = w.light;
  path.startX = cx;
  path.startY = down ? box.bottom : box.top;
  path.steps.push_back({PathStep::Kind::Line, cx, cy + dy * r});
  PathStep arc{PathStep::Kind::Arc, cx + dx * r, cy};
  arc.centreX = cx + dx * r;
  arc.centreY = cy + dy * r;
  arc.radius = r;
  // From the vertical stroke round to the horizontal one: ╭ and ╯ turn clockwise on the screen.
  arc.clockwise = right == down;
  path.steps.push_back(arc);
  path.steps.push_back({PathStep::Kind::Line, right ? double(box.right) : double(box.left), cy});
  return path;
}

std::vector<CellPath> diagonalPaths(char32_t ch, const CellBox& box, const LineWeights& w) {
  const auto line = [&](double x0, double y0, double x1, double y1) {
    CellPath p;
    p.strokeWidth = w.light;
    p.startX = x0;
    p.startY = y0;
    p.steps.push_back({PathStep::Kind::Line, x1, y1});
    return p;
  };
  std::vector<CellPath> paths;
  if (ch != U'╲') {
    paths.push_back(line(box.right, box.top, box.left, box.bottom));
  }
  if (ch != U'╱') {
    paths.push_back(line(box.left, box.top, box.right, box.bottom));
  }
  return paths;
}

// ◄ ►: a pointer as wide as the cell and as tall as it is wide, on the centre line, so that
// "══►" ends in its point.
CellPath pointerPath(char32_t ch, const CellBox& box, const LineWeights& w) {
  const Strokes s{box, w};
  const double cy = s.row(w.light) + w.light / 2.0;
  const double half = std::min(box.width() / 2.0, box.height() / 2.0);
  const bool right = ch == U'►';
  const double tip = right ? box.right : box.left;
  const double back = right ? box.left : box.right;
  CellPath p;
  p.startX = back;
  p.startY = cy - half;
  p.steps.push_back({PathStep::Kind::Line, tip, cy});
  p.steps.push_back({PathStep::Kind::Line, back, cy + half});
  return p;
}

// ■ ▪: squares centred in the cell, two thirds and one third of its width a side.
PixelRect squareRect(char32_t ch, const CellBox& box) {
  const int side = std::max(1, roundToPixel(box.width() * (ch == U'■' ? 2.0 : 1.0) / 3.0));
  const int x = box.left + (box.width() - side) / 2;
  const int y = box.top + std::max(0, (box.height() - side) / 2);
  return {x, y, side, std::min(side, box.height())};
}

}  // namespace

CellBox cellBoxAt(const CellGrid& grid, int column, int row) {
  return {roundToPixel(column * grid.cellWidth), roundToPixel(row * grid.cellHeight),
          roundToPixel((column + 1) * grid.cellWidth), roundToPixel((row + 1) * grid.cellHeight)};
}

LineWeights lineWeightsFor(const CellGrid& grid) {
  const double scale = std::min(grid.cellWidth / UnitCellWidth, grid.cellHeight / UnitCellHeight);
  // A double line is three light strokes wide; it must fit the narrowest cell of the grid.
  const int narrowest = static_cast<int>(std::floor(std::min(grid.cellWidth, grid.cellHeight)));
  LineWeights w;
  w.light = std::clamp(roundToPixel(scale), 1, std::max(1, narrowest / 3));
  w.heavy = 2 * w.light;
  w.dotWidth = std::max(1, roundToPixel(grid.cellWidth / UnitCellWidth));
  w.dotHeight = std::max(1, roundToPixel(grid.cellHeight / UnitCellHeight));
  return w;
}

bool shadeInks(ShadeLevel level, int dotWidth, int dotHeight, int x, int y) {
  const int dx = (x / std::max(1, dotWidth)) % 4;
  const int dy = (y / std::max(1, dotHeight)) % 2;
  const bool sparse = dx == (dy == 0 ? 0 : 2);  // the light shade's dots
  switch (level) {
    case ShadeLevel::Light:
      return sparse;
    case ShadeLevel::Medium:
      return (dx + dy) % 2 == 0;
    case ShadeLevel::Dark:
      return !sparse;
  }
  return false;
}

std::vector<PixelRect> shadeRects(const Shade& shade) {
  const PixelRect& a = shade.area;
  std::vector<PixelRect> rows;
  for (int y = a.y; y < a.y + a.height; ++y) {
    int x = a.x;
    while (x < a.x + a.width) {
      if (!shadeInks(shade.level, shade.dotWidth, shade.dotHeight, x, y)) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < a.x + a.width && shadeInks(shade.level, shade.dotWidth, shade.dotHeight, x, y)) {
        ++x;
      }
      rows.push_back({from, y, x - from, 1});
    }
  }
  return disjointUnion(rows);
}

bool isCellGraphic(char32_t ch) {
  return (ch >= U'─' && ch <= U'▟') || ch == U'■' || ch == U'▪' || ch == U'◄' || ch == U'►';
}

CellGraphic cellGraphic(char32_t ch, const CellBox& box, const LineWeights& weights) {
  CellGraphic g;
  if (!isCellGraphic(ch) || box.width() <= 0 || box.height() <= 0) {
    return g;
  }
  if (ch >= U'░' && ch <= U'▓') {
    const ShadeLevel level = ch == U'░'   ? ShadeLevel::Light
                             : ch == U'▒' ? ShadeLevel::Medium
                                          : ShadeLevel::Dark;
    g.shades.push_back({spanRect(box.left, box.right, box.top, box.bottom), level, weights.dotWidth,
                        weights.dotHeight});
  } else if (ch == U'■' || ch == U'▪') {
    g.rects.push_back(squareRect(ch, box));
  } else if (ch == U'◄' || ch == U'►') {
    g.paths.push_back(pointerPath(ch, box, weights));
  } else if (ch >= U'▀') {
    g.rects = blockRects(ch, box);
  } else if (ch >= U'╭' && ch <= U'╰') {
    g.paths.push_back(arcPath(ch, box, weights));
  } else if (ch >= U'╱' && ch <= U'╳') {
    g.paths = diagonalPaths(ch, box, weights);
  } else if (const std::string_view arms = Arms[ch - U'─']; !arms.empty()) {
    g.rects = lineRects({arms[0], arms[1], arms[2], arms[3]}, box, weights);
  } else {
    g.rects = dashedRects(ch, box, weights);
  }
  return g;
}

CellGraphic cellGraphicAt(char32_t ch, const CellGrid& grid, int column, int row) {
  return cellGraphic(ch, cellBoxAt(grid, column, row), lineWeightsFor(grid));
}

}  // namespace quillon::output
