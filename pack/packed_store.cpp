/*
 * Finds entries by key in a sorted table and returns their bytes, copied as they are for plain
 * entries and run through Brotli for the others. Whole reads use the one-shot decoder and must
 * match the recorded size exactly, while prefix reads stream and stop early. The compressor is the
 * counterpart that produces such streams.
 */
#include "pack/packed_store.h"

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <algorithm>
#include <memory>

namespace quillon::pack {

const PackedEntry* PackedStore::find(std::string_view key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const PackedEntry& e, std::string_view k) { return e.key < k; });
  // The search yields the first key not less than the wanted one, so equality still has to be
  // checked: looking for "b" among "a" and "c" lands on "c".
  if (it == entries_.end() || it->key != key) {
    return nullptr;
  }
  return &*it;
}

std::optional<std::string> PackedStore::read(std::string_view key) const {
  const PackedEntry* entry = find(key);
  if (!entry) {
    return std::nullopt;
  }
  return read(*entry);
}

std::optional<std::string> PackedStore::read(const PackedEntry& entry) const {
  if (entry.plain) {
    const std::span<const unsigned char> bytes = compressed(entry);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  return decompress(compressed(entry), entry.rawSize);
}

std::optional<std::string> PackedStore::readPrefix(const PackedEntry& entry,
                                                   std::size_t length) const {
  // Clamped to the file's size, because for a plain entry a longer read would run into the next
  // entry's bytes.
  const std::size_t wanted = std::min<std::size_t>(length, entry.rawSize);
  if (entry.plain) {
    return std::string(reinterpret_cast<const char*>(compressed(entry).data()), wanted);
  }
  return decompressPrefix(compressed(entry), wanted);
}

std::optional<std::string> decompressPrefix(std::span<const unsigned char> data,
                                            std::size_t length) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) {
    return std::nullopt;
  }
  std::string out(length, '\0');
  char placeholder = 0;
  std::size_t inLeft = data.size();
  const auto* in = data.data();
  std::size_t outLeft = length;
  // With a length of zero the loop never runs, and the result is an empty string whatever the data
  // holds.
  auto* next = reinterpret_cast<uint8_t*>(length ? out.data() : &placeholder);
  // Stops as soon as the wanted bytes are out: a stream asking for more output is not an error.
  while (outLeft > 0) {
    BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &inLeft, &in, &outLeft, &next, nullptr);
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
      continue;
    }
    // Reached when the stream is damaged, wants more input than there is, or ends properly with
    // bytes still owed.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || outLeft > 0) {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> decompress(std::span<const unsigned char> data, std::size_t rawSize) {
  std::string out(rawSize, '\0');
  std::size_t outSize = rawSize;
  // An empty file compresses to a stream that still needs a non-null output buffer.
  char placeholder = 0;
  auto* target = reinterpret_cast<uint8_t*>(rawSize ? out.data() : &placeholder);
  // A stream longer than rawSize fails in the decoder for lack of room; a shorter one succeeds and
  // is caught by the size comparison.
  if (BrotliDecoderDecompress(data.size(), data.data(), &outSize, target) !=
          BROTLI_DECODER_RESULT_SUCCESS ||
      outSize != rawSize) {
    return std::nullopt;
  }
  return out;
}

std::string compress(std::string_view data, int quality) {
  std::size_t outSize = BrotliEncoderMaxCompressedSize(data.size());
  if (outSize == 0) {
    outSize = 16;
  }
  std::string out(outSize, '\0');
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, data.size(),
                             reinterpret_cast<const uint8_t*>(data.data()), &outSize,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    // Empty means failure without ambiguity, since even empty input compresses to at least one
    // byte.
    return {};
  }
  // The encoder has replaced the upper bound in outSize with the number of bytes it wrote.
  out.resize(outSize);
  return out;
}

}  // namespace quillon::pack
