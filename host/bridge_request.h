// The messages of the native bridge. The page sends one JSON text per request:
//   {"service": "dialog", "operation": "save", "args": {"options": {...}}}
//   {"service": "fs", "operation": "write_file", "body": "<Base64>", "headers": {"path": ...}}
// or, for a byte body, the text without "body" and the bytes beside it as Base64 text of their
// own (script messages carry texts, not byte arrays); and gets one text back:
// {"ok": true, "value": ...} or {"ok": false, "error": "<text>"}.
// Everything here checks what arrives; nothing trusts the page.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/result.h"
#include "host/base64.h"  // the byte bodies arrive as Base64 text
#include "host/bridge_reply.h"
#include "host/permissions.h"

namespace quillon::host {

// Bytes that stay where they arrived: `bytes` is valid while `owner` lives.
struct ByteBody {
  std::string_view bytes;
  std::shared_ptr<const void> owner;
};

struct RawBody {
  ByteBody body;
  std::map<std::string, std::string> headers;
};

struct BridgeRequest {
  std::string service;
  std::string operation;
  nlohmann::json args = nlohmann::json::object();  // named arguments, when there is no body
  std::optional<RawBody> body;
};

// Larger messages (and bodies) are refused before they are parsed or copied: by the relay in
// the page, before WebKit copies them into this process, and again here. Larger files travel
// in pieces of this size (file_transfer.h).
inline constexpr std::size_t kMaxMessageBytes = 4u << 20;
inline constexpr std::string_view kTooLargeText = "malformed request: larger than 4 MiB";
// Deeper JSON is refused while it is parsed: nothing the bridge takes nests near this, and a
// value nested without bound would exhaust the stack of whatever walks it.
inline constexpr int kMaxNestingDepth = 32;

// Base64 text of kMaxMessageBytes bytes: longer text beside a request is refused uncopied.
inline constexpr std::size_t kMaxBase64Chars = (kMaxMessageBytes + 2) / 3 * 4;

// A JSON text nested at most kMaxNestingDepth deep; nothing when it is not JSON or deeper.
// The implicit moves throw nothing; clang-tidy reads nlohmann::json's member initialiser into
// them.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct ParsedJson {
  nlohmann::json value;
  bool tooDeep = false;
};
ParsedJson parseLimitedJson(std::string_view text);

// The request's shape, then its permission: a request the set does not grant fails here. With
// `body`, the text names the request and its headers and the bytes come beside it.
Result<BridgeRequest> parseBridgeRequest(std::string_view message,
                                         const PermissionSet& permissions,
                                         std::string_view windowLabel,
                                         std::optional<ByteBody> body = std::nullopt);

// Percent-escapes decoded strictly: nothing for a broken escape or invalid UTF-8.
std::optional<std::string> decodeUriComponent(std::string_view text);

}  // namespace quillon::host
