// What every reader of a request's arguments checks: the named arguments or the byte body's
// headers it takes, and the shapes of their values. Shared by the readers of each service.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/bridge_request.h"

namespace quillon::host::arguments {

// "malformed request: <what>".
Error malformed(std::string_view what);
// "service.operation", as error messages name a request.
std::string requestName(const BridgeRequest& request);

// The member `name` of a JSON record, or null.
const nlohmann::json* member(const nlohmann::json& object, std::string_view name);
// The first member of `object` not among `known`.
std::optional<std::string> unknownMember(const nlohmann::json& object,
                                         std::initializer_list<std::string_view> known);
// A text member; empty when missing or null.
Result<std::string> optionalString(const nlohmann::json& object, std::string_view name);
// A boolean member; `fallback` when missing or null.
Result<bool> optionalBool(const nlohmann::json& object, std::string_view name, bool fallback);

// A positive whole number below 2^32, as JSON number or (for headers) as decimal text.
std::optional<std::uint32_t> resourceIdOf(const nlohmann::json& value);

// The request takes named arguments, all among `known`, and no body.
Result<bool> namedArgumentsOnly(const BridgeRequest& request,
                                std::initializer_list<std::string_view> known);
// The request carries a byte body whose headers are all among `known`.
Result<bool> byteBodyOnly(const BridgeRequest& request,
                          std::initializer_list<std::string_view> known);
// A file path as a request names it: present, and free of NUL characters.
Result<std::string> filePath(const std::string& path);

}  // namespace quillon::host::arguments
