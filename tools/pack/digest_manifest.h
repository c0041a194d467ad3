// The script digests of a web page store, as the interface's build lists them in its manifest
// (ui/build/digests.ts): one per script file, and per page the digest of the whole page and one
// per inline script element. The packer takes the digests from it and checks each listed file
// against the bytes it packs, so a manifest left behind by an older build fails the build.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"

namespace quillon::pack {

// Digests are written "sha256-" and the Base64 of the 32-byte SHA-256: a content-policy hash
// source without its quotes.
struct ManifestPage {
  std::string sha256;
  std::vector<std::string> inlineScripts;
};

struct DigestManifest {
  std::map<std::string, std::string> scripts;  // by key, as the store names the file
  std::map<std::string, ManifestPage> pages;
};

// "sha256-" and the standard Base64 of the SHA-256 of `bytes`.
std::string sha256Source(std::string_view bytes);

// The manifest in `text`, or what is wrong with its shape (every digest is checked for form).
Result<DigestManifest> parseDigestManifest(std::string_view text);

// Which files the manifest speaks for: script files (.js, .mjs) and pages (.html, .htm).
bool isScriptFile(std::string_view key);
bool isPageFile(std::string_view key);

// Compares what the store holds under the manifest with what it lists: records each script file
// and page it meets, and at the end names what the manifest lists that was never met.
class ManifestCheck {
 public:
  explicit ManifestCheck(const DigestManifest& manifest) : manifest_(manifest) {}

  // The hash sources (quoted) that the file under `key` adds to the policy: its own for a script
  // file, its inline scripts' for a page, none for other files; or why it cannot be packed.
  Result<std::vector<std::string>> hashSources(const std::string& key, std::string_view bytes);
  // Nothing when every listed file was met, else the first one that was not.
  std::optional<std::string> unmetEntry() const;

 private:
  const DigestManifest& manifest_;
  std::set<std::string> metScripts_;
  std::set<std::string> metPages_;
};

}  // namespace quillon::pack
