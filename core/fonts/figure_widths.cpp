#include "core/fonts/figure_widths.h"

#include <algorithm>

namespace quillon::fonts {

EdgeMemo::EdgeMemo(const FontRecord& font, const FontOptions& effective)
    : effective_(effective),
      height_(static_cast<std::size_t>(std::max(0, effective_.height))),
      layout_(font, effective_, height_, true),
      edges_(height_) {
  // The empty figure every line starts from: its rows have no length, so no glyph slides in
  // and its places always repeat.
  edgeRows_.assign(height_, EdgeRow{kEmptyRow, kNoTail, kBlank});
  for (const EdgeRow& row : edgeRows_) {
    key_ += {static_cast<char32_t>(row.fromEnd), static_cast<char32_t>(row.tail), row.ink};
  }
  edgeIds_.emplace(key_, kEmptyEdge);
  reach_.push_back(0);
  moves_.assign(kCodes, Move{kUnknown, 0, 0});
}

void EdgeMemo::clear() {
  layout_.clear();
  edge_ = remembering_ ? kEmptyEdge : kUnknown;
  width_ = 0;
  synced_ = true;
}

// Lays the glyph with the layout, and remembers the place where it would repeat.
EdgeMemo::Place EdgeMemo::lay(const GlyphIndex::Glyph& glyph, char32_t code, bool first) {
  syncLayout();
  const std::uint32_t from = edge_;
  const std::size_t fromWidth = width_;
  Place place{0, std::nullopt};
  layout_.place(glyph, first, [&](LineLayout& done) {
    place.ended = done.firstRowLength();
    done.skip();
  });
  place.slide = layout_.lastOverlap();
  width_ = layout_.width();
  if (!remembering_) {
    return place;
  }
  ++misses_;
  if (places_ >= kJudgedEvery) {
    judge();
  }
  edge_ = remembering_ ? edgeOfLayout() : kUnknown;
  const std::size_t growth = width_ - fromWidth;
  if (place.ended || from == kUnknown || edge_ == kUnknown || code >= kCodes ||
      growth >= kUnknown || place.slide >= kUnknown) {
    return place;
  }
  if (from == kEmptyEdge || (reach_[from] < fromWidth && place.slide < fromWidth - reach_[from])) {
    moves_[from * kCodes + code] =
        Move{edge_, static_cast<std::uint32_t>(growth), static_cast<std::uint32_t>(place.slide)};
  }
  return place;
}

void EdgeMemo::judge() {
  if (4 * misses_ > places_) {
    remembering_ = false;
    edge_ = kUnknown;
    std::vector<EdgeRow>().swap(edgeRows_);
    std::vector<std::size_t>().swap(reach_);
    std::vector<Move>().swap(moves_);
    std::unordered_map<std::u32string, std::uint32_t>().swap(edgeIds_);
  }
  places_ = 0;
  misses_ = 0;
}

// The layout's figure as an edge, remembered from now on if it is new and there is room.
std::uint32_t EdgeMemo::edgeOfLayout() {
  const std::size_t width = layout_.width();
  std::size_t reach = 0;
  key_.clear();
  for (std::size_t r = 0; r < height_; ++r) {
    const LineLayout::Edge edge = layout_.edge(r);
    EdgeRow row{kEmptyRow, kNoTail, kBlank};
    if (edge.length > 0) {
      if (width - edge.length >= kEmptyRow) {
        return kUnknown;
      }
      row.fromEnd = static_cast<std::uint32_t>(width - edge.length);
      // A row without length is clipped by any slide: such an edge is never replayed from.
      reach = reach == kNone ? kNone : std::max<std::size_t>(reach, row.fromEnd);
    } else {
      reach = kNone;
    }
    if (edge.lastInk != kNone) {
      if (edge.length - edge.lastInk >= kNoTail) {
        return kUnknown;
      }
      row.tail = static_cast<std::uint32_t>(edge.length - edge.lastInk);
      row.ink = edge.ink;
    }
    key_ += {static_cast<char32_t>(row.fromEnd), static_cast<char32_t>(row.tail), row.ink};
  }
  if (const auto found = edgeIds_.find(key_); found != edgeIds_.end()) {
    return found->second;
  }
  if (edgeIds_.size() >= kMostEdges) {
    return kUnknown;
  }
  const auto id = static_cast<std::uint32_t>(edgeIds_.size());
  edgeIds_.emplace(key_, id);
  for (std::size_t r = 0; r < height_; ++r) {
    edgeRows_.push_back(EdgeRow{key_[3 * r], key_[3 * r + 1], key_[3 * r + 2]});
  }
  reach_.push_back(reach);
  moves_.resize(moves_.size() + kCodes, Move{kUnknown, 0, 0});
  return id;
}

// Hands the layout the figure that replayed places made, before it lays a glyph itself.
void EdgeMemo::syncLayout() {
  if (synced_) {
    return;
  }
  const EdgeRow* rows = edgeRows_.data() + edge_ * height_;
  for (std::size_t r = 0; r < height_; ++r) {
    const std::size_t length = rows[r].fromEnd == kEmptyRow ? 0 : width_ - rows[r].fromEnd;
    edges_[r] = {length, rows[r].tail == kNoTail ? kNone : length - rows[r].tail, rows[r].ink};
  }
  layout_.restore(edges_.data());
  synced_ = true;
}

std::size_t EdgeMemo::firstRowLength() const {
  if (synced_ || height_ == 0) {
    return layout_.firstRowLength();
  }
  const EdgeRow& row = edgeRows_[edge_ * height_];
  return row.fromEnd == kEmptyRow ? 0 : width_ - row.fromEnd;
}

FigureWidths::FigureWidths(const FontRecord& font,
                           const FontOptions& effective,
                           FigureJustify justify)
    : effective_(effective), justify_(justify), glyphs_(font), edges_(font, effective_) {}

void FigureWidths::addLine(std::u32string& line) {
  if (effective_.printDirection == 1) {
    std::reverse(line.begin(), line.end());
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t code = line[i];
    if (const GlyphIndex::Glyph glyph = glyphs_.find(code); glyph.rows != nullptr) {
      if (const EdgeMemo::Place place = edges_.place(glyph, code, i == 0); place.ended) {
        figureDone(*place.ended);
      }
    }
  }
  // An empty line is one empty figure; a line whose characters all lack glyphs is none.
  if (edges_.width() != 0 || line.empty()) {
    figureDone(edges_.firstRowLength());
  }
  edges_.clear();
}

void FigureWidths::figureDone(std::size_t firstRow) {
  const std::size_t shift = effective_.height > 0 ? justify_.shift(firstRow) : 0;
  widest_ = std::max(widest_.value_or(0), shift + firstRow);
}

}  // namespace quillon::fonts
