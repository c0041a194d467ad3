#include "host/base64.h"

#include <glib.h>

#include <cstdint>

namespace quillon::host {
namespace {

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') {
    return c - 'A';
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a' + 26;
  }
  if (c >= '0' && c <= '9') {
    return c - '0' + 52;
  }
  return c == '+' ? 62 : c == '/' ? 63 : -1;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

std::optional<std::size_t> decodeBase64InPlace(char* text, std::size_t size) {
  if (size % 4 != 0) {
    return std::nullopt;
  }
  // Each group of four characters becomes at most three bytes written behind the next group
  // read, so writing never overtakes reading.
  std::size_t out = 0;
  for (std::size_t at = 0; at < size; at += 4) {
    bool last = at + 4 == size;
    int padding = 0;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      char c = text[at + i];
      if (c == '=' && last && i >= 2) {
        ++padding;
        group <<= 6;
        continue;
      }
      int value = base64Value(c);
      if (value < 0 || padding > 0) {
        return std::nullopt;  // a foreign character, or data after padding
      }
      group = group << 6 | static_cast<std::uint32_t>(value);
    }
    text[out++] = static_cast<char>(group >> 16);
    if (padding < 2) {
      text[out++] = static_cast<char>((group >> 8) & 0xff);
    }
    if (padding < 1) {
      text[out++] = static_cast<char>(group & 0xff);
    }
  }
  return out;
}

}  // namespace quillon::host
