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
#include "host/file_writer.h"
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

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

// dialog.save and dialog.open: {"options": {"defaultPath", "filters", "title", "multiple",
// "directory"}}, every field optional.
struct FileDialogRequest {
  std::string defaultPath;
  std::vector<FileFilter> filters;
  std::string title;
  bool multiple = false;   // dialog.open only
  bool directory = false;  // dialog.open only
};
Result<FileDialogRequest> parseFileDialogRequest(const BridgeRequest& request);

// fs.write_file and fs.write_text_file: the body, the percent-encoded "path" header and the
// "options" header (JSON: "append", "create", "createNew", all booleans).
struct FileWriteRequest {
  std::string path;
  std::string_view bytes;  // kept alive by `owner`
  std::shared_ptr<const void> owner;
  bool append = false;
  bool create = true;
  bool createNew = false;
};
Result<FileWriteRequest> parseFileWriteRequest(const BridgeRequest& request);

// fs.open: {"path": "<absolute path>", "options": {"write", "append", "truncate", "create",
// "createNew"}}, booleans, all false when missing. Files open for writing only: "read" is
// refused, and one of "write" and "append" is needed.
struct FileOpenRequest {
  std::string path;
  OpenMode mode;
};
Result<FileOpenRequest> parseFileOpenRequest(const BridgeRequest& request);

// fs.read_picked_file: {"path": "<absolute path>"}, a file the user picked in the open dialog.
Result<std::string> parseFileReadRequest(const BridgeRequest& request);

// fs.write: the body, and the header "rid" naming the resource fs.open answered.
struct ResourceWriteRequest {
  std::uint32_t resourceId = 0;
  std::string_view bytes;  // kept alive by `owner`
  std::shared_ptr<const void> owner;
};
Result<ResourceWriteRequest> parseResourceWriteRequest(const BridgeRequest& request);

// resources.close: {"rid": <resource id>}.
Result<std::uint32_t> parseResourceCloseRequest(const BridgeRequest& request);

// event.listen {"event"}, event.unlisten {"event", "eventId"}, event.emit {"event", "payload"}.
// Event names are 1 to 128 letters, digits, "-", "/", ":" and "_".
// The implicit moves throw nothing; clang-tidy reads nlohmann::json's member initialiser into
// them.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct EventRequest {
  std::string event;
  std::uint32_t listenerId = 0;      // unlisten only
  nlohmann::json payload = nullptr;  // emit only
};
// Taken by value: the payload is moved out, never copied, when the caller moves the request.
Result<EventRequest> parseEventRequest(BridgeRequest request);

// Requests that take nothing: named arguments, none of them.
Result<bool> checkNoArguments(const BridgeRequest& request);

// shell.open: {"path": "<address>"}; only web and mail addresses go to the system.
Result<std::string> parseOpenAddressRequest(const BridgeRequest& request);

// Percent-escapes decoded strictly: nothing for a broken escape or invalid UTF-8.
std::optional<std::string> decodeUriComponent(std::string_view text);

}  // namespace quillon::host
