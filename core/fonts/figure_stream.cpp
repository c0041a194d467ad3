/*
 * Draws glyphs into one figure at a time and passes each finished figure to the vertical stack,
 * which hands rows back through `row`. Glyph places come from the edge memo or, once that gives
 * up, from the layout itself; both ways fill the same `layout_`, so the switch can fall in the
 * middle of a line. Rows go straight to the caller's string or, while holding, into a buffer that
 * `writeHeld` pads and empties.
 */
#include "core/fonts/figure_stream.h"

#include <algorithm>

namespace quillon::fonts {

namespace {

std::size_t heightOf(const FontOptions& effective) {
  return static_cast<std::size_t>(std::max(0, effective.height));
}

}  // namespace

FigureStream::FigureStream(const FontRecord& font,
                           const FontOptions& effective,
                           std::optional<std::size_t> widest,
                           FigureJustify justify)
    : effective_(effective),
      height_(heightOf(effective_)),
      layout_(font, effective_, height_, false, true),
      glyphs_(font, true),
      edges_(font, effective_),
      stack_(effective_.fittingRules, height_, *this, justify),
      widest_(widest) {}

void FigureStream::addLine(std::u32string& line, std::string& out) {
  // Rows arrive through the `row` callback, which has no output argument, so the target is set
  // anew on each call.
  out_ = &out;
  if (effective_.printDirection == 1) {
    // Reverses the caller's own string.
    std::reverse(line.begin(), line.end());
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t code = line[i];
    const GlyphIndex::Glyph glyph = glyphs_.find(code);
    if (glyph.rows == nullptr) {
      continue;
    }
    if (!edges_.remembering()) {
      layout_.place(glyph, i == 0, [this](LineLayout&) { figureDone(); });
      continue;
    }
    const EdgeMemo::Place place = edges_.place(glyph, code, i == 0);
    if (place.ended) {
      // The figure that ended must reach the stack before this glyph is laid, since the glyph
      // opens the next one.
      figureDone();
    }
    layout_.lay(glyph, place.slide);
  }
  // An empty line is one empty figure; a line whose characters all lack glyphs is none.
  if (!layout_.empty() || line.empty()) {
    figureDone();
  }
  edges_.clear();
}

void FigureStream::figureDone() {
  layout_.finish();
  stack_.add(layout_);
  layout_.clear();
  any_ = true;
}

void FigureStream::release(std::string& out) {
  out_ = &out;
  stack_.release();
}

// The art's final padding when the widest line is known, else what it is now.
std::size_t FigureStream::padding() const {
  std::size_t pad = stack_.pad();
  if (widest_ && stack_.firstWidth()) {
    // With `widest_` 40 and a first row of 30, the pad is at least 10; the inner min keeps a wider
    // first row from wrapping the unsigned difference.
    pad = std::max(pad, *widest_ - std::min(*widest_, *stack_.firstWidth()));
  }
  return pad;
}

void FigureStream::row(std::u32string_view text, std::size_t padAt) {
  if (holding_) {
    appendRowUtf8(held_, text);
    heldRows_.push_back({held_.size(), padAt});
  } else {
    const std::size_t pad = padding();
    // A row that left at count 4 when the pad is now 10 gets the missing 6.
    appendRowUtf8(*out_, text, pad - std::min(pad, padAt), true);
  }
  if (afterRow_) {
    afterRow_();
  }
}

void FigureStream::writeHeld(std::string& out) {
  const std::size_t pad = padding();
  std::size_t from = 0;
  for (const HeldRow& held : heldRows_) {
    // Each row starts where the one before it ended, so only ends are stored.
    out.append(held_, from, held.end - from);
    out.append(pad - std::min(pad, held.padAt), ' ');
    out.push_back('\n');
    from = held.end;
  }
  // Given back rather than kept: the rows from here on leave at once.
  std::string().swap(held_);
  std::vector<HeldRow>().swap(heldRows_);
  holding_ = false;
}

}  // namespace quillon::fonts
