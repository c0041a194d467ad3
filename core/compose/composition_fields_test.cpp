/*
 * Holds the field tables to the records and to the readers that depend on them. Deliberately
 * broken tables go through the same check the build uses, and the offered choices are compared as
 * text. A composition with its fields filled in from the rows then travels through the JSON file
 * and through the stored form, and must return equal apart from its stored ids. The last test
 * walks the padding limits, where the file and the store accept different maximums.
 */
#include "core/compose/composition_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/compose/composition_json.h"
#include "core/compose/persisted_composition.h"
#include "core/compose/testing/printers.h"

namespace quillon::compose {
namespace {

using K = CompositionFieldKind;

// The build refuses a table that leaves a member out, gives a row a member of another kind, or
// names a frame's characters field that is not there.
constexpr std::array<CompositionField, 7> SegmentWithoutPadding{{
    SegmentFields[0],
    SegmentFields[1],
    SegmentFields[2],
    SegmentFields[3],
    SegmentFields[4],
    SegmentFields[6],
    SegmentFields[7],
}};
// The member is a bool, which fits only a Flag row, so the Text kind here makes the table fail.
constexpr std::array<CompositionField, 8> ShadowAsText{{
    SegmentFields[0],
    SegmentFields[1],
    SegmentFields[2],
    SegmentFields[3],
    {"shadow", K::Text},
    SegmentFields[5],
    SegmentFields[6],
    SegmentFields[7],
}};
// No row is called "borderChars", so the lookup of the frame's characters gives nullptr and the
// table fails.
constexpr std::array<CompositionField, 8> FrameWithoutCharacters{{
    SegmentFields[0],
    SegmentFields[1],
    SegmentFields[2],
    {"border", K::Frame, "", "", 0, 0, 0, {}, "borderChars"},
    SegmentFields[4],
    SegmentFields[5],
    SegmentFields[6],
    SegmentFields[7],
}};
// The range check wants least <= mostInPanel <= most; here 0 <= 8 holds but 8 <= 4 does not.
constexpr std::array<CompositionField, 8> PaddingBeyondItsRange{{
    SegmentFields[0],
    SegmentFields[1],
    SegmentFields[2],
    SegmentFields[3],
    SegmentFields[4],
    {"padding", K::Number, "", "", 0, 4, 8},
    SegmentFields[6],
    SegmentFields[7],
}};

TEST(CompositionFields, DescribeEveryMemberOnceByItsKind) {
  EXPECT_TRUE(detail::describesEveryMember<Segment>(detail::SegmentMembers, SegmentFields));
  EXPECT_TRUE(
      detail::describesEveryMember<Composition>(detail::CompositionMembers, CompositionFields));
  // Seven rows against eight members: the sizes differ, so the answer is false before a row is
  // looked at.
  EXPECT_FALSE(
      detail::describesEveryMember<Segment>(detail::SegmentMembers, SegmentWithoutPadding));
  EXPECT_FALSE(detail::describesEveryMember<Segment>(detail::SegmentMembers, ShadowAsText));
  EXPECT_FALSE(
      detail::describesEveryMember<Segment>(detail::SegmentMembers, FrameWithoutCharacters));
  EXPECT_FALSE(
      detail::describesEveryMember<Segment>(detail::SegmentMembers, PaddingBeyondItsRange));
}

TEST(CompositionFields, OfferThePanelsChoicesFromTheirTables) {
  // Joins the choices as "id=label " with a space after the last one too, so a single comparison
  // covers their order, number and labels.
  auto ids = [](std::span<const FieldChoice> choices) {
    std::string out;
    for (const FieldChoice& choice : choices) {
      out.append(choice.id).append("=").append(choice.label).append(" ");
    }
    return out;
  };
  EXPECT_EQ(ids(findField(CompositionFields, "alignment")->choices),
            "left=Left center=Center right=Right ");
  EXPECT_EQ(ids(findField(CompositionFields, "separator")->choices),
            "none=None single=─── Single double=═══ Double dashed=╌╌╌ Dashed dotted=··· Dotted "
            "shade=░░░ Shade blank=Blank Line ");
  EXPECT_EQ(ids(findField(CompositionFields, "outerBorder")->choices),
            "none=None single=┌─┐ double=╔═╗ round=╭─╮ bold=┏━┓ nfo=▄█▄ shade=░▒▓ block=███ "
            "wings=◄══► ");
  // The segment row is a view of the first entries of the outer frame list, so it ends at "nfo"
  // and lacks "shade", "block" and "wings". Reordering that list changes what segments are
  // offered.
  EXPECT_EQ(ids(findField(SegmentFields, "border")->choices),
            "none=None single=┌─┐ double=╔═╗ round=╭─╮ bold=┏━┓ nfo=▄█▄ ");
}

// A value other than the default for every field, by its row: the last choice, the most the
// panel makes, a catalogue font, six characters for the optional texts (frames' characters too).
template <typename Record>
void setEveryField(Record& record, int number) {
  // The member's type picks the branch at compile time, as each assignment compiles only for its
  // own type; the row's kind then tells the string fields apart at run time.
  forEachField(record, [number](const CompositionField& field, auto& member) {
    using Member = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<Member, std::string>) {
      member = field.kind == K::Id     ? "seg-" + std::to_string(number)
               : field.kind == K::Font ? "Small"
               : field.kind == K::Text ? "text " + std::to_string(number)
                                       : std::string(field.choices.back().id);
    } else if constexpr (std::is_same_v<Member, bool>) {
      member = true;
    } else if constexpr (std::is_same_v<Member, int>) {
      member = field.mostInPanel;
    } else if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
      // Five symbols and one digit make six code points. The file's reader refuses any other
      // length even when the frame is not "custom", so `number` has to stay a single digit.
      member = "▲▼◄►■" + std::to_string(number);
    } else {
      // The recursion ends here, since a segment holds no list of segments. The numbers 1 and 2
      // give the two different ids, which the file's reader insists on, and let swapped segments
      // show up as a difference.
      member = std::vector<Segment>(2);
      setEveryField(member[0], 1);
      setEveryField(member[1], 2);
    }
  });
}

Composition everyFieldSet() {
  Composition composition;
  setEveryField(composition, 0);
  return composition;
}

// The record as the platform would hand a stored one over, field by field from the table.
template <typename Record>
StoredFields storedFrom(const Record& record) {
  // The list of segments is left out, because a stored composition carries it separately. Optional
  // texts are read without a check, so the record must have them all set, as `everyFieldSet` sees
  // to.
  StoredFields out;
  forEachField(record, [&out](const CompositionField& field, const auto& member) {
    using Member = std::decay_t<decltype(member)>;
    const std::string key(field.name);
    if constexpr (std::is_same_v<Member, int>) {
      out.keys.emplace(key, static_cast<double>(member));
    } else if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
      out.keys.emplace(key, *member);
    } else if constexpr (!std::is_same_v<Member, std::vector<Segment>>) {
      out.keys.emplace(key, member);
    }
  });
  return out;
}

TEST(CompositionFields, EveryFieldCrossesTheFileAndTheStoreAndComesBack) {
  const Composition composition = everyFieldSet();
  // Two values known to differ from the defaults (0 and "center") show that the filling took
  // place; untouched records could come back equal without proving anything.
  ASSERT_EQ(composition.segments[1].padding, 8);
  ASSERT_EQ(composition.alignment, "right");

  // The ids "seg-1" and "seg-2" stand in the file and are kept, so nothing is drawn from this
  // counter and the whole record can be compared.
  SegmentIdCounter ids;
  Result<Composition> read = compositionFromJson(compositionToJson(composition), ids);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(*read, composition);

  std::vector<std::optional<StoredFields>> segments;
  for (const Segment& segment : composition.segments) {
    segments.emplace_back(storedFrom(segment));
  }
  // Starting at 41 keeps the fresh ids apart from the "seg-1" and "seg-2" already in the record.
  SegmentIdCounter fresh{41};
  Composition restored =
      restoredComposition(StoredComposition{true, storedFrom(composition), segments}, fresh)
          .composition;
  // Stored ids are never trusted: the rest comes back as it was.
  Composition expected = composition;
  expected.segments[0].id = "seg-41";
  expected.segments[1].id = "seg-42";
  EXPECT_EQ(restored, expected);
}

TEST(CompositionFields, NumbersEnterUpToTheirRowsMost) {
  // A file may hold up to the row's `most`; the store only what the panel makes.
  for (const char* name : {"padding", "outerPadding"}) {
    const bool outer = std::string_view(name) == "outerPadding";
    const CompositionField& row =
        outer ? *findField(CompositionFields, name) : *findField(SegmentFields, name);
    // Both limits are tried at the last value allowed and one past it: for a segment's padding, 8
    // and 9 around the panel's limit, then the same around the file's.
    for (int value : {row.mostInPanel, row.mostInPanel + 1, row.most, row.most + 1}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(value));
      const std::string field = "\"" + std::string(name) + "\": " + std::to_string(value);
      SegmentIdCounter ids;
      // A lone field makes a complete file, as the others keep their defaults and a segment
      // without an id is given one. The padding is therefore the only thing that can be refused.
      Result<Composition> read =
          compositionFromJson(outer ? "{" + field + "}" : "{\"segments\": [{" + field + "}]}", ids);
      EXPECT_EQ(read.ok(), value <= row.most);

      Composition composition = everyFieldSet();
      std::vector<std::optional<StoredFields>> segments{storedFrom(composition.segments[0])};
      StoredFields top = storedFrom(composition);
      (outer ? top : *segments[0]).keys[name] = static_cast<double>(value);
      SegmentIdCounter fresh;
      Composition restored =
          restoredComposition(StoredComposition{true, top, segments}, fresh).composition;
      // The alignment serves as the sign that the stored values were kept: it was stored as
      // "right", while the default is "center". A segment's padding of 9 is expected to cost the
      // composition its alignment as well, not just that one field.
      EXPECT_EQ(restored.alignment == "right", value <= row.mostInPanel);
    }
  }
}

}  // namespace
}  // namespace quillon::compose
