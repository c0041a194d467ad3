/*
 * Checks the parts of a request before they are used, and words what does not fit as a "malformed
 * request" error. namedArgumentsOnly and byteBodyOnly settle the shape of the whole request and
 * refuse names outside the caller's list; the other checks take single values. A missing name is
 * not reported by the shape checks.
 */
#include "host/request_arguments.h"

#include <algorithm>

#include "core/common/utf8.h"
#include "host/decimal_text.h"

namespace quillon::host::arguments {

using nlohmann::json;

Error malformed(std::string_view what) {
  return Error{"malformed request: " + std::string(what)};
}

std::string requestName(const BridgeRequest& request) {
  return request.service + "." + request.operation;
}

// The pointer leads into `object`, so it holds only while that lives unchanged. nullptr means
// absent; a member set to null still gives a pointer.
const json* member(const json& object, std::string_view name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// Checks that `object` has only the named members.
std::optional<std::string> unknownMember(const json& object,
                                         std::initializer_list<std::string_view> known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (std::string_view name : known) {
      found = found || it.key() == name;
    }
    if (!found) {
      return it.key();
    }
  }
  return std::nullopt;
}

// Absent, null and "" all give an empty text, so a caller cannot tell them apart.
Result<std::string> optionalString(const json& object, std::string_view name) {
  const json* value = member(object, name);
  if (!value || value->is_null()) {
    return std::string();
  }
  if (!value->is_string()) {
    return malformed(std::string("'").append(name) + "' must be a text");
  }
  return value->get_ref<const std::string&>();
}

// The fallback covers absent and null only; a value of another type, such as "true" in quotes, is
// an error.
Result<bool> optionalBool(const json& object, std::string_view name, bool fallback) {
  const json* value = member(object, name);
  if (!value || value->is_null()) {
    return fallback;
  }
  if (!value->is_boolean()) {
    return malformed(std::string("'").append(name) + "' must be true or false");
  }
  return value->get<bool>();
}

// A positive whole number below 2^32, as JSON number or (for headers) as decimal text.
std::optional<std::uint32_t> resourceIdOf(const json& value) {
  // The range is checked in 64 bits before narrowing, since 4294967296 cast to 32 bits would turn
  // into 0.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > 0 &&
      value.get<std::uint64_t>() <= UINT32_MAX) {
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
  }
  // For numbers stored as signed. An unsigned one refused above comes through here too and fails
  // again: 0 is not positive, and 4294967296 is still too large.
  if (value.is_number_integer() && value.get<std::int64_t>() > 0 &&
      value.get<std::int64_t>() <= UINT32_MAX) {
    return static_cast<std::uint32_t>(value.get<std::int64_t>());
  }
  // The limit is handed to parseDecimal, but zero has to be turned down here.
  if (value.is_string()) {
    std::optional<std::uint64_t> id = parseDecimal(value.get_ref<const std::string&>(), UINT32_MAX);
    return id && *id > 0 ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*id))
                         : std::nullopt;
  }
  return std::nullopt;
}

Result<bool> namedArgumentsOnly(const BridgeRequest& request,
                                std::initializer_list<std::string_view> known) {
  if (request.body) {
    return malformed(requestName(request) + " takes named arguments, not a body");
  }
  if (auto unknown = unknownMember(request.args, known)) {
    return malformed("unknown argument '" + sanitizeUtf8(*unknown) + "' of " +
                     requestName(request));
  }
  // The value says nothing more; callers need only look for an error.
  return true;
}

// Checks that the request carries a byte body whose headers are all among `known`.
Result<bool> byteBodyOnly(const BridgeRequest& request,
                          std::initializer_list<std::string_view> known) {
  if (!request.body) {
    return malformed(requestName(request) + " needs a raw byte body");
  }
  // Headers are compared by exact text, and one that is known but absent passes.
  for (const auto& entry : request.body->headers) {
    if (std::find(known.begin(), known.end(), entry.first) == known.end()) {
      return malformed("unknown header '" + sanitizeUtf8(entry.first) + "'");
    }
  }
  return true;
}

// A file path as a request names it: present, and free of NUL characters.
Result<std::string> filePath(const std::string& path) {
  if (path.empty()) {
    return malformed("missing path");
  }
  // System calls end a path at the first NUL, so "a.txt", NUL, ".png" would open "a.txt" while the
  // checks saw the longer name.
  if (path.find('\0') != std::string::npos) {
    return malformed("the path holds a NUL character");
  }
  return path;
}

}  // namespace quillon::host::arguments
