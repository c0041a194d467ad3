#include "core/generate/effects.h"

#include <algorithm>

#include "core/common/art_text.h"
#include "core/generate/effect_stages.h"

namespace quillon::generate {

namespace {

// Room for the decorated art, so that it is written without moving to a larger buffer part way
// (which for a moment holds it twice over): what reaches `from`, grown by what each later stage
// may add. Room never written is never touched, so erring high costs little.
std::size_t roomFor(LineMeasure known, EffectStage from, const EffectSettings& effects) {
  const auto later = [from](EffectStage stage, bool on) { return on && from <= stage; };
  std::size_t bytes = known.bytes;
  std::size_t lines = known.lines;
  std::size_t longest = known.longest;
  if (later(EffectStage::characters, isOn(effects.leetSpeak))) {
    bytes *= 2;
    longest *= 4;  // level 3 writes "m" in four characters
  }
  if (later(EffectStage::characters, isOn(effects.petscii))) {
    bytes *= 3;  // the symbols that make up most figures take three bytes each
  }
  if (later(EffectStage::outline, isOn(effects.outline))) {
    bytes += lines * longest;
  }
  if (later(EffectStage::stretch, isOn(effects.verticalStretch))) {
    bytes = 2 * bytes + 1;
    lines *= 2;
  }
  if (later(EffectStage::glitch, isOn(effects.glitch))) {
    // A few cells a line become three-byte blocks; a shift adds up to five spaces.
    bytes += bytes / 2 + 5 * lines;
    longest += 5;
  }
  if (later(EffectStage::scanlines, isOn(effects.scanlines))) {
    bytes += lines * (3 * longest + 1);
    lines *= 2;
  }
  if (later(EffectStage::reflection, isOn(effects.reflection))) {
    const auto depth = static_cast<std::size_t>(std::max(reflectionDepthOf(effects), 0));
    bytes += (std::min(depth, lines) + 1) * (3 * longest + 1);
  }
  if (isOn(effects.scrollText)) {
    const auto columns =
        static_cast<std::size_t>(std::clamp(scrollWidthOf(effects), 0, MostScrollWidth));
    bytes += 4 * (3 * columns + 1);
  }
  return bytes;
}

}  // namespace

// applyEffects returns early when this is false, so a new effect must be added here as well or it
// will not run alone.
bool changesCharacters(const EffectSettings& effects) {
  return isOn(effects.leetSpeak) || isOn(effects.petscii) || isOn(effects.outline) ||
         isOn(effects.verticalStretch) || isOn(effects.glitch) || isOn(effects.scanlines) ||
         isOn(effects.reflection) || isOn(effects.scrollText);
}

std::string applyEffects(std::string_view art, const EffectSettings& effects) {
  if (art.empty() || !changesCharacters(effects)) {
    return std::string(art);
  }
  // The outline, the glitch and the scanlines need a fact of their whole input before their
  // first line: each is learnt by a pass of the stages before it, and the art is decorated in a
  // last pass into the output text.
  const ArtLines source(art);
  StageFacts facts;
  LineMeasure known{.longest = source.longest(), .lines = source.count(), .bytes = art.size()};
  EffectStage knownAt = EffectStage::characters;
  const auto learn = [&](EffectStage stage) {
    known = measureBefore(source, effects, facts, stage);
    knownAt = stage;
  };
  if (isOn(effects.outline)) {
    learn(EffectStage::outline);
    facts.outlineWidth = known.longest;
  }
  if (isOn(effects.glitch)) {
    learn(EffectStage::glitch);
    facts.glitchSeed = known.seed;
  }
  if (isOn(effects.scanlines)) {
    learn(EffectStage::scanlines);
    facts.scanlineWidth = known.longest;
  }
  ArtWriter out(roomFor(known, knownAt, effects));
  runEffectStages(source, effects, facts, EffectStage::end, out);
  return out.text();
}

std::int32_t glitchSeed(std::string_view art) {
  return measureBefore(ArtLines(art), {}, {}, EffectStage::glitch).seed;
}

}  // namespace quillon::generate
