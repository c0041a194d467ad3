/*
 * Pins the table of export targets and feeds their limits to checkConstraints with sample art, so
 * that a limit changed in the table, or in the FILE_ID.DIZ template alone, shows up here.
 */
#include "core/compose/targets.h"

#include <gtest/gtest.h>

#include <string>

#include "core/compose/templates.h"
#include "core/compose/testing/printers.h"

namespace quillon::compose {
namespace {

TEST(ExportTargets, AreTheFourChoicesWithTheirLimits) {
  ASSERT_EQ(ExportTargets.size(), 4U);
  EXPECT_EQ(ExportTargets[0].id, "free");
  EXPECT_EQ(ExportTargets[0].constraints, TemplateConstraints{});
  EXPECT_EQ(findExportTarget("nfo")->label, "NFO (80 columns)");
  EXPECT_EQ(findExportTarget("cp437")->label, "CP437 only");
  EXPECT_EQ(findExportTarget("wide"), nullptr);
  // The FILE_ID.DIZ target holds exactly the FILE_ID.DIZ template's limits.
  EXPECT_EQ(findExportTarget("file-id-diz")->constraints,
            *findTemplate("file-id-diz")->constraints);
  EXPECT_EQ(findExportTarget("file-id-diz")->label, "FILE_ID.DIZ (45 x 10, ASCII)");
}

TEST(ExportTargets, WarnWhereTheArtBreaksTheirLimits) {
  struct Case {
    std::string_view target;
    std::string art;
    std::vector<ConstraintWarning> expected;
  };
  // A width of 80 passes a maximum of 80 and 81 breaks it, so the limit is inclusive. The corners
  // of "┌─┐" have CP437 codes; in "╭─╮" the two round corners have none but the line between them
  // does, hence a count of 2.
  const Case cases[] = {
      {"free", std::string(500, 'x') + "━", {}},
      {"nfo", std::string(80, 'x'), {}},
      {"nfo", std::string(81, 'x'), {{"width", "Width 81 exceeds max 80 chars"}}},
      {"file-id-diz", "┌─┐", {{"ascii", "Contains non-ASCII characters (ASCII only required)"}}},
      {"cp437", "┌─┐", {}},
      {"cp437", "╭─╮", {{"cp437", "2 characters have no CP437 code (CP437 only required)"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkConstraints(c.art, findExportTarget(c.target)->constraints), c.expected)
        << c.target << ": " << c.art;
  }
}

}  // namespace
}  // namespace quillon::compose
