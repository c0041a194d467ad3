#include "core/generate/effect_stages.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "core/common/utf8.h"
#include "core/generate/effects.h"
#include "core/generate/seeded_random.h"

namespace quillon::generate {

namespace {

constexpr char32_t kScanline = U'─';
constexpr char32_t kWaterLine = U'▔';
constexpr char32_t kNearReflection = U'░';
constexpr char32_t kFarReflection = U'·';
constexpr char32_t kScrollDot = U'·';
constexpr std::u32string_view kScrollLeft = U"◄◄◄";
constexpr std::u32string_view kScrollRight = U"►►►";

// Beyond the slider's range a glitch would shift lines by thousands of columns.
constexpr int kMaxGlitchIntensity = 5;

// Past this distance from the water line a reflected line fades to blanks, so only its length
// is kept.
constexpr std::size_t kVisibleReflections = 4;

bool isSpace(char32_t c) {
  return c == U' ';
}

std::u32string_view leetFor(char32_t c, int level) {
  const char32_t lower = (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
  for (const LeetEntry& entry : LeetMap) {
    if (entry.letter == lower) {
      return entry.byLevel[level - 1];
    }
  }
  return {};
}

int leetLevelIn(int level) {
  return level == 2 || level == 3 ? level : 1;
}

char32_t petsciiFor(char32_t c) {
  for (const CharSubstitution& s : PetsciiMap) {
    if (s.from == c) {
      return s.to;
    }
  }
  return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
}

void replaceNonSpaces(std::u32string& line, char32_t replacement) {
  for (char32_t& c : line) {
    if (!isSpace(c)) {
      c = replacement;
    }
  }
}

// Leet speak, then PETSCII.
class CharacterStage : public LineSink {
 public:
  CharacterStage(LineSink& next, const EffectSettings& effects)
      : next_(next),
        leet_(isOn(effects.leetSpeak)),
        level_(leetLevelIn(leetLevelOf(effects))),
        petscii_(isOn(effects.petscii)) {}

  void take(std::u32string& line) override {
    if (leet_) {
      spoken_.clear();
      for (const char32_t c : line) {
        const std::u32string_view replacement = leetFor(c, level_);
        if (replacement.empty()) {
          spoken_.push_back(c);
        } else {
          spoken_ += replacement;
        }
      }
      line.swap(spoken_);
    }
    if (petscii_) {
      std::transform(line.begin(), line.end(), line.begin(), petsciiFor);
    }
    next_.take(line);
  }
  void finish() override { next_.finish(); }

 private:
  LineSink& next_;
  bool leet_;
  int level_;
  bool petscii_;
  std::u32string spoken_;
};

// Keeps only the characters on the edge of a shape: those next to a space or to the block's edge.
// Every line is padded to the longest first, so a line is finished once the one below it comes.
class OutlineStage : public LineSink {
 public:
  OutlineStage(LineSink& next, std::size_t width) : next_(next), width_(width) {}

  void take(std::u32string& line) override {
    line.resize(std::max(line.size(), width_), U' ');
    if (seen_ > 0) {
      emit(&line);
    }
    above_.swap(here_);
    here_.swap(line);
    ++seen_;
  }
  void finish() override {
    if (seen_ > 0) {
      emit(nullptr);
    }
    next_.finish();
  }

 private:
  // `here_` outlined against the line above it (none at the block's first line) and `below`
  // (none at its last).
  void emit(const std::u32string* below) {
    const std::u32string* above = seen_ > 1 ? &above_ : nullptr;
    row_ = here_;
    const std::size_t width = here_.size();
    for (std::size_t c = 1; c + 1 < width && above != nullptr && below != nullptr; ++c) {
      if (!isSpace(here_[c]) && !isSpace((*above)[c]) && !isSpace((*below)[c]) &&
          !isSpace(here_[c - 1]) && !isSpace(here_[c + 1])) {
        row_[c] = U' ';
      }
    }
    next_.take(row_);
  }

  LineSink& next_;
  std::size_t width_;
  std::size_t seen_ = 0;
  std::u32string above_;
  std::u32string here_;
  std::u32string row_;
};

class StretchStage : public LineSink {
 public:
  explicit StretchStage(LineSink& next) : next_(next) {}

  void take(std::u32string& line) override {
    copy_ = line;
    next_.take(copy_);
    next_.take(line);
  }
  void finish() override { next_.finish(); }

 private:
  LineSink& next_;
  std::u32string copy_;
};

class GlitchStage : public LineSink {
 public:
  GlitchStage(LineSink& next, std::int32_t seed, int intensity)
      : next_(next), random_(seed), t_(std::min(intensity, kMaxGlitchIntensity)), p_(0.03 * t_) {}

  // The draws happen in this exact order; changing it changes every glitched art.
  void take(std::u32string& line) override {
    if (random_.next() < 2 * p_) {
      const int shift = static_cast<int>(std::floor(random_.next() * t_ * 2)) - t_;
      if (shift > 0) {
        line.insert(0, static_cast<std::size_t>(shift), U' ');
      } else if (shift < 0) {
        line.erase(0, std::min(line.size(), static_cast<std::size_t>(-shift)));
      }
    }
    for (char32_t& c : line) {
      if (!isSpace(c) && random_.next() < p_) {
        c = GlitchChars[index(GlitchChars.size())];
      }
    }
    if (random_.next() < p_) {
      const std::size_t start = index(line.size());
      const auto run = static_cast<std::size_t>(std::floor(random_.next() * t_ * 3)) + 1;
      const char32_t block = GlitchChars[index(GlitchChars.size())];
      const std::size_t end = std::min(line.size(), start + run);
      for (std::size_t i = start; i < end; ++i) {
        line[i] = block;
      }
    }
    next_.take(line);
  }
  void finish() override { next_.finish(); }

 private:
  // floor(draw × n), kept below n for the draw of exactly 1.
  std::size_t index(std::size_t n) {
    const auto i = static_cast<std::size_t>(std::floor(random_.next() * static_cast<double>(n)));
    return n == 0 ? 0 : std::min(i, n - 1);
  }

  LineSink& next_;
  SeededRandom random_;
  int t_;
  double p_;
};

// Between two lines, a line with the first one's characters drawn as scanlines, as wide as the
// longest line: a line's scanline is handed on when the next line comes.
class ScanlineStage : public LineSink {
 public:
  ScanlineStage(LineSink& next, std::size_t width) : next_(next), width_(width) {}

  void take(std::u32string& line) override {
    if (pending_) {
      next_.take(scan_);
    }
    scan_ = line;
    replaceNonSpaces(scan_, kScanline);
    scan_.resize(width_, U' ');
    pending_ = true;
    next_.take(line);
  }
  void finish() override { next_.finish(); }

 private:
  LineSink& next_;
  std::size_t width_;
  bool pending_ = false;
  std::u32string scan_;
};

// Below the art, a water line as wide as its longest line and its last `depth` lines mirrored,
// fading with the distance. The mirror reads the art from the bottom up, so the lines it may
// show are kept as they pass: the nearest few whole, the rest (blank once mirrored) as lengths.
class ReflectionStage : public LineSink {
 public:
  ReflectionStage(LineSink& next, int depth)
      : next_(next), depth_(static_cast<std::size_t>(std::max(depth, 0))) {}

  void take(std::u32string& line) override {
    width_ = std::max(width_, line.size());
    if (depth_ > 0) {
      lengths_.push_back(line.size());
      if (lengths_.size() > depth_) {
        lengths_.pop_front();
      }
      if (nearest_.size() == std::min(depth_, kVisibleReflections)) {
        nearest_.pop_front();
      }
      nearest_.push_back(line);
    }
    next_.take(line);
  }
  void finish() override {
    std::u32string line(width_, kWaterLine);
    next_.take(line);
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
      if (i < nearest_.size()) {
        line = nearest_[nearest_.size() - 1 - i];
        replaceNonSpaces(line, i < 2 ? kNearReflection : kFarReflection);
      } else {
        line.assign(lengths_[lengths_.size() - 1 - i], U' ');
      }
      next_.take(line);
    }
    next_.finish();
  }

 private:
  LineSink& next_;
  std::size_t depth_;
  std::size_t width_ = 0;
  std::deque<std::size_t> lengths_;
  std::deque<std::u32string> nearest_;
};

// A bar and a dotted line above the art and below it.
class ScrollStage : public LineSink {
 public:
  ScrollStage(LineSink& next, int width)
      : next_(next),
        columns_(static_cast<std::size_t>(std::clamp(width, 0, MostScrollWidth))),
        bar_(kScrollLeft),
        dotted_(columns_, kScrollDot) {
    bar_.push_back(U' ');
    bar_.append(columns_ > 8 ? columns_ - 8 : 0, kScanline);
    bar_.push_back(U' ');
    bar_ += kScrollRight;
  }

  void take(std::u32string& line) override {
    if (!started_) {
      frame(bar_, dotted_);
    }
    next_.take(line);
  }
  void finish() override {
    if (!started_) {
      frame(bar_, dotted_);
    }
    frame(dotted_, bar_);
    next_.finish();
  }

 private:
  void frame(const std::u32string& first, const std::u32string& second) {
    started_ = true;
    line_ = first;
    next_.take(line_);
    line_ = second;
    next_.take(line_);
  }

  LineSink& next_;
  std::size_t columns_;
  std::u32string bar_;
  std::u32string dotted_;
  std::u32string line_;
  bool started_ = false;
};

template <typename Stage, typename... Settings>
LineSink* prepend(std::vector<std::unique_ptr<LineSink>>& stages,
                  LineSink* next,
                  Settings&&... settings) {
  stages.push_back(std::make_unique<Stage>(*next, std::forward<Settings>(settings)...));
  return stages.back().get();
}

}  // namespace

void LineMeter::take(std::u32string& line) {
  const bool first = measure_.lines == 0;
  ++measure_.lines;
  measure_.longest = std::max(measure_.longest, line.size());
  measure_.bytes += first ? 0 : 1;
  for (const char32_t c : line) {
    measure_.bytes += utf8Length(c);
  }
  if (seeded_) {
    if (!first) {
      hash_ = 31U * hash_ + static_cast<std::uint32_t>(U'\n');
    }
    for (const char32_t c : line) {
      hash_ = 31U * hash_ + static_cast<std::uint32_t>(c);
    }
  }
}

LineMeasure LineMeter::measure() const {
  LineMeasure out = measure_;
  // Unsigned arithmetic wraps modulo 2^32; the conversion back is two's complement.
  out.seed = static_cast<std::int32_t>(hash_);
  return out;
}

void ArtWriter::take(std::u32string& line) {
  if (!first_) {
    out_.push_back('\n');
  }
  first_ = false;
  appendLine(out_, line);
}

void runEffectStages(const ArtLines& art,
                     const EffectSettings& effects,
                     const StageFacts& facts,
                     EffectStage upTo,
                     LineSink& sink) {
  const auto wanted = [upTo](EffectStage stage, bool on) { return on && stage < upTo; };
  // Built from the sink backwards, each stage handing on to the one built before it.
  std::vector<std::unique_ptr<LineSink>> stages;
  LineSink* head = &sink;
  if (wanted(EffectStage::scroll, isOn(effects.scrollText))) {
    head = prepend<ScrollStage>(stages, head, scrollWidthOf(effects));
  }
  if (wanted(EffectStage::reflection, isOn(effects.reflection))) {
    head = prepend<ReflectionStage>(stages, head, reflectionDepthOf(effects));
  }
  if (wanted(EffectStage::scanlines, isOn(effects.scanlines))) {
    head = prepend<ScanlineStage>(stages, head, facts.scanlineWidth);
  }
  if (wanted(EffectStage::glitch, isOn(effects.glitch))) {
    head = prepend<GlitchStage>(stages, head, facts.glitchSeed, glitchIntensityOf(effects));
  }
  if (wanted(EffectStage::stretch, isOn(effects.verticalStretch))) {
    head = prepend<StretchStage>(stages, head);
  }
  if (wanted(EffectStage::outline, isOn(effects.outline))) {
    head = prepend<OutlineStage>(stages, head, facts.outlineWidth);
  }
  if (wanted(EffectStage::characters, isOn(effects.leetSpeak) || isOn(effects.petscii))) {
    head = prepend<CharacterStage>(stages, head, effects);
  }
  std::u32string line;
  art.each([&](const std::u32string& read) {
    line = read;
    head->take(line);
  });
  head->finish();
}

LineMeasure measureBefore(const ArtLines& art,
                          const EffectSettings& effects,
                          const StageFacts& facts,
                          EffectStage stage) {
  LineMeter meter(stage == EffectStage::glitch);
  runEffectStages(art, effects, facts, stage, meter);
  return meter.measure();
}

}  // namespace quillon::generate
