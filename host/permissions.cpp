/*
 * Decides whether a window may make a request: its label must equal the one in the set, and a
 * single grant must match both service and operation exactly.
 */
#include "host/permissions.h"

#include <algorithm>

namespace quillon::host {

bool isGranted(const PermissionSet& permissions,
               std::string_view windowLabel,
               std::string_view service,
               std::string_view operation) {
  if (windowLabel != permissions.windowLabel) {
    return false;
  }
  return std::any_of(permissions.granted.begin(), permissions.granted.end(),
                     [&](const GrantedRequest& grant) {
                       return grant.service == service && grant.operation == operation;
                     });
}

}  // namespace quillon::host
