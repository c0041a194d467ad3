/*
 * Finds an export target by its exact id, as a pointer into ExportTargets.
 */
#include "core/compose/targets.h"

namespace quillon::compose {

const ExportTarget* findExportTarget(std::string_view id) {
  for (const ExportTarget& target : ExportTargets) {
    if (target.id == id) {
      return &target;
    }
  }
  return nullptr;
}

}  // namespace quillon::compose
