// The fields of GenerationOptions and EffectSettings described once: name, kind, default, range,
// labels and the command line's name. The faces read these rows instead of typing the fields
// again (the WebAssembly conversions, the FX tab, the command line's -e ranges), and
// `forEachField` hands each row with its member, so that a row without a member, or a member
// without a row, does not compile.
//
//   forEachField(effects, [](const OptionField& field, auto& member) { ... });
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/common/member_count.h"
#include "core/generate/options.h"

namespace quillon::generate {

enum class FieldKind { Text, Number, Flag, Record };

struct OptionField {
  std::string_view name;  // as the interface and the stored options spell it
  FieldKind kind;
  int least = 0;  // a number's range and the value of an absent key
  int most = 0;
  int fallback = 0;
  std::string_view label;        // the FX tab's text ("Reflection", "Depth")
  std::string_view description;  // an effect's line under its label; a parameter's spoken name
  std::string_view cliName;      // the command line's -e name, "" where there is none
  std::string_view switchedBy;   // the effect a parameter belongs to, "" for an effect itself
};

// In the record's order.
inline constexpr std::array<OptionField, 14> EffectFields{{
    {"rainbow", FieldKind::Flag, 0, 0, 0, "Rainbow Gradient", "Color cycling across characters",
     "rainbow", ""},
    {"rainbowStyle", FieldKind::Text, 0, 0, 0, "Style", "Rainbow style", "rainbow", "rainbow"},
    {"reflection", FieldKind::Flag, 0, 0, 0, "Reflection", "Water mirror effect below text",
     "reflection", ""},
    {"reflectionDepth", FieldKind::Number, 1, 6, 3, "Depth", "Reflection depth", "reflection",
     "reflection"},
    {"scanlines", FieldKind::Flag, 0, 0, 0, "Scanlines", "CRT monitor scanline overlay",
     "scanlines", ""},
    {"verticalStretch", FieldKind::Flag, 0, 0, 0, "Vertical Stretch",
     "C64-style double-height lines", "stretch", ""},
    {"glitch", FieldKind::Flag, 0, 0, 0, "Glitch", "Data corruption / displacement", "glitch", ""},
    {"glitchIntensity", FieldKind::Number, 1, 5, 2, "Intensity", "Glitch intensity", "glitch",
     "glitch"},
    {"outline", FieldKind::Flag, 0, 0, 0, "Outline", "Hollow character outlines", "outline", ""},
    {"petscii", FieldKind::Flag, 0, 0, 0, "PETSCII Mode", "C64 PETSCII character conversion",
     "petscii", ""},
    {"leetSpeak", FieldKind::Flag, 0, 0, 0, "1337 Speak", "L33T text transformation", "leet", ""},
    {"leetLevel", FieldKind::Number, 1, 3, 1, "Level", "Leet speak level", "leet", "leetSpeak"},
    {"scrollText", FieldKind::Flag, 0, 0, 0, "Scroll Text", "Demo scroller strip decoration",
     "scroll", ""},
    {"scrollWidth", FieldKind::Number, 1, 1000, 80, "Width", "The scroll width", "scroll",
     "scrollText"},
}};

// In the record's order; `effects` is the record above.
inline constexpr std::array<OptionField, 12> GenerationFields{{
    {"font", FieldKind::Text},
    {"horizontalLayout", FieldKind::Text},
    {"verticalLayout", FieldKind::Text},
    // Any width: 0 or less does not wrap.
    {"width", FieldKind::Number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
     80},
    {"border", FieldKind::Text},
    {"borderTitle", FieldKind::Text},
    {"customBorderChars", FieldKind::Text},
    {"shadow", FieldKind::Flag},
    {"shadowStyle", FieldKind::Text},
    {"shadowDirection", FieldKind::Text},
    {"padding", FieldKind::Number, 0, MostPadding, 0},
    {"effects", FieldKind::Record},
}};

// The row of `name`, or nullptr.
template <std::size_t N>
constexpr const OptionField* findField(const std::array<OptionField, N>& fields,
                                       std::string_view name) {
  for (const OptionField& field : fields) {
    if (field.name == name) {
      return &field;
    }
  }
  return nullptr;
}

namespace detail {

inline constexpr auto EffectMembers = std::make_tuple(&EffectSettings::rainbow,
                                                      &EffectSettings::rainbowStyle,
                                                      &EffectSettings::reflection,
                                                      &EffectSettings::reflectionDepth,
                                                      &EffectSettings::scanlines,
                                                      &EffectSettings::verticalStretch,
                                                      &EffectSettings::glitch,
                                                      &EffectSettings::glitchIntensity,
                                                      &EffectSettings::outline,
                                                      &EffectSettings::petscii,
                                                      &EffectSettings::leetSpeak,
                                                      &EffectSettings::leetLevel,
                                                      &EffectSettings::scrollText,
                                                      &EffectSettings::scrollWidth);

inline constexpr auto GenerationMembers = std::make_tuple(&GenerationOptions::font,
                                                          &GenerationOptions::horizontalLayout,
                                                          &GenerationOptions::verticalLayout,
                                                          &GenerationOptions::width,
                                                          &GenerationOptions::border,
                                                          &GenerationOptions::borderTitle,
                                                          &GenerationOptions::customBorderChars,
                                                          &GenerationOptions::shadow,
                                                          &GenerationOptions::shadowStyle,
                                                          &GenerationOptions::shadowDirection,
                                                          &GenerationOptions::padding,
                                                          &GenerationOptions::effects);

inline constexpr auto PartialMembers = std::make_tuple(&PartialGenerationOptions::font,
                                                       &PartialGenerationOptions::horizontalLayout,
                                                       &PartialGenerationOptions::verticalLayout,
                                                       &PartialGenerationOptions::width,
                                                       &PartialGenerationOptions::border,
                                                       &PartialGenerationOptions::borderTitle,
                                                       &PartialGenerationOptions::customBorderChars,
                                                       &PartialGenerationOptions::shadow,
                                                       &PartialGenerationOptions::shadowStyle,
                                                       &PartialGenerationOptions::shadowDirection,
                                                       &PartialGenerationOptions::padding,
                                                       &PartialGenerationOptions::effects);

template <typename Record, typename Members, std::size_t N>
constexpr bool describesEveryMember(const std::array<OptionField, N>& /*fields*/) {
  return std::tuple_size_v<Members> == N && quillon::detail::memberCount<Record>() == N;
}

template <typename Record, typename Members, std::size_t N, typename Visitor>
void visitFields(Record& record,
                 const Members& members,
                 const std::array<OptionField, N>& fields,
                 Visitor&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visit(fields[I], record.*std::get<I>(members)), ...);
  }
  (std::make_index_sequence<N>{});
}

}  // namespace detail

// A field added to a record needs its row, and a row its member.
static_assert(
    detail::describesEveryMember<EffectSettings, decltype(detail::EffectMembers)>(EffectFields));
static_assert(detail::describesEveryMember<GenerationOptions, decltype(detail::GenerationMembers)>(
    GenerationFields));
static_assert(detail::describesEveryMember<PartialGenerationOptions,
                                           decltype(detail::PartialMembers)>(GenerationFields));

// `visit(row, member)` for each field in order; the record may be const.
template <typename Record, typename Visitor>
void forEachField(Record& record, Visitor&& visit) {
  using Plain = std::remove_const_t<Record>;
  if constexpr (std::is_same_v<Plain, EffectSettings>) {
    detail::visitFields(record, detail::EffectMembers, EffectFields, visit);
  } else if constexpr (std::is_same_v<Plain, GenerationOptions>) {
    detail::visitFields(record, detail::GenerationMembers, GenerationFields, visit);
  } else {
    static_assert(std::is_same_v<Plain, PartialGenerationOptions>, "a record with fields");
    detail::visitFields(record, detail::PartialMembers, GenerationFields, visit);
  }
}

}  // namespace quillon::generate
