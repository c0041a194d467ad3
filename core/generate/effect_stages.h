// The text effects as a chain of stages that hand an art's lines on one at a time, so that a large
// art is decorated from its text into the output text without ever being held as lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/common/art_text.h"
#include "core/generate/options.h"

namespace quillon::generate {

// Takes the lines of an art in order; `finish` follows the last one. A receiver may change or
// move from the line it is handed.
class LineSink {
 public:
  LineSink() = default;
  LineSink(const LineSink&) = delete;
  LineSink(LineSink&&) = delete;
  LineSink& operator=(const LineSink&) = delete;
  LineSink& operator=(LineSink&&) = delete;
  virtual ~LineSink() = default;

  virtual void take(std::u32string& line) = 0;
  virtual void finish() {}
};

// Beyond any screen a scroller bar would only exhaust memory.
inline constexpr int MostScrollWidth = 1000;

// The stages in the order the effects apply, each on the previous one's output.
enum class EffectStage { characters, outline, stretch, glitch, scanlines, reflection, scroll, end };

// What a stage must know of its whole input before it hands on its first line, learnt by a pass
// of the stages before it (`measureBefore`).
struct StageFacts {
  std::size_t outlineWidth = 0;
  std::int32_t glitchSeed = 0;
  std::size_t scanlineWidth = 0;
};

// Of a text's lines: the longest, how many, their UTF-8 bytes with the line feeds between them,
// and the glitch's seed of the text (when it was asked for).
struct LineMeasure {
  std::size_t longest = 0;
  std::size_t lines = 0;
  std::size_t bytes = 0;
  std::int32_t seed = 0;
};

class LineMeter : public LineSink {
 public:
  explicit LineMeter(bool seeded) : seeded_(seeded) {}

  void take(std::u32string& line) override;
  LineMeasure measure() const;

 private:
  bool seeded_;
  LineMeasure measure_;
  std::uint32_t hash_ = 0;
};

// Joins what it takes with line feeds into one UTF-8 text.
class ArtWriter : public LineSink {
 public:
  explicit ArtWriter(std::size_t bytes) { out_.reserve(bytes); }

  void take(std::u32string& line) override;
  std::string text() { return std::move(out_); }

 private:
  std::string out_;
  bool first_ = true;
};

// Runs every line of `art` through the stages that `effects` switches on, those before `upTo`
// only, into `sink`, then finishes them. The outline, glitch and scanlines take what they must
// know of their input from `facts`.
void runEffectStages(const ArtLines& art,
                     const EffectSettings& effects,
                     const StageFacts& facts,
                     EffectStage upTo,
                     LineSink& sink);

// What reaches `stage`: one pass of the stages before it, with the glitch's seed for the glitch.
LineMeasure measureBefore(const ArtLines& art,
                          const EffectSettings& effects,
                          const StageFacts& facts,
                          EffectStage stage);

}  // namespace quillon::generate
