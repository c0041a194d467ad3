/*
 * Holds two tables of ready-made looks and copies a chosen row into generation options. applyMood
 * and applyAutoLogoStyle build the changed copy, and selectMood and useAutoLogoStyle wrap them to
 * set or clear the active mood. changeFont later reads that mark to choose between a reset and a
 * plain font change. For a preview, autoLogoPreviewOptions makes the request and autoLogoPreview
 * shortens the art that comes back. State passed in is left unchanged; the result is a new value.
 */
#include "core/generate/moods.h"

#include <algorithm>

#include "core/common/art_text.h"
#include "core/common/text.h"
#include "core/common/utf8.h"

namespace quillon::generate {

// Effect records name only the keys a look switches on; every other key stays absent on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

const std::array<MoodPreset, 8> MoodPresets = {{
    {"cyberpunk",
     "Cyberpunk",
     ">>",
     "Digital dystopia",
     "Cyberlarge",
     "circuit",
     false,
     1,
     {.glitch = true, .glitchIntensity = 2}},
    {"retro-c64",
     "Retro C64",
     "C>",
     "8-bit nostalgia",
     "Chunky",
     "oldskool",
     false,
     1,
     {.scanlines = true, .petscii = true}},
    {"gothic",
     "Gothic Dark",
     "}{",
     "Medieval darkness",
     "Fraktur",
     "ornamental",
     true,
     1,
     {.outline = true}},
    {"neon",
     "Neon Glow",
     "**",
     "Bright city lights",
     "Bright",
     "stars",
     false,
     1,
     {.rainbow = true, .rainbowStyle = "horizontal"}},
    {"industrial",
     "Industrial",
     "##",
     "Heavy metal grunge",
     "Rammstein",
     "block",
     true,
     0,
     {.glitch = true, .glitchIntensity = 1}},
    {"bbs",
     "Oldskool BBS",
     ">_",
     "Dial-up memories",
     "ANSI Shadow",
     "pipe",
     true,
     1,
     {.scrollText = true}},
    {"minimal", "Minimal Clean", "--", "Less is more", "Calvin S", "round", false, 1, {}},
    {"psychedelic",
     "Psychedelic",
     "~~",
     "Mind expansion",
     "Flower Power",
     "flame",
     false,
     1,
     {.rainbow = true, .rainbowStyle = "diagonal", .verticalStretch = true}},
}};

const std::array<AutoLogoStyle, 5> AutoLogoStyles = {{
    {"Heavy Block", "Colossal", "block", true, {}},
    {"3D Double", "3D-ASCII", "double", false, {}},
    {"Wild Rainbow", "Graffiti", "flame", false, {.rainbow = true, .rainbowStyle = "diagonal"}},
    {"Speed Scene", "Speed", "oldskool", false, {}},
    {"Gothic Ornate", "Fraktur", "ornamental", false, {.outline = true}},
}};

#pragma GCC diagnostic pop

namespace {

constexpr std::size_t kSampleLength = 12;
constexpr std::size_t kPreviewLines = 4;

}  // namespace

const MoodPreset* findMood(std::string_view id) {
  const auto* found = std::find_if(MoodPresets.begin(), MoodPresets.end(),
                                   [id](const MoodPreset& mood) { return mood.id == id; });
  // The pointer leads into the constant table, so it must not be freed and stays valid while the
  // program runs.
  return found == MoodPresets.end() ? nullptr : found;
}

GenerationOptions applyMood(const GenerationOptions& options, const MoodPreset& mood) {
  GenerationOptions out = options;
  out.font = mood.font;
  out.border = mood.border;
  out.shadow = mood.shadow;
  out.padding = mood.padding;
  // Replaces the whole record instead of merging it, so the rainbow of neon is gone once minimal,
  // whose record is empty, is applied.
  out.effects = mood.effects;
  return out;
}

GenerationOptions applyAutoLogoStyle(const GenerationOptions& options, const AutoLogoStyle& style) {
  GenerationOptions out = options;
  out.font = style.font;
  out.border = style.border;
  out.shadow = style.shadow;
  out.effects = style.effects;
  return out;
}

MoodState selectMood(const MoodState& state, const MoodPreset& mood) {
  return {applyMood(state.options, mood), std::string(mood.id)};
}

MoodState useAutoLogoStyle(const MoodState& state, const AutoLogoStyle& style) {
  return {applyAutoLogoStyle(state.options, style), std::nullopt};
}

MoodState changeFont(const MoodState& state, std::string_view font) {
  // The mark decides, not a comparison of the options: a width of 120 set before or after the mood
  // was chosen goes back to 80 here.
  GenerationOptions options = state.activeMood ? DefaultGenerationOptions : state.options;
  options.font = font;
  // Clearing the mark makes a second font change keep everything else.
  return {std::move(options), std::nullopt};
}

std::string autoLogoSample(std::string_view text) {
  return sampleText(text, kSampleLength, "Logo");
}

PartialGenerationOptions autoLogoPreviewOptions(const AutoLogoStyle& style) {
  PartialGenerationOptions options;
  options.font = std::string(style.font);
  options.border = std::string(style.border);
  options.shadow = style.shadow;
  // Set even when the style has no effects, so that merging still replaces the effects of the
  // base.
  options.effects = style.effects;
  options.width = 80;
  return options;
}

std::string autoLogoPreview(const Result<std::string>& art, const AutoLogoStyle& style) {
  if (!art.ok()) {
    return std::string("[").append(style.name).append("]");
  }
  Lines lines = toLines(*art);
  // The minimum keeps resize from growing short art: 6 lines become 4, but 2 stay 2 with no blank
  // lines added.
  lines.resize(std::min(lines.size(), kPreviewLines));
  return fromLines(lines);
}

}  // namespace quillon::generate
