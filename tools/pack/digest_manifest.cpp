/*
 * Turns the JSON digest manifest into a DigestManifest, then checks packed files against it by
 * their SHA-256. parseDigestManifest hands the two halves to parseScripts and parsePages, where
 * isDigest tests the digests, and the first fault ends the parse with an Error.
 * ManifestCheck::hashSources hashes a file's bytes, compares the result with the listed digest and
 * records the key on a match. unmetEntry reads those records, so its answer is final once the
 * whole store has gone through hashSources.
 */
#include "tools/pack/digest_manifest.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace quillon::pack {
namespace {

using nlohmann::json;

// "sha256-", 43 Base64 characters and the one "=" that pads 32 bytes. Nothing else may reach the
// generated source, whose string literals hold these as they are.
bool isDigest(const json& value) {
  if (!value.is_string()) {
    return false;
  }
  const auto& text = value.get_ref<const std::string&>();
  constexpr std::string_view kPrefix = "sha256-";
  // 7 + 44 makes 51 characters. The length is tested first, so back() is not reached for an empty
  // text.
  if (text.size() != kPrefix.size() + 44 || !text.starts_with(kPrefix) || text.back() != '=') {
    return false;
  }
  // Covers the 43 characters between the prefix and the final "=", so a second "=" is refused. The
  // cast is needed because isalnum is undefined for a negative char.
  return std::all_of(text.begin() + kPrefix.size(), text.end() - 1, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
  });
}

// Takes the last extension with its dot: "a.min.JS" gives ".js". A file named just ".js" has no
// extension for std::filesystem and gives an empty string.
std::string lowerExtension(std::string_view key) {
  std::string extension = std::filesystem::path(key).extension().string();
  for (char& c : extension) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return extension;
}

Result<std::map<std::string, std::string>> parseScripts(const json& scripts) {
  if (!scripts.is_object()) {
    return Error{"\"scripts\" is not an object"};
  }
  std::map<std::string, std::string> out;
  for (const auto& [key, digest] : scripts.items()) {
    if (!isDigest(digest)) {
      return Error{"the digest of the script '" + key + "' is not a SHA-256 hash source"};
    }
    out.emplace(key, digest.get<std::string>());
  }
  return out;
}

Result<std::map<std::string, ManifestPage>> parsePages(const json& pages) {
  if (!pages.is_object()) {
    return Error{"\"pages\" is not an object"};
  }
  std::map<std::string, ManifestPage> out;
  for (const auto& [key, page] : pages.items()) {
    const std::string where = "the page '" + key + "'";
    // The contains() calls guard the lookups, as operator[] on a const json must not be given a
    // missing key. The type of "sha256" is left to isDigest below, which refuses a non-string.
    if (!page.is_object() || !page.contains("sha256") || !page.contains("inlineScripts") ||
        !page["inlineScripts"].is_array()) {
      return Error{where + " needs \"sha256\" and a list \"inlineScripts\""};
    }
    ManifestPage entry;
    if (!isDigest(page["sha256"])) {
      return Error{"the digest of " + where + " is not a SHA-256 hash source"};
    }
    entry.sha256 = page["sha256"].get<std::string>();
    for (const json& digest : page["inlineScripts"]) {
      if (!isDigest(digest)) {
        return Error{"an inline script digest of " + where + " is not a SHA-256 hash source"};
      }
      entry.inlineScripts.push_back(digest.get<std::string>());
    }
    out.emplace(key, std::move(entry));
  }
  return out;
}

std::string quoted(const std::string& digest) {
  return "'" + digest + "'";
}

}  // namespace

std::string sha256Source(std::string_view bytes) {
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  // Fed in slices: the library takes a signed length.
  constexpr std::size_t kSlice = std::size_t{1} << 30;
  // 2.5 GiB go in as slices of 1, 1 and 0.5 GiB, as substr cuts the last one short.
  for (std::size_t at = 0; at < bytes.size(); at += kSlice) {
    std::string_view slice = bytes.substr(at, kSlice);
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(slice.data()),
                      static_cast<gssize>(slice.size()));
  }
  guint8 digest[32];
  gsize length = sizeof digest;
  g_checksum_get_digest(checksum, digest, &length);
  g_checksum_free(checksum);
  // 32 bytes are ten groups of three and two left over: 40 characters, then three and one "=", the
  // 44 that isDigest expects. The library allocates the text, so it is copied before g_free.
  gchar* text = g_base64_encode(digest, length);
  std::string source = std::string("sha256-") + text;
  g_free(text);
  return source;
}

bool isScriptFile(std::string_view key) {
  std::string extension = lowerExtension(key);
  return extension == ".js" || extension == ".mjs";
}

bool isPageFile(std::string_view key) {
  std::string extension = lowerExtension(key);
  return extension == ".html" || extension == ".htm";
}

Result<DigestManifest> parseDigestManifest(std::string_view text) {
  // With exceptions off, a syntax error comes back as a discarded value.
  json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    return Error{"not JSON"};
  }
  if (!parsed.is_object() || !parsed.contains("scripts") || !parsed.contains("pages")) {
    return Error{"not an object with \"scripts\" and \"pages\""};
  }
  Result<std::map<std::string, std::string>> scripts = parseScripts(parsed["scripts"]);
  if (!scripts) {
    return scripts.error();
  }
  Result<std::map<std::string, ManifestPage>> pages = parsePages(parsed["pages"]);
  if (!pages) {
    return pages.error();
  }
  return DigestManifest{std::move(scripts).value(), std::move(pages).value()};
}

// Records the key only after the digest matched, so a refused file still counts as unmet. `listed`
// and `page` point into the manifest, which must outlive this object.
Result<std::vector<std::string>> ManifestCheck::hashSources(const std::string& key,
                                                            std::string_view bytes) {
  const bool script = isScriptFile(key);
  if (!script && !isPageFile(key)) {
    return std::vector<std::string>();
  }
  const std::string* listed = nullptr;
  const ManifestPage* page = nullptr;
  if (script) {
    auto found = manifest_.scripts.find(key);
    listed = found == manifest_.scripts.end() ? nullptr : &found->second;
  } else {
    auto found = manifest_.pages.find(key);
    page = found == manifest_.pages.end() ? nullptr : &found->second;
    listed = page ? &page->sha256 : nullptr;
  }
  if (!listed) {
    return Error{"'" + key + "' is not in the digest manifest"};
  }
  if (*listed != sha256Source(bytes)) {
    return Error{"the digest manifest does not match '" + key + "'"};
  }
  if (script) {
    metScripts_.insert(key);
    return std::vector<std::string>{quoted(*listed)};
  }
  metPages_.insert(key);
  std::vector<std::string> sources;
  // The inline digests are passed on as listed, without hashing the scripts; the match of the
  // whole page is what ties them to these bytes.
  for (const std::string& digest : page->inlineScripts) {
    sources.push_back(quoted(digest));
  }
  return sources;
}

// Goes through the scripts before the pages, both in key order, so the same gap gives the same
// name in each run.
std::optional<std::string> ManifestCheck::unmetEntry() const {
  for (const auto& [key, digest] : manifest_.scripts) {
    if (!metScripts_.contains(key)) {
      return key;
    }
  }
  for (const auto& [key, page] : manifest_.pages) {
    if (!metPages_.contains(key)) {
      return key;
    }
  }
  return std::nullopt;
}

}  // namespace quillon::pack
