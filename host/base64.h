// Base64 at the host's edges: bytes to text for nonces (GLib's encoder), and the strict decoder
// of the bodies the page sends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::host {

// Standard Base64 with "=" padding.
std::string base64Encode(std::string_view bytes);

// Decodes padded standard Base64 (nothing else, no white space) over itself, so a large body
// needs no second buffer: the number of bytes now at the start of `text`, or nothing when the
// text is not such Base64 (the buffer's content is then unspecified).
std::optional<std::size_t> decodeBase64InPlace(char* text, std::size_t size);

}  // namespace quillon::host
