/*
 * Turns stored values into the text and options a run starts with, falling back to the default for
 * what does not fit. restoredOptions begins with the defaults and calls restore once per key;
 * restore finds the value, passes it to a reader that checks it, and writes the field only if the
 * reader accepts it. A rejected value therefore leaves the default in place and does not affect
 * other keys.
 */
#include "core/generate/persisted_settings.h"

#include <algorithm>
#include <cmath>

#include "core/generate/border_styles.h"
#include "core/generate/shadows.h"

namespace quillon::generate {

namespace {

bool isBorderStyle(std::string_view id) {
  return std::any_of(BorderGroups.begin(), BorderGroups.end(), [id](const BorderGroup& group) {
    return std::any_of(group.styles.begin(), group.styles.end(),
                       [id](const BorderChoice& choice) { return choice.id == id; });
  });
}

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Each reader answers the value the options can hold, or nothing.
std::optional<std::string> storedName(const StoredValue& value, bool (*known)(std::string_view)) {
  // get_if gives null for another type, so the name check runs on strings alone.
  const auto* text = std::get_if<std::string>(&value);
  if (text && known(*text)) {
    return *text;
  }
  return std::nullopt;
}

std::optional<bool> storedFlag(const StoredValue& value) {
  const auto* flag = std::get_if<bool>(&value);
  return flag ? std::optional(*flag) : std::nullopt;
}

std::optional<int> storedWhole(const StoredValue& value, int min, int max) {
  const auto* number = std::get_if<double>(&value);
  // The range is checked before the cast, which would be undefined for a double beyond int. 80.5
  // fails because its floor is 80, and NaN fails these comparisons.
  if (number && *number >= min && *number <= max && std::floor(*number) == *number) {
    return static_cast<int>(*number);
  }
  return std::nullopt;
}

const StoredValue* keyOf(const StoredOptions& stored, std::string_view key) {
  // The map's std::less<> lets it search by string_view without building a string.
  auto found = stored.keys.find(key);
  return found == stored.keys.end() ? nullptr : &found->second;
}

template <typename T, typename Read>
void restore(T& field, const StoredOptions& stored, std::string_view key, Read read) {
  if (const StoredValue* value = keyOf(stored, key)) {
    if (auto held = read(*value)) {
      field = *held;
    }
  }
}

}  // namespace

std::string restoredText(std::optional<std::string_view> stored) {
  return stored && !stored->empty() ? std::string(*stored) : std::string(DefaultText);
}

GenerationOptions restoredOptions(std::optional<std::string_view> storedFont,
                                  const std::optional<StoredOptions>& storedOptions) {
  GenerationOptions out = DefaultGenerationOptions;
  // Must come before the stored font is applied: unreadable options give the plain defaults, while
  // absent ones still take the font.
  if (storedOptions && !storedOptions->readable) {
    return out;
  }
  if (storedFont && !storedFont->empty()) {
    out.font = std::string(*storedFont);
  }
  if (!storedOptions) {
    return out;
  }
  const StoredOptions& s = *storedOptions;
  restore(out.border, s, "border",
          [](const StoredValue& v) { return storedName(v, isBorderStyle); });
  restore(out.shadow, s, "shadow", storedFlag);
  restore(out.shadowStyle, s, "shadowStyle", [](const StoredValue& v) {
    return storedName(v, [](std::string_view name) { return isOneOf(ShadowStyles, name); });
  });
  restore(out.shadowDirection, s, "shadowDirection", [](const StoredValue& v) {
    return storedName(v, [](std::string_view name) { return isOneOf(ShadowDirections, name); });
  });
  restore(out.padding, s, "padding",
          [](const StoredValue& v) { return storedWhole(v, MinPaddingOption, MaxPaddingOption); });
  restore(out.width, s, "width",
          [](const StoredValue& v) { return storedWhole(v, MinWidthOption, MaxWidthOption); });
  return out;
}

}  // namespace quillon::generate
