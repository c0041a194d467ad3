// What the art is meant for: the targets of the Simple and Composition panels and of the command
// line's --limit, each a set of limits that the constraint check reports against.
#pragma once

#include <array>
#include <string_view>

#include "core/compose/constraints.h"

namespace quillon::compose {

struct ExportTarget {
  std::string_view id;
  std::string_view label;
  TemplateConstraints constraints;
};

// In the order the "Target" choice offers them; "free" sets no limit.
inline constexpr std::array<ExportTarget, 4> ExportTargets{{
    {"free", "Free", {}},
    {"nfo", "NFO (80 columns)", {.maxWidth = 80}},
    {"file-id-diz",
     "FILE_ID.DIZ (45 x 10, ASCII)",
     {.maxWidth = 45, .maxLines = 10, .asciiOnly = true}},
    {"cp437", "CP437 only", {.cp437Only = true}},
}};

// The target with that id, or nullptr.
const ExportTarget* findExportTarget(std::string_view id);

}  // namespace quillon::compose
