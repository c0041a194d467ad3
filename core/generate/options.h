// The records of one generation request and the padding step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillon::generate {

// Effect keys are optional: an absent flag is off, an absent parameter takes its default.
struct EffectSettings {
  std::optional<bool> rainbow;
  std::optional<std::string> rainbowStyle;  // "horizontal" | "vertical" | "diagonal"
  std::optional<bool> reflection;
  std::optional<int> reflectionDepth;  // 1..6, default 3
  std::optional<bool> scanlines;
  std::optional<bool> verticalStretch;
  std::optional<bool> glitch;
  std::optional<int> glitchIntensity;  // 1..5, default 2
  std::optional<bool> outline;
  std::optional<bool> petscii;
  std::optional<bool> leetSpeak;
  std::optional<int> leetLevel;  // 1..3, default 1
  std::optional<bool> scrollText;
  std::optional<int> scrollWidth;  // default 80

  bool operator==(const EffectSettings&) const = default;
};

// Effective values of the keys, with the defaults of absent ones.
inline bool isOn(const std::optional<bool>& flag) {
  return flag.value_or(false);
}
inline int reflectionDepthOf(const EffectSettings& e) {
  return e.reflectionDepth.value_or(3);
}
inline int glitchIntensityOf(const EffectSettings& e) {
  return e.glitchIntensity.value_or(2);
}
inline int leetLevelOf(const EffectSettings& e) {
  return e.leetLevel.value_or(1);
}
inline int scrollWidthOf(const EffectSettings& e) {
  return e.scrollWidth.value_or(80);
}
inline std::string rainbowStyleOf(const EffectSettings& e) {
  return e.rainbowStyle.value_or("horizontal");
}

struct GenerationOptions {
  std::string font = "Stronger Than All";
  std::string horizontalLayout = "default";
  std::string verticalLayout = "default";
  int width = 80;
  std::string border = "none";
  std::optional<std::string> borderTitle;
  std::optional<std::string> customBorderChars;
  bool shadow = false;
  std::string shadowStyle = "drop";
  std::string shadowDirection = "right";
  int padding = 0;
  EffectSettings effects;

  bool operator==(const GenerationOptions&) const = default;
};

// A partial record: every field a caller sets replaces the default whole (`effects` included).
struct PartialGenerationOptions {
  std::optional<std::string> font;
  std::optional<std::string> horizontalLayout;
  std::optional<std::string> verticalLayout;
  std::optional<int> width;
  std::optional<std::string> border;
  std::optional<std::string> borderTitle;
  std::optional<std::string> customBorderChars;
  std::optional<bool> shadow;
  std::optional<std::string> shadowStyle;
  std::optional<std::string> shadowDirection;
  std::optional<int> padding;
  std::optional<EffectSettings> effects;
};

inline const GenerationOptions DefaultGenerationOptions{};

// The most padding a request may ask for (the command line's --padding range): n cells on four
// sides grow an art by about (2n)^2 cells, and padding 100000 asked for tens of gigabytes.
inline constexpr int MostPadding = 100;

// The widest line a caller may ask a frame, a fill pattern, a centred text or a rainbow to span.
inline constexpr int MostLineWidth = 100000;

// `partial` laid over `base` field by field.
GenerationOptions mergeOptions(const GenerationOptions& base,
                               const PartialGenerationOptions& partial);

// A blank margin of n cells on all four sides; lines are first padded to the longest.
//   padArt("ab\nabcd", 1) == "      \n ab   \n abcd \n      "
std::string padArt(std::string_view art, int n);

}  // namespace quillon::generate
