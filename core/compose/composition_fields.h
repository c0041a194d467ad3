// The fields of Composition and Segment described once: name, kind, range or choices, and the
// panel's labels. The faces read these rows instead of typing the fields again (the JSON file's
// reader and writer, the stored composition's reader, the WebAssembly conversions, the panel's
// rows), and `forEachField` hands each row with its member, so that a row without a member, or a
// member without a row, does not compile. The defaults are the records' own.
//
//   forEachField(segment, [](const CompositionField& field, auto& member) { ... });
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/common/member_count.h"
#include "core/compose/composition.h"
#include "core/compose/panel_operations.h"
#include "core/compose/renderer.h"
#include "core/generate/options.h"

namespace quillon::compose {

// How a field's value is checked where it enters.
enum class CompositionFieldKind {
  Id,            // a segment's id: a file may give its own, a stored one is never trusted
  Text,          // any text
  Font,          // a font id; a stored composition keeps only the catalogue's
  Frame,         // a frame style id of the frame table; `choices` are what the panel offers
  Choice,        // one of `choices`
  Flag,          // true or false
  Number,        // a whole number from `least` to `most`
  OptionalText,  // any text, or absent
  Segments,      // the list of segments
};

// One value the panel offers, with the text it shows for it.
struct FieldChoice {
  std::string_view id;
  std::string_view label;
};

struct CompositionField {
  std::string_view name;  // as the records, the files and the interface spell it
  CompositionFieldKind kind;
  std::string_view label;        // the panel's text beside the control, "" where it shows none
  std::string_view description;  // the control's spoken name
  int least = 0;                 // a number's range in a file
  int most = 0;
  int mostInPanel = 0;  // the most the panel makes (its slider, its templates), and keeps
  std::span<const FieldChoice> choices{};
  std::string_view frameCharacters;  // a frame's field of custom characters
};

// {id, label} of each entry of a table, in its order.
template <typename Entry, std::size_t N>
constexpr std::array<FieldChoice, N> choicesOf(const std::array<Entry, N>& entries) {
  std::array<FieldChoice, N> choices{};
  for (std::size_t i = 0; i < N; ++i) {
    choices[i] = {entries[i].id, entries[i].label};
  }
  return choices;
}

inline constexpr auto SeparatorChoices = choicesOf(SeparatorStyles);
inline constexpr auto AlignmentChoices = choicesOf(Alignments);
inline constexpr auto OuterFrameChoices = choicesOf(OuterBorderChoices);

// In the record's order. A file's paddings go up to Simple mode's most: the art grows with their
// square, and no layout needs more.
inline constexpr std::array<CompositionField, 8> SegmentFields{{
    {"id", CompositionFieldKind::Id},
    {"text", CompositionFieldKind::Text, "", "text"},
    {"font", CompositionFieldKind::Font, "Font", "font"},
    {"border", CompositionFieldKind::Frame, "", "Segment border", 0, 0, 0,
     std::span<const FieldChoice>(OuterFrameChoices).first(SegmentBorderChoiceCount),
     "customBorderChars"},
    {"shadow", CompositionFieldKind::Flag, "Shadow", "Toggle segment shadow"},
    // No control sets it; the templates use far less.
    {"padding", CompositionFieldKind::Number, "", "", 0, generate::MostPadding, 8},
    {"borderTitle", CompositionFieldKind::OptionalText},
    {"customBorderChars", CompositionFieldKind::OptionalText},
}};

// In the record's order.
inline constexpr std::array<CompositionField, 7> CompositionFields{{
    {"segments", CompositionFieldKind::Segments},
    {"separator", CompositionFieldKind::Choice, "Separator", "Separator style", 0, 0, 0,
     SeparatorChoices},
    {"alignment", CompositionFieldKind::Choice, "Alignment", "Alignment", 0, 0, 0,
     AlignmentChoices},
    {"outerBorder", CompositionFieldKind::Frame, "Outer Border", "Outer border", 0, 0, 0,
     OuterFrameChoices, "outerCustomBorderChars"},
    // The panel's slider, in steps of 1.
    {"outerPadding", CompositionFieldKind::Number, "Outer Padding", "Outer padding", 0,
     generate::MostPadding, 6},
    {"outerBorderTitle", CompositionFieldKind::OptionalText},
    {"outerCustomBorderChars", CompositionFieldKind::OptionalText},
}};

// The row of `name`, or nullptr.
template <std::size_t N>
constexpr const CompositionField* findField(const std::array<CompositionField, N>& fields,
                                            std::string_view name) {
  for (const CompositionField& field : fields) {
    if (field.name == name) {
      return &field;
    }
  }
  return nullptr;
}

namespace detail {

inline constexpr auto SegmentMembers = std::make_tuple(&Segment::id,
                                                       &Segment::text,
                                                       &Segment::font,
                                                       &Segment::border,
                                                       &Segment::shadow,
                                                       &Segment::padding,
                                                       &Segment::borderTitle,
                                                       &Segment::customBorderChars);

inline constexpr auto CompositionMembers = std::make_tuple(&Composition::segments,
                                                           &Composition::separator,
                                                           &Composition::alignment,
                                                           &Composition::outerBorder,
                                                           &Composition::outerPadding,
                                                           &Composition::outerBorderTitle,
                                                           &Composition::outerCustomBorderChars);

// The kind a member of this type may have.
template <typename Member>
constexpr bool fits(CompositionFieldKind kind) {
  using K = CompositionFieldKind;
  if constexpr (std::is_same_v<Member, std::string>) {
    return kind == K::Id || kind == K::Text || kind == K::Font || kind == K::Frame ||
           kind == K::Choice;
  } else if constexpr (std::is_same_v<Member, bool>) {
    return kind == K::Flag;
  } else if constexpr (std::is_same_v<Member, int>) {
    return kind == K::Number;
  } else if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
    return kind == K::OptionalText;
  } else {
    return std::is_same_v<Member, std::vector<Segment>> && kind == K::Segments;
  }
}

// Every row has a member of its kind, a number's range starts at 0 or more (the readers take
// whole numbers without a sign), and a frame's characters are a field of the same record.
template <typename Record, typename Members, std::size_t N>
constexpr bool describesEveryMember(const Members& members,
                                    const std::array<CompositionField, N>& fields) {
  if constexpr (std::tuple_size_v<Members> != N) {
    return false;
  } else {
    if (quillon::detail::memberCount<Record>() != N) {
      return false;
    }
    const bool kinds = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (fits<std::remove_cvref_t<decltype(std::declval<Record&>().*std::get<I>(members))>>(
                  fields[I].kind) &&
              ...);
    }
    (std::make_index_sequence<N>{});
    for (const CompositionField& field : fields) {
      const bool ranged =
          field.kind != CompositionFieldKind::Number ||
          (field.least >= 0 && field.least <= field.mostInPanel && field.mostInPanel <= field.most);
      const CompositionField* characters = findField(fields, field.frameCharacters);
      const bool framed = field.kind != CompositionFieldKind::Frame ||
                          (characters && characters->kind == CompositionFieldKind::OptionalText);
      if (!ranged || !framed) {
        return false;
      }
    }
    return kinds;
  }
}

template <typename Record, typename Members, std::size_t N, typename Visitor>
void visitFields(Record& record,
                 const Members& members,
                 const std::array<CompositionField, N>& fields,
                 Visitor&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visit(fields[I], record.*std::get<I>(members)), ...);
  }
  (std::make_index_sequence<N>{});
}

}  // namespace detail

// A field added to a record needs its row, and a row its member of a fitting type.
static_assert(detail::describesEveryMember<Segment>(detail::SegmentMembers, SegmentFields));
static_assert(detail::describesEveryMember<Composition>(detail::CompositionMembers,
                                                        CompositionFields));

// `visit(row, member)` for each field in order; the record may be const.
template <typename Record, typename Visitor>
void forEachField(Record& record, Visitor&& visit) {
  if constexpr (std::is_same_v<std::remove_const_t<Record>, Segment>) {
    detail::visitFields(record, detail::SegmentMembers, SegmentFields, visit);
  } else {
    static_assert(std::is_same_v<std::remove_const_t<Record>, Composition>, "a record with fields");
    detail::visitFields(record, detail::CompositionMembers, CompositionFields, visit);
  }
}

// The member holding a frame's custom characters (the `frameCharacters` of a Frame row).
template <typename Record>
const std::optional<std::string>& frameCharactersOf(Record& record, const CompositionField& frame) {
  const std::optional<std::string>* found = nullptr;
  forEachField(record, [&](const CompositionField& field, const auto& member) {
    if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::optional<std::string>>) {
      if (field.name == frame.frameCharacters) {
        found = &member;
      }
    }
  });
  return *found;  // the table's check has made sure the field exists
}

}  // namespace quillon::compose
