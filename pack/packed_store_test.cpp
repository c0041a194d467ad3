/*
 * Exercises prefix decompression and store reads on data compressed within the tests themselves.
 * The free functions are tried on a long text, at the edges of its length and on damaged streams.
 * The store tests build small blobs and entry tables by hand, as the packer would lay them out.
 */
#include "pack/packed_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::pack {
namespace {

// Returns a view, so the string has to outlive its use; a temporary lasts until the end of the
// full expression, which suffices for the calls below.
std::span<const unsigned char> bytesOf(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// A text long enough to span several of the decoder's output blocks.
std::string sampleText() {
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) {
    // The multiplication scatters the numbers so that neighbouring lines differ irregularly: i = 1
    // gives 7919, and i = 2 gives 15838 % 10007 = 5831.
    text += "line " + std::to_string(i * 7919 % 10007) + " of the sample\n";
  }
  return text;
}

TEST(PackedStore, DecompressesAPrefixOfEveryLength) {
  const std::string text = sampleText();
  const std::string packed = compress(text);
  // Covers nothing, a single byte, a block, the middle, and both sides of the point where the
  // stream ends.
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, text.size() / 2,
                             text.size() - 1, text.size()}) {
    std::optional<std::string> prefix = decompressPrefix(bytesOf(packed), length);
    ASSERT_TRUE(prefix) << length;
    EXPECT_EQ(*prefix, text.substr(0, length)) << length;
  }
}

TEST(PackedStore, RefusesAPrefixTheStreamCannotGive) {
  const std::string text = sampleText();
  const std::string packed = compress(text);
  // Longer than the file; a stream cut short; bytes that are no stream at all.
  EXPECT_FALSE(decompressPrefix(bytesOf(packed), text.size() + 1));
  // The cut stream runs out of input before the whole text is out.
  EXPECT_FALSE(decompressPrefix(bytesOf(packed.substr(0, packed.size() / 2)), text.size()));
  EXPECT_FALSE(decompressPrefix(bytesOf(std::string(64, '\xff')), 10));
}

TEST(PackedStore, ReadsAPrefixOfAnEntryNoLongerThanTheFile) {
  const std::string text = "the whole file";
  const std::string packed = compress(text);
  const std::vector<unsigned char> blob(packed.begin(), packed.end());
  const PackedEntry entries[] = {{"file.txt", 0, static_cast<std::uint32_t>(packed.size()),
                                  static_cast<std::uint32_t>(text.size())}};
  PackedStore store(entries, blob.data());
  EXPECT_EQ(store.readPrefix(entries[0], 3), "the");
  // 1000 is cut down to the 14 bytes of the file instead of failing.
  EXPECT_EQ(store.readPrefix(entries[0], 1000), text);
}

// An entry stored as it is reads back whole or in part, like a compressed one.
TEST(PackedStore, ReadsAnEntryStoredAsItIs) {
  const std::string text = "stored plain";
  // The blob is a compressed stream followed directly by raw text, so the stream's length is also
  // the offset of the text.
  const std::string packed = compress("before") + text;
  const std::vector<unsigned char> blob(packed.begin(), packed.end());
  const auto at = static_cast<std::uint32_t>(packed.size() - text.size());
  const auto size = static_cast<std::uint32_t>(text.size());
  // Here `at` serves as the size of the first entry and the offset of the second. The keys stay in
  // order because find() searches by halves.
  const PackedEntry entries[] = {{"a.txt", 0, at, 6}, {"b.txt", at, size, size, true}};
  PackedStore store(entries, blob.data());
  EXPECT_EQ(store.read("a.txt"), "before");
  EXPECT_EQ(store.read("b.txt"), text);
  EXPECT_EQ(store.readPrefix(entries[1], 6), "stored");
  EXPECT_EQ(store.readPrefix(entries[1], 1000), text);
}

}  // namespace
}  // namespace quillon::pack
