// Build-time digests of the files a store serves, and the Base64 that carries bytes as text.
// Header-only so that the packer and the host share it without another library.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::pack {
namespace detail {

inline constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// `bits` must lie between 1 and 31, as shifting a 32-bit value by 32 is undefined. For example, 1
// rotated by 7 is 1 << 25.
constexpr std::uint32_t rotateRight(std::uint32_t value, int bits) {
  return (value >> bits) | (value << (32 - bits));
}

// Mixes exactly 64 bytes into `state` in place. Additions wrap modulo 2^32, as the algorithm
// requires, which unsigned arithmetic guarantees.
inline void compressBlock(std::uint32_t state[8], const unsigned char* block) {
  std::uint32_t w[64];
  for (std::size_t i = 0; i < 16; ++i) {
    // Bytes are read high byte first on any machine: 61 62 63 80 in hex becomes 0x61626380.
    w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
           std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
  }
  // Each further word draws on words up to sixteen places back, so they have to be filled in
  // ascending order.
  for (int i = 16; i < 64; ++i) {
    std::uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
    std::uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
    std::uint32_t choice = (e & f) ^ (~e & g);
    std::uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
    std::uint32_t s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
    std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    std::uint32_t t2 = s0 + majority;
    // The shift runs from h down to a so that each old value is read before it is overwritten; t1
    // and t2 are computed first for the same reason.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // Added to the old state, not assigned, which chains each block to those before it.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

// The position of a character is its six-bit value. base64Value() is the inverse and has to change
// along with it.
inline constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for anything outside the alphabet, "=" included, so the decoder deals with padding
// before it asks. For example, 'a' is 26 and '0' is 52.
inline int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') {
    return c - 'A';
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a' + 26;
  }
  if (c >= '0' && c <= '9') {
    return c - '0' + 52;
  }
  if (c == '+') {
    return 62;
  }
  if (c == '/') {
    return 63;
  }
  return -1;
}

// Changes ASCII letters only, independent of the locale, so the bytes of UTF-8 text pass through
// untouched.
inline char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `prefix` must already be lower case, since only the text is folded. `at` must not exceed the
// text's size, or the unsigned subtraction would wrap.
inline bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[at + i]) != prefix[i]) {
      return false;
    }
  }
  return true;
}

inline std::size_t findNoCase(std::string_view text, std::size_t from, std::string_view needle) {
  for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
    if (startsWithNoCase(text, at, needle)) {
      return at;
    }
  }
  return std::string_view::npos;
}

inline bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

struct OpeningTag {
  // Stays npos when the text ends inside the tag.
  std::size_t end = std::string_view::npos;  // just past the closing ">"
  bool hasSrc = false;
};

// Reads the attributes of a tag whose name ends at `at`, honouring quoted values.
inline OpeningTag readOpeningTag(std::string_view html, std::size_t at) {
  OpeningTag tag;
  while (at < html.size()) {
    char c = html[at];
    if (c == '>') {
      tag.end = at + 1;
      return tag;
    }
    // A slash separates attributes like white space does, so "<script/src=a>" still shows its src.
    if (isSpace(c) || c == '/') {
      ++at;
      continue;
    }
    std::size_t nameStart = at;
    while (at < html.size() && !isSpace(html[at]) && html[at] != '=' && html[at] != '>' &&
           html[at] != '/') {
      ++at;
    }
    std::string name;
    for (char n : html.substr(nameStart, at - nameStart)) {
      name += lower(n);
    }
    // The whole name is compared, so "data-src" does not count, and a later attribute cannot reset
    // the flag.
    tag.hasSrc = tag.hasSrc || name == "src";
    while (at < html.size() && isSpace(html[at])) {
      ++at;
    }
    if (at < html.size() && html[at] == '=') {
      ++at;
      while (at < html.size() && isSpace(html[at])) {
        ++at;
      }
      if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
        // Jumping to the matching quote keeps a ">" inside the value from ending the tag. An
        // unclosed quote consumes the rest, which leaves `end` at npos.
        std::size_t close = html.find(html[at], at + 1);
        at = close == std::string_view::npos ? html.size() : close + 1;
      } else {
        // A slash belongs to an unquoted value, as in src=/a/b.js.
        while (at < html.size() && !isSpace(html[at]) && html[at] != '>') {
          ++at;
        }
      }
    }
  }
  return tag;
}

// Turns both CR LF and a lone CR into one LF: "a\r\nb\rc" becomes "a\nb\nc".
inline std::string normaliseLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace detail

inline std::array<unsigned char, 32> sha256(std::string_view data) {
  std::uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  // The part made of full blocks: for 150 bytes it is 128, leaving 22 for the tail.
  std::size_t whole = data.size() / 64 * 64;
  for (std::size_t at = 0; at < whole; at += 64) {
    detail::compressBlock(state, bytes + at);
  }
  // The tail, the 0x80 marker and the bit length fill one or two last blocks.
  unsigned char tail[128] = {};
  std::size_t rest = data.size() - whole;
  for (std::size_t i = 0; i < rest; ++i) {
    tail[i] = bytes[whole + i];
  }
  tail[rest] = 0x80;
  // The marker and the eight length bytes must fit behind the rest: 55 bytes left fill one block
  // exactly, 56 need a second.
  std::size_t tailSize = rest + 1 + 8 <= 64 ? 64 : 128;
  std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
  for (int i = 0; i < 8; ++i) {
    // The bit length sits at the very end, high byte first; the zeros between it and the marker
    // come from the array's initialisation. For three bytes of data, the last byte is 24.
    tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
  }
  for (std::size_t at = 0; at < tailSize; at += 64) {
    detail::compressBlock(state, tail + at);
  }
  std::array<unsigned char, 32> digest{};
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 4; ++j) {
      digest[4 * i + j] = static_cast<unsigned char>(state[i] >> (24 - 8 * j));
    }
  }
  return digest;
}

// Standard Base64 (RFC 4648, "+/" and "=" padding).
inline std::string base64Encode(std::string_view bytes) {
  std::string out;
  // Exact size, with each started group of three taking four characters: 4 bytes give 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3) {
    // The casts to unsigned char keep bytes above 127 from turning negative. "Man" makes 0x4d616e,
    // whose six-bit parts 19, 22, 5 and 46 give "TWFu".
    std::uint32_t group = std::uint32_t{static_cast<unsigned char>(bytes[at])} << 16 |
                          std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 8 |
                          static_cast<unsigned char>(bytes[at + 2]);
    out += detail::kAlphabet[group >> 18];
    out += detail::kAlphabet[(group >> 12) & 63];
    out += detail::kAlphabet[(group >> 6) & 63];
    out += detail::kAlphabet[group & 63];
  }
  std::size_t rest = bytes.size() - at;
  if (rest > 0) {
    // The missing bytes count as zero bits, and "=" fills the group up to four: "M" gives "TQ==",
    // "Ma" gives "TWE=".
    std::uint32_t group = std::uint32_t{static_cast<unsigned char>(bytes[at])} << 16;
    if (rest == 2) {
      group |= std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 8;
    }
    out += detail::kAlphabet[group >> 18];
    out += detail::kAlphabet[(group >> 12) & 63];
    out += rest == 2 ? detail::kAlphabet[(group >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Nothing for text that is not padded standard Base64 (white space included).
inline std::optional<std::string> base64Decode(std::string_view text) {
  // Empty text passes this check and decodes to an empty string, not to nothing.
  if (text.size() % 4 != 0) {
    return std::nullopt;
  }
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    bool last = at + 4 == text.size();
    int padding = 0;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      char c = text[at + i];
      // Padding is accepted only in the last two places of the final group. The shift keeps the
      // earlier characters aligned, so "TQ==" still yields 0x4d in the top byte.
      if (c == '=' && last && i >= 2) {
        ++padding;
        group <<= 6;
        continue;
      }
      int value = detail::base64Value(c);
      if (value < 0 || padding > 0) {
        return std::nullopt;  // a foreign character, or data after padding
      }
      group = group << 6 | static_cast<std::uint32_t>(value);
    }
    out += static_cast<char>(group >> 16);
    if (padding < 2) {
      out += static_cast<char>((group >> 8) & 0xff);
    }
    if (padding < 1) {
      out += static_cast<char>(group & 0xff);
    }
  }
  return out;
}

// The content-policy hash source of a script: "'sha256-" Base64 of its SHA-256 "'".
inline std::string scriptHashSource(std::string_view script) {
  // Hashes the bytes exactly as given, so line ends must have been normalised beforehand, as
  // inlineScripts() does. The single quotes are part of the source expression, and the 32 digest
  // bytes become 44 characters.
  auto digest = sha256(script);
  return "'sha256-" +
         base64Encode(std::string_view(reinterpret_cast<const char*>(digest.data()), 32)) + "'";
}

// The texts of a page's inline script elements (those without a src attribute), in document
// order, as the browser hashes them: line ends normalised to LF, nothing else changed.
// Scripts inside comments do not count.
inline std::vector<std::string> inlineScripts(std::string_view html) {
  std::vector<std::string> scripts;
  std::size_t at = 0;
  while ((at = html.find('<', at)) != std::string_view::npos) {
    if (html.compare(at, 4, "<!--") == 0) {
      std::size_t close = html.find("-->", at + 4);
      // An unclosed comment swallows the rest of the page.
      at = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    // The character after the name has to end it, or "<scripture>" would pass for a script.
    bool isScript = detail::startsWithNoCase(html, at, "<script") &&
                    (at + 7 == html.size() || detail::isSpace(html[at + 7]) ||
                     html[at + 7] == '>' || html[at + 7] == '/');
    if (!isScript) {
      ++at;
      continue;
    }
    detail::OpeningTag tag = detail::readOpeningTag(html, at + 7);
    // The page ends within the opening tag, so there is no content to collect.
    if (tag.end == std::string_view::npos) {
      break;
    }
    // The content ends at the first "</script" in any letter case, even within a string literal of
    // the script; without one it runs to the end of the page.
    std::size_t close = detail::findNoCase(html, tag.end, "</script");
    std::size_t contentEnd = close == std::string_view::npos ? html.size() : close;
    if (!tag.hasSrc) {
      scripts.push_back(detail::normaliseLineEnds(html.substr(tag.end, contentEnd - tag.end)));
    }
    // Continues behind the content even for scripts with a src, so that a "<!--" or "<script"
    // inside a script is not taken for markup.
    at = contentEnd;
  }
  return scripts;
}

}  // namespace quillon::pack
