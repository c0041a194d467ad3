#include "core/generate/effects.h"

#include <algorithm>
#include <cmath>

#include "core/common/art_text.h"
#include "core/common/utf8.h"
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

// Beyond the slider's range a glitch would shift lines by thousands of columns; beyond any screen
// a scroller bar would only exhaust memory.
constexpr int kMaxGlitchIntensity = 5;
constexpr int kMaxScrollWidth = 1000;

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

void leetLine(std::u32string& line, int level) {
  std::u32string out;
  out.reserve(line.size());
  for (char32_t c : line) {
    const std::u32string_view replacement = leetFor(c, level);
    if (replacement.empty()) {
      out.push_back(c);
    } else {
      out += replacement;
    }
  }
  line = std::move(out);
}

void leetSpeak(Lines& lines, int level) {
  for (auto& line : lines) {
    leetLine(line, leetLevelIn(level));
  }
}

char32_t petsciiFor(char32_t c) {
  for (const CharSubstitution& s : PetsciiMap) {
    if (s.from == c) {
      return s.to;
    }
  }
  return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
}

void petsciiLine(std::u32string& line) {
  std::transform(line.begin(), line.end(), line.begin(), petsciiFor);
}

void petscii(Lines& lines) {
  for (auto& line : lines) {
    petsciiLine(line);
  }
}

// Keeps only the characters on the edge of a shape: those next to a space or to the block's edge.
// `above` and `below` are null at the block's first and last line; all three are as long.
std::u32string outlineRow(const std::u32string* above,
                          const std::u32string& here,
                          const std::u32string* below) {
  std::u32string out = here;
  const std::size_t width = here.size();
  for (std::size_t c = 0; c < width; ++c) {
    if (isSpace(here[c]) || above == nullptr || below == nullptr || c == 0 || c + 1 == width) {
      continue;
    }
    if (isSpace((*above)[c]) || isSpace((*below)[c]) || isSpace(here[c - 1]) ||
        isSpace(here[c + 1])) {
      continue;
    }
    out[c] = U' ';
  }
  return out;
}

void outline(Lines& lines) {
  padLines(lines, longestLine(lines));
  Lines out;
  out.reserve(lines.size());
  for (std::size_t r = 0; r < lines.size(); ++r) {
    out.push_back(outlineRow(r == 0 ? nullptr : &lines[r - 1], lines[r],
                             r + 1 == lines.size() ? nullptr : &lines[r + 1]));
  }
  lines = std::move(out);
}

void verticalStretch(Lines& lines) {
  Lines doubled;
  doubled.reserve(lines.size() * 2);
  for (auto& line : lines) {
    doubled.push_back(line);
    doubled.push_back(std::move(line));
  }
  lines = std::move(doubled);
}

std::int32_t seedOf(std::u32string_view text) {
  // Unsigned arithmetic wraps modulo 2^32; the conversion back is two's complement.
  std::uint32_t h = 0;
  for (char32_t c : text) {
    h = 31U * h + static_cast<std::uint32_t>(c);
  }
  return static_cast<std::int32_t>(h);
}

class GlitchDraws {
 public:
  explicit GlitchDraws(std::int32_t seed) : random_(seed) {}

  double draw() { return random_.next(); }

  // floor(draw × n), kept below n for the draw of exactly 1.
  std::size_t index(std::size_t n) {
    const auto i = static_cast<std::size_t>(std::floor(random_.next() * static_cast<double>(n)));
    return n == 0 ? 0 : std::min(i, n - 1);
  }

 private:
  SeededRandom random_;
};

void glitch(Lines& lines, int intensity) {
  GlitchDraws random(seedOf(joinLines(lines)));
  const int t = std::min(intensity, kMaxGlitchIntensity);
  const double p = 0.03 * t;
  for (auto& line : lines) {
    // The draws happen in this exact order; changing it changes every glitched art.
    if (random.draw() < 2 * p) {
      const int shift = static_cast<int>(std::floor(random.draw() * t * 2)) - t;
      if (shift > 0) {
        line.insert(0, static_cast<std::size_t>(shift), U' ');
      } else if (shift < 0) {
        line.erase(0, std::min(line.size(), static_cast<std::size_t>(-shift)));
      }
    }
    for (char32_t& c : line) {
      if (!isSpace(c) && random.draw() < p) {
        c = GlitchChars[random.index(GlitchChars.size())];
      }
    }
    if (random.draw() < p) {
      const std::size_t start = random.index(line.size());
      const auto run = static_cast<std::size_t>(std::floor(random.draw() * t * 3)) + 1;
      const char32_t block = GlitchChars[random.index(GlitchChars.size())];
      const std::size_t end = std::min(line.size(), start + run);
      for (std::size_t i = start; i < end; ++i) {
        line[i] = block;
      }
    }
  }
}

std::u32string withNonSpaces(std::u32string line, char32_t replacement) {
  for (char32_t& c : line) {
    if (!isSpace(c)) {
      c = replacement;
    }
  }
  return line;
}

void scanlines(Lines& lines) {
  const std::size_t width = longestLine(lines);
  Lines out;
  out.reserve(lines.size() * 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    if (i + 1 < lines.size()) {
      std::u32string scan = withNonSpaces(lines[i], kScanline);
      scan.resize(width, U' ');
      out.push_back(std::move(scan));
    }
  }
  lines = std::move(out);
}

void reflection(Lines& lines, int depth) {
  const std::size_t width = longestLine(lines);
  const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(std::max(depth, 0)));
  Lines mirrored;
  mirrored.reserve(count + 1);
  mirrored.emplace_back(width, kWaterLine);
  for (std::size_t i = 0; i < count; ++i) {
    // The reflection fades with the distance from the water line.
    const char32_t fade = i < 2 ? kNearReflection : i < 4 ? kFarReflection : U' ';
    mirrored.push_back(withNonSpaces(lines[lines.size() - 1 - i], fade));
  }
  lines.insert(lines.end(), mirrored.begin(), mirrored.end());
}

void scrollText(Lines& lines, int width) {
  const auto columns = static_cast<std::size_t>(std::clamp(width, 0, kMaxScrollWidth));
  std::u32string bar(kScrollLeft);
  bar.push_back(U' ');
  bar.append(columns > 8 ? columns - 8 : 0, kScanline);
  bar.push_back(U' ');
  bar += kScrollRight;
  const std::u32string dotted(columns, kScrollDot);
  Lines out;
  out.reserve(lines.size() + 4);
  out.push_back(bar);
  out.push_back(dotted);
  std::move(lines.begin(), lines.end(), std::back_inserter(out));
  out.push_back(dotted);
  out.push_back(bar);
  lines = std::move(out);
}

// Leet speak, PETSCII and the outline need no more than a line and its neighbours, so a large art
// that only they change is worked on three lines at a time instead of as lines of code points.
bool onlyLineByLine(const EffectSettings& effects) {
  return !isOn(effects.verticalStretch) && !isOn(effects.glitch) && !isOn(effects.scanlines) &&
         !isOn(effects.reflection) && !isOn(effects.scrollText);
}

void changeLine(std::u32string& line, const EffectSettings& effects) {
  if (isOn(effects.leetSpeak)) {
    leetLine(line, leetLevelIn(leetLevelOf(effects)));
  }
  if (isOn(effects.petscii)) {
    petsciiLine(line);
  }
}

std::string lineByLine(std::string_view art, const EffectSettings& effects) {
  const ArtLines source(art);
  const bool outlined = isOn(effects.outline);
  std::size_t width = 0;
  if (outlined) {
    source.each([&](const std::u32string& line) {
      std::u32string changed = line;
      changeLine(changed, effects);
      width = std::max(width, changed.size());
    });
  }
  std::string out;
  out.reserve(art.size());
  // The line before the one being finished, and that one; the line just read completes it.
  std::u32string above;
  std::u32string here;
  std::size_t seen = 0;
  const auto finish = [&](const std::u32string* below) {
    if (seen > 1) {
      out += '\n';
    }
    appendLine(out, outlined ? outlineRow(seen > 1 ? &above : nullptr, here, below) : here);
  };
  source.each([&](const std::u32string& line) {
    std::u32string below = line;
    changeLine(below, effects);
    if (outlined) {
      below.resize(std::max(below.size(), width), U' ');
    }
    if (seen > 0) {
      finish(&below);
    }
    above = std::move(here);
    here = std::move(below);
    ++seen;
  });
  finish(nullptr);
  return out;
}

}  // namespace

bool changesCharacters(const EffectSettings& effects) {
  return isOn(effects.leetSpeak) || isOn(effects.petscii) || isOn(effects.outline) ||
         isOn(effects.verticalStretch) || isOn(effects.glitch) || isOn(effects.scanlines) ||
         isOn(effects.reflection) || isOn(effects.scrollText);
}

std::string applyEffects(std::string_view art, const EffectSettings& effects) {
  if (art.empty() || !changesCharacters(effects)) {
    return std::string(art);
  }
  if (onlyLineByLine(effects)) {
    return lineByLine(art, effects);
  }
  Lines lines = toLines(art);
  if (isOn(effects.leetSpeak)) {
    leetSpeak(lines, leetLevelOf(effects));
  }
  if (isOn(effects.petscii)) {
    petscii(lines);
  }
  if (isOn(effects.outline)) {
    outline(lines);
  }
  if (isOn(effects.verticalStretch)) {
    verticalStretch(lines);
  }
  if (isOn(effects.glitch)) {
    glitch(lines, glitchIntensityOf(effects));
  }
  if (isOn(effects.scanlines)) {
    scanlines(lines);
  }
  if (isOn(effects.reflection)) {
    reflection(lines, reflectionDepthOf(effects));
  }
  if (isOn(effects.scrollText)) {
    scrollText(lines, scrollWidthOf(effects));
  }
  return fromLines(lines);
}

std::int32_t glitchSeed(std::string_view art) {
  return seedOf(decodeUtf8(art));
}

}  // namespace quillon::generate
