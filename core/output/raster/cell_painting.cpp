/*
 * Paints the rectangles, shades and paths of one character's geometry into a bitmap. Rectangles
 * and shades are filled at full strength, while paths are sampled on a 4 × 4 grid in each pixel
 * and the share of hits becomes the alpha. Both routes end in blend, which does the clipping, so
 * geometry may reach past the bitmap's edges.
 */
#include "core/output/raster/cell_painting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillon::output {

namespace {

constexpr int SamplesPerAxis = 4;

// Alpha must stay within 0 to 255, since 255 - alpha is unsigned. Adding 127 rounds to the nearest
// value, and alpha 255 replaces the pixel exactly.
void blend(Bitmap& bitmap, int x, int y, Rgb color, unsigned alpha) {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height || alpha == 0) {
    return;
  }
  std::uint8_t* pixel = &bitmap.rgb[(static_cast<std::size_t>(y) * bitmap.width + x) * 3];
  const std::uint8_t channels[3] = {color.r, color.g, color.b};
  for (int k = 0; k < 3; ++k) {
    pixel[k] =
        static_cast<std::uint8_t>((pixel[k] * (255 - alpha) + channels[k] * alpha + 127) / 255);
  }
}

void fillRect(Bitmap& bitmap, const PixelRect& r, Rgb color) {
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      blend(bitmap, x, y, color, 255);
    }
  }
}

double turn(double angle) {
  const double full = 2 * std::numbers::pi;
  // fmod keeps the sign of its first argument, so a full turn is added and the remainder taken
  // again: -π/2 becomes 3π/2.
  return std::fmod(std::fmod(angle, full) + full, full);
}

// Whether a point lies within half the stroke's width of one step of a path, ends cut square.
bool nearStep(double px, double py, double fromX, double fromY, const PathStep& s, double half) {
  if (s.kind == PathStep::Kind::Arc) {
    const double distance = std::hypot(px - s.centreX, py - s.centreY);
    if (std::abs(distance - s.radius) > half) {
      return false;
    }
    const double start = std::atan2(fromY - s.centreY, fromX - s.centreX);
    const double end = std::atan2(s.y - s.centreY, s.x - s.centreX);
    const double at = std::atan2(py - s.centreY, px - s.centreX);
    // With y pointing down, angles grow clockwise. The point is on the arc if its turn from the
    // start is no longer than the end's.
    return s.clockwise ? turn(at - start) <= turn(end - start)
                       : turn(start - at) <= turn(start - end);
  }
  const double dx = s.x - fromX;
  const double dy = s.y - fromY;
  const double length2 = dx * dx + dy * dy;
  // A step without length has no direction and would divide by zero below.
  if (length2 == 0) {
    return false;
  }
  // The point's projection as a fraction of the step; outside 0 to 1 it lies beyond a square-cut
  // end.
  const double t = ((px - fromX) * dx + (py - fromY) * dy) / length2;
  if (t < 0 || t > 1) {
    return false;
  }
  return std::abs((px - fromX) * dy - (py - fromY) * dx) / std::sqrt(length2) <= half;
}

bool insidePath(const CellPath& path, double px, double py) {
  if (path.filled()) {
    // Even-odd over the closed outline of straight steps.
    bool inside = false;
    double x0 = path.startX;
    double y0 = path.startY;
    // One pass more than there are steps, to add the closing edge back to the start.
    for (std::size_t i = 0; i <= path.steps.size(); ++i) {
      const double x1 = i < path.steps.size() ? path.steps[i].x : path.startX;
      const double y1 = i < path.steps.size() ? path.steps[i].y : path.startY;
      // The uneven comparison counts a corner shared by two edges once and skips level edges,
      // whose y1 - y0 would be a zero divisor.
      if ((y0 > py) != (y1 > py) && px < x0 + (py - y0) * (x1 - x0) / (y1 - y0)) {
        inside = !inside;
      }
      x0 = x1;
      y0 = y1;
    }
    return inside;
  }
  double x = path.startX;
  double y = path.startY;
  for (const PathStep& s : path.steps) {
    if (nearStep(px, py, x, y, s, path.strokeWidth / 2)) {
      return true;
    }
    x = s.x;
    y = s.y;
  }
  return false;
}

void paintPath(Bitmap& bitmap, const CellPath& path, const CellBox& box, Rgb color) {
  // A stroke can spill over the cell's edge, so the scan is widened by its width.
  const int margin = static_cast<int>(std::ceil(path.strokeWidth));
  for (int y = box.top - margin; y < box.bottom + margin; ++y) {
    for (int x = box.left - margin; x < box.right + margin; ++x) {
      int hits = 0;
      for (int sy = 0; sy < SamplesPerAxis; ++sy) {
        for (int sx = 0; sx < SamplesPerAxis; ++sx) {
          hits += insidePath(path, x + (sx + 0.5) / SamplesPerAxis, y + (sy + 0.5) / SamplesPerAxis)
                      ? 1
                      : 0;
        }
      }
      // Multiplied before dividing to keep the fraction: 8 hits of 16 give alpha 127.
      blend(bitmap, x, y, color, hits * 255 / (SamplesPerAxis * SamplesPerAxis));
    }
  }
}

}  // namespace

void paintCellGraphic(Bitmap& bitmap,
                      char32_t ch,
                      const CellBox& box,
                      const LineWeights& weights,
                      Rgb color) {
  const CellGraphic g = cellGraphic(ch, box, weights);
  for (const PixelRect& r : g.rects) {
    fillRect(bitmap, r, color);
  }
  for (const Shade& s : g.shades) {
    for (const PixelRect& r : shadeRects(s)) {
      fillRect(bitmap, r, color);
    }
  }
  for (const CellPath& p : g.paths) {
    paintPath(bitmap, p, box, color);
  }
}

}  // namespace quillon::output
