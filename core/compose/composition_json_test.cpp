/*
 * Pins the composition JSON from three sides: the value read from a given text, the text written
 * for a given value, and the exact message for bad input. Tests that read make their own
 * SegmentIdCounter, so fresh ids start at seg-1 and can be written into the expected values.
 * Success or failure is asserted before the result is opened, which ends the test instead of
 * reading a value or an error that is not there. Records are compared whole, so a field that is
 * lost or changed on the way shows up.
 */
#include "core/compose/composition_json.h"

#include <gtest/gtest.h>

#include <string>

#include "core/compose/templates.h"
#include "core/compose/testing/printers.h"

namespace quillon::compose {
namespace {

// The second segment covers three rules: without an id it takes seg-1, since the seg-9 before it
// does not move the counter on; its null borderTitle reads as absent; and the blanks around its
// text are kept.
TEST(CompositionFromJson, ReadsEveryFieldByItsName) {
  SegmentIdCounter ids;
  // In a raw string the \n inside the text stays a backslash and an n, so it is the JSON reader
  // that must turn it into a line feed.
  Result<Composition> read = compositionFromJson(R"({
  "segments": [
    {"id": "seg-9", "text": "GROUP", "font": "Bloody", "border": "custom", "shadow": true,
     "padding": 1, "borderTitle": "T", "customBorderChars": "123456"},
    {"text": "  v1.0\nbeta ", "font": "Small", "borderTitle": null}
  ],
  "separator": "blank",
  "alignment": "right",
  "outerBorder": "wings",
  "outerPadding": 2,
  "outerBorderTitle": "ASCII COLLY",
  "outerCustomBorderChars": "abcdef"
})",
                                                 ids);
  ASSERT_TRUE(read.ok()) << read.error().message;
  Composition expected;
  // Values go by position: id, text, font, border, shadow, padding, borderTitle,
  // customBorderChars. The trailing {} are absent optionals, which differ from empty strings.
  expected.segments = {
      Segment{"seg-9", "GROUP", "Bloody", "custom", true, 1, "T", "123456"},
      Segment{"seg-1", "  v1.0\nbeta ", "Small", "none", false, 0, {}, {}},
  };
  expected.separator = "blank";
  expected.alignment = "right";
  expected.outerBorder = "wings";
  expected.outerPadding = 2;
  expected.outerBorderTitle = "ASCII COLLY";
  expected.outerCustomBorderChars = "abcdef";
  EXPECT_EQ(*read, expected);
}

TEST(CompositionFromJson, LeftOutFieldsTakeTheDefaults) {
  SegmentIdCounter ids;
  Result<Composition> empty = compositionFromJson("{}", ids);
  ASSERT_TRUE(empty.ok());
  // Compared with the record itself, so this follows any change of the outer defaults, while the
  // segment defaults below are spelled out and must be edited with the record.
  EXPECT_EQ(*empty, Composition{});

  // Uses the same counter as the read above. That one had no segments and took no id, so numbering
  // still starts at seg-1.
  Result<Composition> bare = compositionFromJson(R"({"segments": [{}, {"text": "x"}]})", ids);
  ASSERT_TRUE(bare.ok());
  EXPECT_EQ(bare->segments[0],
            (Segment{"seg-1", "", "Stronger Than All", "none", false, 0, {}, {}}));
  EXPECT_EQ(bare->segments[1],
            (Segment{"seg-2", "x", "Stronger Than All", "none", false, 0, {}, {}}));
}

// An id given later in the file must already be known when an earlier segment gets its fresh one.
// The first segment skips seg-1, used by its neighbour, and takes seg-2; the last skips seg-3 and
// takes seg-4.
TEST(CompositionFromJson, FreshIdsSkipTheOnesTheFileUses) {
  SegmentIdCounter ids;
  Result<Composition> read =
      compositionFromJson(R"({"segments": [{}, {"id": "seg-1"}, {"id": "seg-3"}, {}]})", ids);
  ASSERT_TRUE(read.ok()) << read.error().message;
  std::string listed;
  for (const Segment& s : read->segments) {
    listed += s.id + " ";
  }
  EXPECT_EQ(listed, "seg-2 seg-1 seg-3 seg-4 ");
}

// One counter serves all templates. Reading back draws nothing new from it, because the written
// text already carries an id for each segment; a lost id would make the values differ.
TEST(CompositionJson, WritesWhatItReadsBack) {
  SegmentIdCounter ids;
  for (const CompositionTemplate& t : CompositionTemplates) {
    Composition c = templateComposition(t, ids);
    // front() on an empty list is undefined, so this test relies on every template having at least
    // one segment.
    c.segments.front().customBorderChars = "+-+-=|";
    // Six characters but eighteen bytes in UTF-8: text outside ASCII must survive writing and
    // reading unchanged.
    c.outerCustomBorderChars = "\u2554\u2557\u255A\u255D\u2550\u2551";
    Result<Composition> back = compositionFromJson(compositionToJson(c), ids);
    ASSERT_TRUE(back.ok()) << t.id << ": " << back.error().message;
    EXPECT_EQ(*back, c) << t.id;
  }
}

// Two optionals are absent here, the segment's customBorderChars and outerCustomBorderChars, and
// their keys must not appear, not even as null.
TEST(CompositionJson, WritesTheFieldsInTheirOrder) {
  const Composition c{{Segment{"seg-1", "Hi", "Standard", "none", false, 0, "T", {}}},
                      "single",
                      "center",
                      "none",
                      0,
                      "X",
                      {}};
  // Matching the whole string also fixes the key order, the two-space indents and the missing line
  // feed at the end.
  EXPECT_EQ(compositionToJson(c),
            "{\n"
            "  \"segments\": [\n"
            "    {\n"
            "      \"id\": \"seg-1\",\n"
            "      \"text\": \"Hi\",\n"
            "      \"font\": \"Standard\",\n"
            "      \"border\": \"none\",\n"
            "      \"shadow\": false,\n"
            "      \"padding\": 0,\n"
            "      \"borderTitle\": \"T\"\n"
            "    }\n"
            "  ],\n"
            "  \"separator\": \"single\",\n"
            "  \"alignment\": \"center\",\n"
            "  \"outerBorder\": \"none\",\n"
            "  \"outerPadding\": 0,\n"
            "  \"outerBorderTitle\": \"X\"\n"
            "}");
}

TEST(CompositionFromJson, NamesTheLineAndFieldOfEveryFault) {
  struct Case {
    // Read up to its first zero byte, so an input containing one cannot be written as a row here.
    const char* json;
    const char* error;
  } const cases[] = {
      // Values of the wrong kind.
      {"{\n  \"segments\": [\n    {\"text\": \"a\"},\n    {\"padding\": -1}\n  ]\n}",
       "line 4: segments[1].padding: expected a whole number from 0 to 100"},
      {"{\"segments\": [{\n  \"padding\": 101}]}",
       "line 2: segments[0].padding: expected a whole number from 0 to 100"},
      {"{\"segments\": [{\"padding\": 1.5}]}",
       "line 1: segments[0].padding: expected a whole number from 0 to 100"},
      {"{\n\"outerPadding\": \"2\"\n}",
       "line 2: outerPadding: expected a whole number from 0 to 100"},
      {"{\n\n  \"segments\": [\n  {\"shadow\": \"yes\"}]}",
       "line 4: segments[0].shadow: expected true or false"},
      {"{\"segments\": [{\"text\": 5}]}", "line 1: segments[0].text: expected a string"},
      {"{\"segments\": [{\"font\": \"\"}]}",
       "line 1: segments[0].font: expected a non-empty string"},
      {"{\"segments\": [\n{\"border\": {\"style\": \"single\"}}]}",
       "line 2: segments[0].border: expected a non-empty string"},
      {"{\"segments\": [{\"borderTitle\": 1}]}",
       "line 1: segments[0].borderTitle: expected a string or null"},
      {"{\"separator\": null}", "line 1: separator: expected a non-empty string"},
      {"{\n  \"segments\": {\"text\": \"a\"}\n}", "line 2: segments: expected a list of segments"},
      {"{\"segments\": [\n  \"GROUP\"\n]}", "line 2: segments[0]: expected a segment (an object)"},
      {"[{\"text\": \"a\"}]", "line 1: expected an object holding the composition"},
      {"\n\n\"text\"", "line 3: expected an object holding the composition"},
      // Fields that do not belong.
      {"{\n  \"alignment\": \"left\",\n  \"outerBorderTitel\": \"X\"\n}",
       "line 3: outerBorderTitel: unknown field"},
      {"{\"segments\": [{\"text\": \"a\",\n \"Font\": \"Small\"}]}",
       "line 2: segments[0].Font: unknown field"},
      {"{\"separator\": \"single\",\n\"separator\": \"none\"}",
       "line 2: separator: field given twice"},
      {"{\"segments\": [{\"id\": \"a\"},\n{\"id\": \"a\"}]}",
       "line 2: segments[1].id: id used by an earlier segment"},
      {"{\"segments\": [{\"id\": \"\"}]}", "line 1: segments[0].id: expected a non-empty string"},
      // Values the flags refuse: an unknown frame would be drawn as "ascii", an unknown
      // separator not at all.
      {"{\"segments\": [\n{\"border\": \"bogus\"}]}",
       "line 2: segments[0].border: invalid value 'bogus'. Use one of \"none\", \"single\", "
       "\"double\", \"round\", \"bold\", "
       "\"ascii\", \"nfo\", \"shade\", \"shade-heavy\", \"block\", \"oldskool\", \"pipe\", "
       "\"ornamental\", \"circuit\", \"dots\", \"stars\", \"arrows\", \"flame\", \"wings\", "
       "\"custom\"."},
      {"{\"segments\": [\n{\"border\": \"custom\"}]}",
       "line 2: segments[0].border: the custom frame needs its characters: add "
       "customBorderChars with six characters."},
      {"{\"segments\": [{\"border\": \"custom\",\n\"customBorderChars\": \"+-\"}]}",
       "line 2: segments[0].customBorderChars: invalid value '+-'. Give exactly six characters: "
       "top left, top right, bottom left, bottom right, horizontal, vertical."},
      {"{\"outerBorder\": \"custom\"}",
       "line 1: outerBorder: the custom frame needs its characters: add outerCustomBorderChars "
       "with six characters."},
      {"{\n\"separator\": \"wave\"}",
       "line 2: separator: invalid value 'wave'. Use one of \"none\", \"single\", \"double\", "
       "\"dashed\", \"dotted\", \"shade\", \"blank\"."},
      {"{\"alignment\": \"middle\"}",
       "line 1: alignment: invalid value 'middle'. Use one of \"left\", \"center\", \"right\"."},
      // Text that is not JSON at all.
      {"",
       "line 1: syntax error while parsing value - unexpected end of input; expected '[', "
       "'{', or a literal"},
      {"{\n  \"segments\": [\n    {\"shadow\": tru}\n  ]\n}",
       "line 3: segments[0].shadow: syntax error while parsing value - invalid literal; last "
       "read: '\"shadow\": tru}'"},
      {"{\n  \"separator\": \"single\"\n  \"alignment\": \"left\"\n}",
       "line 3: syntax error while parsing object - unexpected string literal; expected '}'"},
      {"{\"segments\": [{\"text\": \"a\"},]}",
       "line 1: segments[1]: syntax error while parsing value - unexpected ']'; expected '[', "
       "'{', or a literal"},
      {"{\"segments\": [{\"text\": \"\xff\"}]}",
       "line 1: segments[0].text: syntax error while parsing value - invalid string: ill-formed "
       "UTF-8 byte; last read: '\"\xff'"},
      {"{} {}", "line 1: syntax error while parsing value - unexpected '{'; expected end of input"},
  };
  for (const Case& c : cases) {
    // A new counter for each row keeps the rows independent of their order.
    SegmentIdCounter ids;
    Result<Composition> read = compositionFromJson(c.json, ids);
    // A row that is wrongly accepted ends the whole test, as there is no error to look at; a wrong
    // message below only fails its own row and the loop goes on.
    ASSERT_FALSE(read.ok()) << c.json;
    EXPECT_EQ(read.error().message, c.error) << c.json;
  }
}

// A reader that calls itself once per bracket could run out of stack on this input.
TEST(CompositionFromJson, RefusesDeepNestingWithoutGoingDeep) {
  std::string deep = "{\"segments\": [{\"text\": ";
  // The brackets are balanced and the object is closed, so the text is valid JSON and its only
  // fault is a list where a string belongs.
  deep.append(100000, '[').append(100000, ']').append("}]}");
  SegmentIdCounter ids;
  Result<Composition> read = compositionFromJson(deep, ids);
  ASSERT_FALSE(read.ok());
  // The same message as for any other value of the wrong kind, so the depth itself is not what
  // gets reported.
  EXPECT_EQ(read.error().message, "line 1: segments[0].text: expected a string");
}

}  // namespace
}  // namespace quillon::compose
