#include "host/app_instance.h"

#include <cstdint>
#include <cstdio>

namespace quillon::host {
namespace fs = std::filesystem;

namespace {

std::string comparable(const fs::path& folder) {
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') {
    text.pop_back();
  }
  return text;
}

// FNV-1a: the id must stay the same across builds and runs, which std::hash does not promise.
std::uint64_t stableHash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char byte : text) {
    hash = (hash ^ byte) * 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

std::string instanceId(std::string_view identifier,
                       const fs::path& profile,
                       const fs::path& defaultProfile) {
  std::string folder = comparable(profile);
  if (folder == comparable(defaultProfile)) {
    return std::string(identifier);
  }
  // An element of an application id may not start with a digit, hence the letter.
  char element[2 + 16 + 1];
  std::snprintf(element, sizeof element, ".p%016llx",
                static_cast<unsigned long long>(stableHash(folder)));
  return std::string(identifier) + element;
}

}  // namespace quillon::host
