/*
 * Answers one request of the web view from the packed files: serveAsset decodes the raw path,
 * looks up an entry, then returns either a byte range of it or the whole body. Lookup falls back
 * to the entry page, so it comes back empty just when the store lacks that page, and the caller
 * then gets an Error. Pages take a longer route than other files: nonce tokens in the body are
 * replaced and the same nonces go into the content policy. Nothing is kept between calls.
 */
#include "host/asset_store.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/common/text.h"
#include "core/common/utf8.h"

namespace quillon::host {
namespace {

// No magic may be empty: it would match any body, including the empty one that servePart passes to
// get a type by extension.
struct Signature {
  std::string_view magic;
  std::string_view contentType;
};

using namespace std::string_view_literals;

// The sv suffix keeps embedded NUL bytes. Built from a plain char pointer, "\0asm" would end at
// its first byte and become an empty magic.
constexpr std::array kSignatures = {
    Signature{"wOF2"sv, "application/font-woff"sv},
    Signature{"wOFF"sv, "application/font-woff"sv},
    Signature{"\0\1\0\0"sv, "application/font-sfnt"sv},
    Signature{"OTTO"sv, "application/font-sfnt"sv},
    Signature{"true"sv, "application/font-sfnt"sv},
    Signature{"\0asm"sv, "application/wasm"sv},
    Signature{"\x89PNG\r\n\x1a\n"sv, "image/png"sv},
    Signature{"GIF87a"sv, "image/gif"sv},
    Signature{"GIF89a"sv, "image/gif"sv},
    Signature{"\xff\xd8\xff"sv, "image/jpeg"sv},
};

struct Extension {
  std::string_view suffix;
  std::string_view contentType;
};

// Consulted after the signatures, with a case-sensitive match. No suffix here is the ending of
// another, so the order of the rows does not change the result.
constexpr std::array kExtensions = {
    Extension{".html", "text/html"},
    Extension{".htm", "text/html"},
    Extension{".js", "text/javascript"},
    Extension{".mjs", "text/javascript"},
    Extension{".css", "text/css"},
    Extension{".txt", "text/plain"},
    Extension{".flf", "text/plain"},  // the built-in font texts
    Extension{".tlf", "text/plain"},
    Extension{".json", "application/json"},
    Extension{".wasm", "application/wasm"},
    Extension{".svg", "image/svg+xml"},
    Extension{".png", "image/png"},
    Extension{".ico", "image/x-icon"},
    Extension{".woff2", "application/font-woff"},
    Extension{".woff", "application/font-woff"},
    Extension{".ttf", "application/font-sfnt"},
    Extension{".otf", "application/font-sfnt"},
};

// Pages get nonces and a policy and are not served in ranges, so a new page extension has to be
// added here as well as to kExtensions.
bool isPage(std::string_view key) {
  return key.ends_with(".html") || key.ends_with(".htm");
}

}  // namespace

bool isHostPage(std::string_view uri) {
  return uri.starts_with(kAssetOrigin) && uri.size() > kAssetOrigin.size() &&
         uri[kAssetOrigin.size()] == '/';
}

std::string decodeRequestPath(std::string_view rawPath) {
  // Stripping comes before decoding, so an escaped slash at the end survives: "/docs%2F" becomes
  // "/docs/", while "/docs/" becomes "/docs".
  if (rawPath.ends_with('/')) {
    rawPath.remove_suffix(1);
  }
  std::string bytes;
  bytes.reserve(rawPath.size());
  for (std::size_t i = 0; i < rawPath.size(); ++i) {
    int high = -1;
    int low = -1;
    if (rawPath[i] == '%' && i + 2 < rawPath.size()) {
      high = hexDigitValue(rawPath[i + 1]);
      low = hexDigitValue(rawPath[i + 2]);
    }
    if (high >= 0 && low >= 0) {
      // "%20" gives 2 * 16 + 0 = 32, a space. Decoded bytes are not scanned again, so "%2541"
      // yields "%41" and not "A".
      bytes += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      bytes += rawPath[i];  // a "%" that starts no escape stays as it is
    }
  }
  // Checked once all escapes are joined, because one character can span several: "%C3%A9" is two
  // bytes but a single letter.
  return sanitizeUtf8(bytes);
}

AssetLookup lookupAsset(const pack::PackedStore& files, std::string_view decodedPath) {
  std::string path(decodedPath);
  if (path.empty() || path == "/") {
    path = kEntryPage;
  } else if (path.front() != '/') {
    path.insert(path.begin(), '/');
  }
  // The packer's keys have no leading "/".
  auto find = [&files](const std::string& key) {
    return files.find(std::string_view(key).substr(1));
  };
  // The order decides ties: with both "docs.html" and "docs/index.html" in the store, "/docs"
  // would get the former.
  for (const std::string& candidate : {path, path + ".html", path + "/index.html"}) {
    if (const pack::PackedEntry* entry = find(candidate)) {
      return {entry, true};
    }
  }
  // Any other path gets the entry page with 200, as a page address that the interface knows
  // and the store does not would; the not-found page is served only when asked for by name. A
  // script module that is missing then fails as a script, the entry page being "text/html".
  return {find(std::string(kEntryPage)), false};
}

std::string contentTypeFor(std::string_view key, std::string_view body) {
  for (const Signature& signature : kSignatures) {
    if (body.starts_with(signature.magic)) {
      return std::string(signature.contentType);
    }
  }
  for (const Extension& extension : kExtensions) {
    if (key.ends_with(extension.suffix)) {
      return std::string(extension.contentType);
    }
  }
  return "application/octet-stream";
}

std::optional<ByteRange> requestedRange(std::string_view header, std::size_t size) {
  constexpr std::string_view kUnit = "bytes=";
  std::size_t dash = header.find('-');
  if (!header.starts_with(kUnit) || dash == std::string_view::npos) {
    return std::nullopt;
  }
  // The digits must be consumed to the end, so "1,3-4" from a list of ranges is refused, as are an
  // empty string and a number too large for size_t.
  auto number = [](std::string_view digits) -> std::optional<std::size_t> {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
      return std::nullopt;
    }
    return value;
  };
  // The unit contains no "-", so the first dash lies at or after its end and the subtraction
  // cannot wrap.
  std::optional<std::size_t> first = number(header.substr(kUnit.size(), dash - kUnit.size()));
  std::string_view lastDigits = header.substr(dash + 1);
  // For an empty file size - 1 wraps to the largest value, but it goes unused: any first position
  // is then >= size and is refused below.
  std::optional<std::size_t> last = lastDigits.empty() ? size - 1 : number(lastDigits);
  if (!first || !last || *first >= size || *last < *first) {
    return std::nullopt;
  }
  // Clamping before adding 1 keeps the largest size_t from overflowing. For "bytes=5-100" of 9
  // bytes this gives min(100, 8) + 1 = 9, the range [5, 9).
  return ByteRange{*first, std::min(*last, size - 1) + 1};
}

namespace {

Result<ServedAsset> servePart(const pack::PackedStore& files,
                              const pack::PackedEntry& entry,
                              ByteRange range) {
  std::optional<std::string> prefix = files.readPrefix(entry, range.end);
  if (!prefix) {
    return Error{"The asset store's copy of /" + std::string(entry.key) + " is damaged"};
  }
  ServedAsset served;
  served.status = 206;
  served.key = std::string("/").append(entry.key);
  served.contentType = contentTypeFor(entry.key, {});
  // The header's last position is inclusive and ByteRange's end is not: [5, 9) of 9 bytes is
  // written "bytes 5-8/9".
  served.contentRange = "bytes " + std::to_string(range.start) + "-" +
                        std::to_string(range.end - 1) + "/" + std::to_string(entry.rawSize);
  served.body = prefix->substr(range.start);
  return served;
}

}  // namespace

Result<ServedAsset> serveAsset(const AssetStore& store,
                               std::string_view rawPath,
                               const NonceSource& freshNonce,
                               std::string_view rangeHeader) {
  AssetLookup lookup = lookupAsset(*store.files, decodeRequestPath(rawPath));
  const pack::PackedEntry* entry = lookup.entry;
  if (!entry) {
    return Error{"The asset store has no entry page"};
  }
  // servePart neither replaces nonces nor sets a policy, so pages must not reach it. A header that
  // names no usable range falls through to the whole file.
  if (lookup.found && !isPage(entry->key) && !rangeHeader.empty()) {
    if (std::optional<ByteRange> range = requestedRange(rangeHeader, entry->rawSize)) {
      return servePart(*store.files, *entry, *range);
    }
  }
  std::optional<std::string> body = store.files->read(*entry);
  if (!body) {
    return Error{"The asset store's copy of /" + std::string(entry->key) + " is damaged"};
  }
  ServedAsset served;
  served.status = 200;
  served.key = std::string("/").append(entry->key);
  served.contentType = contentTypeFor(entry->key, *body);
  if (isPage(entry->key)) {
    // The body and the policy must carry the same nonces, so the policy is built from what this
    // replacement returns. Without digests the policy gets no hash sources.
    PageNonces nonces = replaceNonceTokens(*body, freshNonce);
    const pack::PageDigests* page = store.digests ? store.digests->find(entry->key) : nullptr;
    served.contentPolicy =
        pagePolicy(store.basePolicy, nonces,
                   store.digests ? store.digests->scriptFiles : std::span<const std::string_view>(),
                   page ? page->inlineScripts : std::span<const std::string_view>());
  }
  served.body = std::move(*body);
  return served;
}

}  // namespace quillon::host
