#include "host/permissions.h"

namespace quillon::host {

bool isGranted(const PermissionSet& permissions,
               std::string_view windowLabel,
               std::string_view service,
               std::string_view operation) {
  if (windowLabel != permissions.windowLabel) {
    return false;
  }
  for (const GrantedRequest& grant : permissions.granted) {
    if (grant.service == service && grant.operation == operation) {
      return true;
    }
  }
  return false;
}

}  // namespace quillon::host
