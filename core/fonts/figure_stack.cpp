#include "core/fonts/figure_stack.h"

#include <algorithm>

#include "core/common/utf8.h"
#include "core/fonts/smushing.h"

namespace quillon::fonts {

namespace {

// Room for `size` bytes, growing by doubling so that a long art is not copied at every row.
void growTo(std::string& out, std::size_t size) {
  if (out.capacity() < size) {
    out.reserve(std::max(2 * out.capacity(), size));
  }
  out.resize(size);
}

// The first column from `from` to `to` (inclusive) where both rows show ink, or `to + 1` when
// there is none. Most columns of two rows that meet have a blank on one side, so they are
// looked at eight at a time, in a loop without branches that the compiler vectorises.
[[gnu::always_inline]] inline std::size_t nextClash(const char32_t* upper,
                                                    const char32_t* lower,
                                                    std::size_t from,
                                                    std::size_t to) {
  constexpr std::size_t kRun = 8;
  std::size_t c = from;
  for (; c + kRun <= to + 1; c += kRun) {
    unsigned both = 0;
    for (std::size_t i = 0; i < kRun; ++i) {
      both |= static_cast<unsigned>(upper[c + i] != kBlank) &
              static_cast<unsigned>(lower[c + i] != kBlank);
    }
    if (both != 0) {
      break;
    }
  }
  for (; c <= to; ++c) {
    if (upper[c] != kBlank && lower[c] != kBlank) {
      return c;
    }
  }
  return to + 1;
}

// The lower row's visible cells laid over the upper row's, for columns `from` to `to`
// (exclusive): a select per cell, which the compiler vectorises.
void overlay(char32_t* upper, const char32_t* lower, std::size_t from, std::size_t to) {
  for (std::size_t c = from; c < to; ++c) {
    upper[c] = lower[c] == kBlank ? upper[c] : lower[c];
  }
}

}  // namespace

void appendRowUtf8(std::string& out, std::u32string_view row, std::size_t blanks, bool lineFeed) {
  const std::size_t offset = out.size();
  const std::size_t tail = blanks + (lineFeed ? 1 : 0);
  growTo(out, offset + row.size() + tail);
  // Narrowed on the guess that the row is plain ASCII, which nearly every row is: plain
  // pointers and a fixed count, so the loop vectorises, noting on the way whether it was.
  char* at = out.data() + offset;
  const char32_t* from = row.data();
  const std::size_t count = row.size();
  char32_t any = 0;
  for (std::size_t i = 0; i < count; ++i) {
    any |= from[i];
    at[i] = static_cast<char>(from[i]);
  }
  if (any >= 0x80) {
    std::size_t bytes = 0;
    for (char32_t c : row) {
      bytes += utf8Length(c);
    }
    growTo(out, offset + bytes + tail);
    at = out.data() + offset;
    for (char32_t c : row) {
      at = writeUtf8(at, c);
    }
  } else {
    at += count;
  }
  std::fill_n(at, blanks, ' ');
  if (lineFeed) {
    at[blanks] = '\n';
  }
}

void FigureStack::add(const LineLayout& lower) {
  const std::size_t shift = shiftOf(lower);
  if (!started_) {
    started_ = true;
    firstWidth_ = height_ == 0 ? 0 : shift + lower.row(0).size();
    load(lower, shift, 0);
    for (std::size_t r = 0; r < height_; ++r) {
      push(lower_[r], lowerInk_[r]);
    }
    settle();
    return;
  }
  if (height_ == 0) {
    return;
  }
  load(lower, shift, equalise(shift + lower.row(0).size()));
  for (LiveRow& row : live_) {
    materialise(row);
  }
  const std::size_t n = live_.size();
  const std::size_t p = overlap();
  for (std::size_t s = 0; s < p; ++s) {
    mergeInto(live_[n - p + s], lower_[s], lowerInk_[s]);
  }
  for (std::size_t s = p; s < height_; ++s) {
    push(lower_[s], lowerInk_[s]);
  }
  settle();
}

// Measured on the first row, as the stack compares figures.
std::size_t FigureStack::shiftOf(const LineLayout& lower) const {
  return height_ == 0 ? 0 : justify_.shift(lower.row(0).size());
}

// The figure's rows copied into buffers of the stack's own, after `shift` blanks and with
// `extra` blanks added to each.
void FigureStack::load(const LineLayout& lower, std::size_t shift, std::size_t extra) {
  for (std::size_t r = 0; r < height_; ++r) {
    const std::u32string_view row = lower.row(r);
    Ink ink = inkOf(row);
    if (ink.first != kNone) {
      ink = {ink.first + shift, ink.last + shift};
    }
    lowerInk_[r] = ink;
    lower_[r].reserve(shift + row.size() + extra);
    lower_[r].assign(shift, kBlank);
    lower_[r].append(row);
    lower_[r].append(extra, kBlank);
  }
}

// The row becomes a live one; its buffer is swapped for a spare one, which the next figure
// fills.
void FigureStack::push(std::u32string& row, Ink ink) {
  live_.push_back({std::move(row), pad_, ink});
  if (spare_.empty()) {
    row = std::u32string();
  } else {
    row = std::move(spare_.back());
    spare_.pop_back();
  }
}

void FigureStack::release() {
  freeze(live_.size());
}

// Plain loops: the library's search for a character not in a set asks the set about each one.
FigureStack::Ink FigureStack::inkOf(std::u32string_view row) {
  std::size_t first = 0;
  while (first < row.size() && row[first] == kBlank) {
    ++first;
  }
  if (first == row.size()) {
    return {};
  }
  std::size_t last = row.size() - 1;
  while (row[last] == kBlank) {
    --last;
  }
  return {first, last};
}

// Where two rows both show ink, or nothing when they never do.
std::optional<std::pair<std::size_t, std::size_t>> FigureStack::clash(Ink upper, Ink lower) {
  if (upper.first == kNone || lower.first == kNone) {
    return std::nullopt;
  }
  const std::size_t from = std::max(upper.first, lower.first);
  const std::size_t to = std::min(upper.last, lower.last);
  if (from > to) {
    return std::nullopt;
  }
  return std::pair{from, to};
}

void FigureStack::materialise(LiveRow& row) const {
  if (row.padAt != pad_) {
    row.text.append(pad_ - row.padAt, kBlank);
    row.padAt = pad_;
  }
}

// Rows past the reach of the next join leave.
void FigureStack::settle() {
  if (live_.size() > height_) {
    freeze(live_.size() - height_);
  }
}

// The oldest `count` rows leave in order; the live rows close up once for all of them.
void FigureStack::freeze(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    LiveRow& row = live_[i];
    if (!firstRow_) {
      firstRow_ = std::pair{row.text.size(), row.padAt};
    }
    sink_.row(row.text, row.padAt);
    spare_.push_back(std::move(row.text));
    spare_.back().clear();
  }
  live_.erase(live_.begin(), live_.begin() + static_cast<std::ptrdiff_t>(count));
}

std::size_t FigureStack::firstRowLength() const {
  if (firstRow_) {
    return firstRow_->first + (pad_ - firstRow_->second);
  }
  return live_[0].text.size() + (pad_ - live_[0].padAt);
}

// Only the first rows are compared; the narrower side is padded on every row. Answers the
// blanks the lower figure's rows take.
std::size_t FigureStack::equalise(std::size_t lowerWidth) {
  const std::size_t upperWidth = firstRowLength();
  if (upperWidth > lowerWidth) {
    return upperWidth - lowerWidth;
  }
  pad_ += lowerWidth - upperWidth;
  return 0;
}

std::size_t FigureStack::overlap() const {
  const std::size_t n = live_.size();
  std::size_t p = 1;
  while (p <= height_ && p <= n) {
    Verdict window = Verdict::Valid;
    for (std::size_t s = 0; s < p && window != Verdict::Invalid; ++s) {
      Verdict pair = judge(live_[n - p + s], lower_[s], lowerInk_[s]);
      if (pair != Verdict::Valid) {
        window = pair;
      }
    }
    if (window == Verdict::Invalid) {
      return p - 1;
    }
    if (window == Verdict::Ends) {
      return p;
    }
    ++p;
  }
  return std::min(height_, n);
}

FigureStack::Verdict FigureStack::judge(const LiveRow& upperRow,
                                        std::u32string_view lower,
                                        Ink lowerInk) const {
  const std::u32string_view upper = upperRow.text;
  if (rules_.vLayout == LayoutMode::FullWidth || upper.empty() || lower.empty()) {
    return Verdict::Invalid;
  }
  const auto range = clash(upperRow.ink, lowerInk);
  if (!range) {
    return Verdict::Valid;
  }
  bool ends = false;
  const std::size_t last = range->second;
  for (std::size_t c = nextClash(upper.data(), lower.data(), range->first, last); c <= last;
       c = nextClash(upper.data(), lower.data(), c + 1, last)) {
    const char32_t x = upper[c];
    const char32_t y = lower[c];
    switch (rules_.vLayout) {
      case LayoutMode::Fitting:
        return Verdict::Invalid;
      case LayoutMode::Smushing:
        return Verdict::Ends;
      default:
        if (x == U'|' && y == U'|') {
          continue;
        }
        if (!vertRuleJoins(x, y, rules_)) {
          return Verdict::Invalid;
        }
        ends = true;
    }
  }
  return ends ? Verdict::Ends : Verdict::Valid;
}

// Lays the lower row over the upper one, in place; the result is as wide as the narrower.
void FigureStack::mergeInto(LiveRow& upperRow, std::u32string_view lower, Ink lowerInk) const {
  std::u32string& upper = upperRow.text;
  const std::size_t width = std::min(upper.size(), lower.size());
  const auto range = clash(upperRow.ink, lowerInk);
  char32_t* row = upper.data();
  const char32_t* below = lower.data();
  std::size_t c = 0;
  if (range) {
    const std::size_t last = range->second;
    for (std::size_t at = nextClash(row, below, range->first, last); at <= last;
         at = nextClash(row, below, c, last)) {
      overlay(row, below, c, at);
      // Where no rule gives a character (possible only with rules 1 and 5 both off), the lower
      // figure wins as it does under fitting.
      row[at] = rules_.vLayout == LayoutMode::ControlledSmushing
                    ? smushVertical(row[at], below[at], rules_).value_or(below[at])
                    : below[at];
      c = at + 1;
    }
  }
  overlay(row, below, c, width);
  upper.resize(width);
  // Merged cells show ink where either row did, so the ink spans both rows' unless the merge
  // cut the row shorter than that.
  const Ink before = upperRow.ink;
  if (before.first == kNone) {
    upperRow.ink = lowerInk;
  } else if (lowerInk.first != kNone) {
    upperRow.ink = {std::min(before.first, lowerInk.first), std::max(before.last, lowerInk.last)};
  }
  if (upperRow.ink.first != kNone && upperRow.ink.last >= width) {
    upperRow.ink = inkOf(upper);
  }
}

}  // namespace quillon::fonts
