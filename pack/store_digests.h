// The script digests of a packed page store, computed by the packer at build time: one per
// script file of the store, and per page one for each of its inline script elements. A host
// builds each page's content policy from them.
#pragma once

#include <span>
#include <string_view>

namespace quillon::pack {

struct PageDigests {
  std::string_view page;  // the page's key in the store, such as "index.html"
  std::span<const std::string_view> inlineScripts;
};

struct StoreDigests {
  std::span<const std::string_view> scriptFiles;  // one per .js or .mjs file, by key
  std::span<const PageDigests> pages;             // sorted by page key

  const PageDigests* find(std::string_view page) const {
    for (const PageDigests& entry : pages) {
      if (entry.page == page) {
        return &entry;
      }
    }
    return nullptr;
  }
};

}  // namespace quillon::pack
