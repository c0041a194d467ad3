// For the tests: an asset store built in memory from a few files, with the digests the packer
// would take from the interface build's manifest for them: one per script file, and per page one
// for each of the inline scripts the test names.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/asset_store.h"
#include "tools/pack/digest_manifest.h"

namespace quillon::host {

using Files = std::map<std::string, std::string>;
// A page's inline script texts, in document order.
using PageScripts = std::map<std::string, std::vector<std::string>>;

// The content-policy hash source of a script text.
inline std::string hashSourceOf(std::string_view script) {
  return "'" + pack::sha256Source(script) + "'";
}

class FixtureStore {
 public:
  explicit FixtureStore(const Files& files, const PageScripts& inlineScripts = {}) {
    for (const auto& [key, body] : files) {  // std::map: sorted by key, as the store needs
      std::string compressed = pack::compress(body);
      entries_.push_back({"", static_cast<std::uint32_t>(blob_.size()),
                          static_cast<std::uint32_t>(compressed.size()),
                          static_cast<std::uint32_t>(body.size())});
      keys_.push_back(key);
      blob_ += compressed;
      if (key.ends_with(".js")) {
        scriptFiles_.push_back(hashSourceOf(body));
      }
      if (key.ends_with(".html")) {
        std::vector<std::string> hashes;
        if (auto scripts = inlineScripts.find(key); scripts != inlineScripts.end()) {
          for (const std::string& script : scripts->second) {
            hashes.push_back(hashSourceOf(script));
          }
        }
        pageHashes_.emplace_back(key, std::move(hashes));
      }
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      entries_[i].key = keys_[i];
    }
    for (const std::string& hash : scriptFiles_) {
      scriptFileViews_.push_back(hash);
    }
    pageViews_.reserve(pageHashes_.size());
    for (const auto& [page, hashes] : pageHashes_) {
      auto& views = pageViews_.emplace_back();
      for (const std::string& hash : hashes) {
        views.push_back(hash);
      }
    }
    for (std::size_t i = 0; i < pageHashes_.size(); ++i) {
      pages_.push_back({pageHashes_[i].first, pageViews_[i]});
    }
    files_ = std::make_unique<pack::PackedStore>(
        entries_, reinterpret_cast<const unsigned char*>(blob_.data()));
    digests_ = {scriptFileViews_, pages_};
  }

  FixtureStore(const FixtureStore&) = delete;
  FixtureStore& operator=(const FixtureStore&) = delete;

  AssetStore store() const { return {files_.get(), &digests_}; }
  const std::vector<std::string>& scriptFileHashes() const { return scriptFiles_; }

 private:
  std::vector<std::string> keys_;
  std::vector<pack::PackedEntry> entries_;
  std::string blob_;
  std::vector<std::string> scriptFiles_;
  std::vector<std::pair<std::string, std::vector<std::string>>> pageHashes_;
  std::vector<std::string_view> scriptFileViews_;
  std::vector<std::vector<std::string_view>> pageViews_;
  std::vector<pack::PageDigests> pages_;
  std::unique_ptr<pack::PackedStore> files_;
  pack::StoreDigests digests_;
};

}  // namespace quillon::host
