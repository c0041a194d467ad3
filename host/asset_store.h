// The interface's files, compiled into the executable, and how one request of the web view for
// a path under the host's origin is answered from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "host/content_policy.h"
#include "pack/packed_store.h"
#include "pack/store_digests.h"

namespace quillon::host {

struct AssetStore {
  const pack::PackedStore* files = nullptr;
  const pack::StoreDigests* digests = nullptr;
  std::string_view basePolicy = kBasePolicy;
};

inline constexpr std::string_view kEntryPage = "/index.html";
inline constexpr std::string_view kNotFoundPage = "/404.html";

// The private origin the pages are served under.
inline constexpr std::string_view kAssetScheme = "quillon";
inline constexpr std::string_view kAssetOrigin = "quillon://app";

// Whether an address is one of the host's own pages: exactly the private origin, any path.
bool isHostPage(std::string_view uri);

struct ServedAsset {
  int status = 200;  // 206 for a part of a file
  std::string key;   // the file served, in its leading-"/" form
  std::string contentType;
  std::string body;
  std::string contentPolicy;  // for pages only
  std::string contentRange;   // for a part of a file (status 206) only
};

// The bytes [start, end) of a file of `size` bytes that a "Range" header asks for: one range,
// "bytes=a-b" or "bytes=a-", within the file. Anything else asks for the whole file.
struct ByteRange {
  std::size_t start = 0;
  std::size_t end = 0;
};
std::optional<ByteRange> requestedRange(std::string_view header, std::size_t size);

// The request path with one trailing "/" removed and percent-escapes decoded; invalid UTF-8
// becomes U+FFFD.
std::string decodeRequestPath(std::string_view rawPath);

// The first of: the path, the path with ".html", the path with "/index.html", the entry page.
// Keys are compared in their leading-"/" form; "" and "/" mean the entry page. No entry only
// when the store lacks even the entry page.
struct AssetLookup {
  const pack::PackedEntry* entry = nullptr;
  bool found = false;  // false for the entry page standing in for a path the store lacks
};
AssetLookup lookupAsset(const pack::PackedStore& files, std::string_view decodedPath);

// By the body's signature, or where that says nothing by the key's extension.
std::string contentTypeFor(std::string_view key, std::string_view body);

// The whole answer to one request; pages get fresh nonces and their content policy. A file
// other than a page that is found is answered in part (206) when `rangeHeader` names a range of
// it; the file is then decompressed only up to the range's end.
Result<ServedAsset> serveAsset(const AssetStore& store,
                               std::string_view rawPath,
                               const NonceSource& freshNonce,
                               std::string_view rangeHeader = {});

}  // namespace quillon::host
