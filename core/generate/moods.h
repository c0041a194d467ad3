// Ready-made looks: the moods, and the Auto Logo styles with their live previews. Both only fill in
// the options; the art comes from the ordinary generation.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/generate/options.h"

namespace quillon::generate {

struct MoodPreset {
  std::string_view id;
  std::string_view name;
  std::string_view icon;  // two characters, shown before the name
  std::string_view description;
  std::string_view font;
  std::string_view border;
  bool shadow = false;
  int padding = 0;
  EffectSettings effects;
};

// The eight moods, in display order.
extern const std::array<MoodPreset, 8> MoodPresets;

// The mood with this id, or nullptr.
const MoodPreset* findMood(std::string_view id);

struct AutoLogoStyle {
  std::string_view name;  // also the key of its preview
  std::string_view font;
  std::string_view border;
  bool shadow = false;
  EffectSettings effects;
};

// The five Auto Logo styles, in display order.
extern const std::array<AutoLogoStyle, 5> AutoLogoStyles;

// `font`, `border`, `shadow` and `padding` from the mood and its effects in place of the old ones
// (effects the mood does not list are gone); every other field stays.
GenerationOptions applyMood(const GenerationOptions& options, const MoodPreset& mood);

// Like a mood, but `padding` stays: `font`, `border`, `shadow` and the effects come from the style.
GenerationOptions applyAutoLogoStyle(const GenerationOptions& options, const AutoLogoStyle& style);

// The options together with the mood they came from, as the Simple panel holds them.
struct MoodState {
  GenerationOptions options;
  std::optional<std::string> activeMood;

  bool operator==(const MoodState&) const = default;
};

// The mood applied and marked active.
MoodState selectMood(const MoodState& state, const MoodPreset& mood);
// The style applied ("Use"); no mood is active afterwards.
MoodState useAutoLogoStyle(const MoodState& state, const AutoLogoStyle& style);
// A font picked by the user. While a mood is active the whole look goes back to the defaults with
// the new font and no effects, so the mood's other choices do not linger on a font they were not
// picked for; otherwise only the font changes. Either way no mood is active afterwards.
MoodState changeFont(const MoodState& state, std::string_view font);

// The text every Auto Logo preview renders: the first 12 characters of the trimmed text, or
// "Logo" for a blank text.
//   autoLogoSample("  Stronger Than All ") == "Stronger Tha"
std::string autoLogoSample(std::string_view text);

// What a preview asks the generation for: the style's font, border, shadow and effects at width
// 80; every other field keeps its default.
PartialGenerationOptions autoLogoPreviewOptions(const AutoLogoStyle& style);

// The preview shown for a style: the first 4 lines of its art, or "[" + name + "]" when the
// generation failed.
std::string autoLogoPreview(const Result<std::string>& art, const AutoLogoStyle& style);

}  // namespace quillon::generate
