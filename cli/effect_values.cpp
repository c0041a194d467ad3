// -e NAME[=VALUE]: the effects by their command-line names, each parameter's range the core's
// row of that field, so that a range changed in the core is the range the flag takes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/option_values.h"
#include "core/generate/option_fields.h"
#include "core/generate/rainbow.h"

namespace quillon::cli {

namespace {

// The -e names in the table's order: the rows of the effects, not of their parameters.
constexpr auto kEffects = [] {
  constexpr auto count = static_cast<std::size_t>(std::ranges::count_if(
      generate::EffectFields, [](const auto& f) { return f.switchedBy.empty(); }));
  std::array<std::string_view, count> names{};
  std::size_t at = 0;
  for (const generate::OptionField& field : generate::EffectFields) {
    if (field.switchedBy.empty()) {
      names[at++] = field.cliName;
    }
  }
  return names;
}();

using generate::EffectSettings;

// The effects that take a whole number in a range ("glitch=4"): the number is optional.
struct NumberEffect {
  std::string_view name;
  int low;
  int high;
  std::string_view what;
  std::optional<int> EffectSettings::*value;
  std::optional<bool> EffectSettings::*on;
};

// A parameter's row of the core's table: its range is the core's.
constexpr const generate::OptionField& effectField(std::string_view name) {
  return *generate::findField(generate::EffectFields, name);
}

constexpr NumberEffect kNumberEffects[] = {
    {"reflection", effectField("reflectionDepth").least, effectField("reflectionDepth").most,
     "The reflection depth", &EffectSettings::reflectionDepth, &EffectSettings::reflection},
    {"glitch", effectField("glitchIntensity").least, effectField("glitchIntensity").most,
     "The glitch intensity", &EffectSettings::glitchIntensity, &EffectSettings::glitch},
    {"leet", effectField("leetLevel").least, effectField("leetLevel").most, "The leet level",
     &EffectSettings::leetLevel, &EffectSettings::leetSpeak},
    {"scroll", effectField("scrollWidth").least, effectField("scrollWidth").most,
     "The scroll width", &EffectSettings::scrollWidth, &EffectSettings::scrollText},
};

// The effects that take no value.
struct PlainEffect {
  std::string_view name;
  std::optional<bool> EffectSettings::*on;
};

constexpr PlainEffect kPlainEffects[] = {
    {"scanlines", &EffectSettings::scanlines},
    {"stretch", &EffectSettings::verticalStretch},
    {"outline", &EffectSettings::outline},
    {"petscii", &EffectSettings::petscii},
};

// "glitch=4" as its name and value; "outline" has no value.
struct EffectRequest {
  std::string_view name;
  std::optional<std::string_view> value;
};

EffectRequest splitEffect(std::string_view request) {
  const std::size_t eq = request.find('=');
  if (eq == std::string_view::npos) {
    return {request, std::nullopt};
  }
  return {request.substr(0, eq), request.substr(eq + 1)};
}

Result<void> applyRainbow(EffectSettings& e, std::optional<std::string_view> style) {
  e.rainbow = true;
  if (style) {
    if (!contains(generate::RainbowStyles, *style)) {
      return Error{"Invalid rainbow style '" + std::string(*style) + "'. Use one of " +
                   quotedList(generate::RainbowStyles) + "."};
    }
    e.rainbowStyle = std::string(*style);
  }
  return {};
}

Result<void> applyNumberEffect(EffectSettings& e,
                               const NumberEffect& effect,
                               std::string_view flag,
                               std::optional<std::string_view> value) {
  e.*effect.on = true;
  if (!value) {
    return {};
  }
  const std::optional<int> n = parseWhole(*value);
  if (!n || *n < effect.low || *n > effect.high) {
    return Error{"Invalid value for " + std::string(flag) + " " + std::string(effect.name) + ": '" +
                 std::string(*value) + "'. " + std::string(effect.what) +
                 " is a whole number from " + std::to_string(effect.low) + " to " +
                 std::to_string(effect.high) + "."};
  }
  e.*effect.value = *n;
  return {};
}

}  // namespace

Result<void> applyEffect(CliOptions& o, std::string_view flag, std::string_view request) {
  const EffectRequest r = splitEffect(request);
  EffectSettings& e = o.generation.effects;
  if (r.name == "rainbow") {
    return applyRainbow(e, r.value);
  }
  for (const NumberEffect& effect : kNumberEffects) {
    if (effect.name == r.name) {
      return applyNumberEffect(e, effect, flag, r.value);
    }
  }
  for (const PlainEffect& effect : kPlainEffects) {
    if (effect.name == r.name) {
      if (r.value) {
        return Error{"The effect " + std::string(r.name) + " takes no value."};
      }
      e.*effect.on = true;
      return {};
    }
  }
  return Error{"Unknown effect '" + std::string(r.name) + "'. Use one of " + quotedList(kEffects) +
               "."};
}

}  // namespace quillon::cli
