// A read-only store of files compiled into a binary, each compressed on its own with Brotli
// (or, where named, stored as it is) and looked up by an exact key. The packer (packer.cpp) writes
// the tables at build time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillon::pack {

struct PackedEntry {
  std::string_view key;
  std::uint32_t offset;   // into the store's blob
  std::uint32_t size;     // compressed bytes
  std::uint32_t rawSize;  // bytes after decompression
  // Stored as it is: a file read at nearly every start, whose decompression would cost more
  // than its few kilobytes of binary.
  bool plain = false;
};

class PackedStore {
 public:
  // `entries` must be sorted by key (bytewise), as the packer writes them.
  constexpr PackedStore(std::span<const PackedEntry> entries, const unsigned char* blob)
      : entries_(entries), blob_(blob) {}

  std::span<const PackedEntry> entries() const { return entries_; }
  const PackedEntry* find(std::string_view key) const;
  // The decompressed file, or nothing when the key is unknown or its stream is damaged.
  std::optional<std::string> read(std::string_view key) const;
  std::optional<std::string> read(const PackedEntry& entry) const;
  // The file's first `length` bytes (at most its size), decompressing no further than that.
  std::optional<std::string> readPrefix(const PackedEntry& entry, std::size_t length) const;
  // The entry's bytes as stored.
  std::span<const unsigned char> compressed(const PackedEntry& entry) const {
    return {blob_ + entry.offset, entry.size};
  }

 private:
  std::span<const PackedEntry> entries_;
  const unsigned char* blob_;
};

std::optional<std::string> decompress(std::span<const unsigned char> data, std::size_t rawSize);
// The first `length` bytes of the stream's output; nothing when the stream is damaged or ends
// before `length` bytes.
std::optional<std::string> decompressPrefix(std::span<const unsigned char> data,
                                            std::size_t length);
std::string compress(std::string_view data, int quality = 11);

}  // namespace quillon::pack
