// What the interface may ask of the native services: one permission set, `default`, granted to
// the window labelled "main", and the folders the `fs` service may write into.
#pragma once

#include <span>
#include <string_view>

namespace quillon::host {

struct GrantedRequest {
  std::string_view service;
  std::string_view operation;
};

struct PermissionSet {
  std::string_view identifier;
  std::string_view windowLabel;
  std::span<const GrantedRequest> granted;
  std::span<const std::string_view> fsScope;  // "$DOWNLOAD/**" and the like
};

inline constexpr GrantedRequest kDefaultGrants[] = {
    {"shell", "open"}, {"dialog", "open"},   {"dialog", "save"},        {"fs", "open"},
    {"fs", "write"},   {"fs", "write_file"}, {"fs", "write_text_file"},
};

inline constexpr std::string_view kDefaultFsScope[] = {"$DOWNLOAD/**", "$DESKTOP/**",
                                                       "$DOCUMENT/**"};

inline constexpr PermissionSet kDefaultPermissions{"default", "main", kDefaultGrants,
                                                   kDefaultFsScope};

bool isGranted(const PermissionSet& permissions,
               std::string_view windowLabel,
               std::string_view service,
               std::string_view operation);

}  // namespace quillon::host
