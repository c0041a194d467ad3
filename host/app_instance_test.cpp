#include "host/app_instance.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace quillon::host {
namespace {

// GApplication's rule for its ids: two or more dot-separated elements of letters, digits, "_"
// and "-", none starting with a digit, 255 characters at most.
bool validApplicationId(const std::string& id) {
  std::istringstream elements(id);
  int count = 0;
  for (std::string element; std::getline(elements, element, '.'); ++count) {
    if (element.empty() || std::isdigit(static_cast<unsigned char>(element[0]))) {
      return false;
    }
    for (char c : element) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
        return false;
      }
    }
  }
  return count >= 2 && id.size() <= 255 && id.back() != '.';
}

constexpr const char* kIdentifier = "com.orbelle.quillon";
constexpr const char* kUsual = "/home/ada/.local/share/com.orbelle.quillon";

// The usual profile keeps the product's own id; another folder gets one of its own, the same at
// every start, and never one that GLib would refuse.
TEST(InstanceIdTest, EachProfileFolderHasOneStableIdOfItsOwn) {
  struct Case {
    const char* profile;
    bool usual;
  } cases[] = {
      {kUsual, true},
      {"/home/ada/.local/share/com.orbelle.quillon/", true},
      {"/home/ada/.local/share/./com.orbelle.quillon", true},
      {"/tmp/quillon-e2e-a/home/.local/share/com.orbelle.quillon", false},
      {"/tmp/quillon-e2e-b/home/.local/share/com.orbelle.quillon", false},
      {"/home/ada/.local/share/com.orbelle.quillo", false},
      {"/", false},
  };
  std::vector<std::string> others;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    std::string id = instanceId(kIdentifier, c.profile, kUsual);
    EXPECT_TRUE(validApplicationId(id)) << id;
    EXPECT_EQ(id, instanceId(kIdentifier, c.profile, kUsual));
    if (c.usual) {
      EXPECT_EQ(id, kIdentifier);
      continue;
    }
    EXPECT_EQ(id.rfind(std::string(kIdentifier) + ".p", 0), 0U) << id;
    for (const std::string& other : others) {
      EXPECT_NE(id, other);
    }
    others.push_back(id);
  }
  // A trailing slash names the same folder as its absence.
  EXPECT_EQ(instanceId(kIdentifier, "/tmp/q/", kUsual), instanceId(kIdentifier, "/tmp/q", kUsual));
}

}  // namespace
}  // namespace quillon::host
