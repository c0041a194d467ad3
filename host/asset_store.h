// The interface's files, compiled into the executable, and how one request of the web view for
// a path under the host's origin is answered from them.
#pragma once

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

// The private origin the pages are served under.
inline constexpr std::string_view kAssetScheme = "quillon";
inline constexpr std::string_view kAssetOrigin = "quillon://app";

// Whether an address is one of the host's own pages: exactly the private origin, any path.
bool isHostPage(std::string_view uri);

struct ServedAsset {
  std::string key;  // the file found, in its leading-"/" form
  std::string contentType;
  std::string body;
  std::string contentPolicy;  // for pages only
};

// The request path with one trailing "/" removed and percent-escapes decoded; invalid UTF-8
// becomes U+FFFD.
std::string decodeRequestPath(std::string_view rawPath);

// The first of: the path, the path with ".html", the path with "/index.html", the entry page.
// Keys are compared in their leading-"/" form; "" and "/" mean the entry page. Nothing only
// when the store lacks even the entry page.
const pack::PackedEntry* lookupAsset(const pack::PackedStore& files, std::string_view decodedPath);

// By the body's signature, or where that says nothing by the key's extension.
std::string contentTypeFor(std::string_view key, std::string_view body);

// The whole answer to one request; pages get fresh nonces and their content policy.
Result<ServedAsset> serveAsset(const AssetStore& store,
                               std::string_view rawPath,
                               const NonceSource& freshNonce);

}  // namespace quillon::host
