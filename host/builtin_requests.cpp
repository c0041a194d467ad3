/*
 * Turns parsed `app` and `path` requests into a JSON answer or an error text, and keeps the
 * register of the page's event listeners. A path request has its argument names checked first; its
 * text then goes through functions that work on the characters alone and share the helpers for
 * splitting and trimming. The listener object is what holds state between calls: `listen` hands
 * out ids, `listenersOf` gathers them by event, and `eventDeliveryScript` writes such ids and a
 * payload into a script. Events put by with `hold` wait in the same object, apart from the
 * listeners, until `takeHeld` asks for their name.
 */
#include "host/builtin_requests.h"

#include <array>
#include <utility>

#include "core/common/utf8.h"
#include "host/service_arguments.h"

namespace quillon::host {
namespace {

using nlohmann::json;

// The shared prefix tells a request of the wrong shape from one that is not permitted or one the
// user's folders cannot satisfy.
Error malformed(std::string_view what) {
  return Error{"malformed request: " + std::string(what)};
}

// The limit is also written out as "256" in both error texts of path.join, so the three change
// together.
constexpr std::size_t kMaxPathParts = 256;

// Empty pieces are dropped, so "/home//u/" gives "home" and "u", and the caller has to remember a
// leading or trailing slash itself. The views point into `path`, whose text must outlive them.
std::vector<std::string_view> segmentsOf(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) {
      end = path.size();
    }
    if (end > start) {
      segments.push_back(path.substr(start, end - start));
    }
    // After the last piece `end` is the size, so `start` becomes one more than the size and ends
    // the loop.
    start = end + 1;
  }
  return segments;
}

// Stops at one character, so "/" and "//" both come out as "/" and the callers can still recognise
// the root.
std::string_view withoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') {
    path.remove_suffix(1);
  }
  return path;
}

// A missing argument and one of another type get the same error, so a caller with an optional
// argument must look for it first.
Result<std::string> stringArgument(const json& args, std::string_view name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_string()) {
    std::string what = "'";
    return malformed(what.append(name).append("' must be a text"));
  }
  return it->get<std::string>();
}

struct NamedFolder {
  std::string_view name;
  UserFolder folder;
};

// Names are compared exactly, case included. They follow the enumerators except for "audio", which
// stands for `Music`; a new enumerator needs a row here before a page can name it.
constexpr std::array kFolderNames = {
    NamedFolder{"home", UserFolder::Home},         NamedFolder{"desktop", UserFolder::Desktop},
    NamedFolder{"document", UserFolder::Document}, NamedFolder{"download", UserFolder::Download},
    NamedFolder{"picture", UserFolder::Picture},   NamedFolder{"audio", UserFolder::Music},
    NamedFolder{"video", UserFolder::Video},       NamedFolder{"config", UserFolder::Config},
    NamedFolder{"data", UserFolder::Data},         NamedFolder{"cache", UserFolder::Cache},
    NamedFolder{"temp", UserFolder::Temp},
};

}  // namespace

// Arguments are checked before the operation, so an unknown operation that also fails that check
// gets the argument error.
Result<json> answerAppRequest(const BridgeRequest& request, const ProductInfo& product) {
  if (Result<bool> none = checkNoArguments(request); !none) {
    return none.error();
  }
  if (request.operation == "name") {
    return json(product.productName);
  }
  if (request.operation == "version") {
    return json(product.version.text());
  }
  if (request.operation == "identifier") {
    return json(product.identifier);
  }
  return Error{"not permitted: app." + sanitizeUtf8(request.operation)};
}

// Keeps a stack of segments and writes it out again. "/home//u/./Documents/../Desktop/" keeps
// home, u and Documents, drops Documents at "..", adds Desktop, and ends as "/home/u/Desktop/"
// with its trailing slash put back.
std::string normalizePath(std::string_view path) {
  if (path.empty()) {
    return ".";
  }
  bool absolute = path.front() == '/';
  bool trailing = path.back() == '/';
  std::vector<std::string_view> kept;
  for (std::string_view segment : segmentsOf(path)) {
    if (segment == ".") {
      continue;
    }
    if (segment == "..") {
      // A ".." cancels a real name but not an earlier "..": "a/b/../../.." removes b, then a, and
      // keeps the third "..", while "../.." keeps both.
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(segment);  // a relative path may climb; "/.." stays "/"
      }
      continue;
    }
    kept.push_back(segment);
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    out.append(i ? "/" : "").append(kept[i]);
  }
  // A relative path whose segments cancel out, such as "a/..", becomes ".". So does "a/../",
  // because this return comes before the trailing slash is restored.
  if (out.empty()) {
    return absolute ? "/" : ".";
  }
  if (trailing && out != "/") {
    out += '/';
  }
  return out;
}

// Skipping empty parts keeps {"", "a"} relative; a slash put after the empty part would make it
// "/a". A later part with a leading slash does not start afresh: {"a", "/b"} gives "a/b".
std::string joinPaths(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) {
      continue;
    }
    joined.append(joined.empty() ? "" : "/").append(part);
  }
  return normalizePath(joined);
}

// Cuts the text without resolving "..", so the parent of "a/b/../.." is "a/b/..".
std::string parentPath(std::string_view path) {
  if (path.empty()) {
    return ".";
  }
  std::string_view trimmed = withoutTrailingSlashes(path);
  std::size_t slash = trimmed.rfind('/');
  if (slash == std::string_view::npos) {
    return ".";
  }
  // The second trim removes doubled slashes before the last name: "/a//b" is cut to "/a/", then to
  // "/a". For "/a" the cut leaves nothing, which means the root.
  std::string_view parent = withoutTrailingSlashes(trimmed.substr(0, slash));
  return parent.empty() ? "/" : std::string(parent);
}

// The suffix goes only when the name is longer than it, so a name never becomes empty that way.
// The root has no name and gives an empty text.
std::string baseName(std::string_view path, std::string_view suffix) {
  std::string_view trimmed = withoutTrailingSlashes(path);
  if (trimmed == "/") {
    return "";
  }
  std::size_t slash = trimmed.rfind('/');
  std::string_view name = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
  if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix)) {
    name.remove_suffix(suffix.size());
  }
  return std::string(name);
}

std::string extensionOf(std::string_view path) {
  std::string name = baseName(path);
  std::size_t dot = name.rfind('.');
  // ".." needs its own test because its last dot is at position 1 and would pass for an extension.
  // A final dot does count: "name." gives ".".
  if (dot == std::string::npos || dot == 0 || name == "..") {
    return "";  // no dot, or only a leading one (".profile")
  }
  return name.substr(dot);
}

bool isAbsolutePath(std::string_view path) {
  return path.starts_with('/');
}

std::optional<UserFolder> userFolderNamed(std::string_view name) {
  for (const NamedFolder& entry : kFolderNames) {
    if (entry.name == name) {
      return entry.folder;
    }
  }
  return std::nullopt;
}

// The checks run in a fixed order: no body, no unknown argument names, then the operation. An
// unknown operation is treated as one taking "path", so without a text there it gets the error
// about 'path' and not the "not permitted" one.
Result<json> answerPathRequest(const BridgeRequest& request, const UserFolderLookup& folders) {
  const std::string& operation = request.operation;
  using Names = std::vector<std::string_view>;
  Names expected = operation == "join"                ? Names{"paths"}
                   : operation == "basename"          ? Names{"path", "ext"}
                   : operation == "resolve_directory" ? Names{"directory"}
                                                      : Names{"path"};
  if (request.body) {
    return malformed("path." + operation + " takes named arguments, not a body");
  }
  // An argument the operation does not know is refused, not ignored: "ext" is taken by basename
  // but is an error for extname.
  for (auto it = request.args.begin(); it != request.args.end(); ++it) {
    bool known = false;
    for (std::string_view name : expected) {
      known = known || it.key() == name;
    }
    if (!known) {
      return malformed("unknown argument '" + sanitizeUtf8(it.key()) + "' of path." + operation);
    }
  }
  if (operation == "join") {
    auto paths = request.args.find("paths");
    if (paths == request.args.end() || !paths->is_array() || paths->size() > kMaxPathParts) {
      return malformed("'paths' must be a list of at most 256 texts");
    }
    std::vector<std::string> parts;
    for (const json& part : *paths) {
      if (!part.is_string()) {
        return malformed("'paths' must be a list of at most 256 texts");
      }
      parts.push_back(part.get<std::string>());
    }
    return json(joinPaths(parts));
  }
  if (operation == "resolve_directory") {
    Result<std::string> name = stringArgument(request.args, "directory");
    if (!name) {
      return name.error();
    }
    std::optional<UserFolder> folder = userFolderNamed(*name);
    if (!folder) {
      return malformed("unknown folder '" + sanitizeUtf8(*name) + "'");
    }
    // A known name may still have no folder on this system; that is not the page's mistake, so the
    // error lacks the "malformed request" prefix.
    std::optional<std::string> path = folders(*folder);
    if (!path) {
      return Error{"the user has no " + *name + " folder"};
    }
    return json(*path);
  }
  Result<std::string> path = stringArgument(request.args, "path");
  if (!path) {
    return path.error();
  }
  if (operation == "normalize") {
    return json(normalizePath(*path));
  }
  if (operation == "dirname") {
    return json(parentPath(*path));
  }
  if (operation == "extname") {
    return json(extensionOf(*path));
  }
  if (operation == "is_absolute") {
    return json(isAbsolutePath(*path));
  }
  if (operation == "basename") {
    std::string suffix;
    // "ext" may be left out, which leaves the suffix empty and the name whole, but when present it
    // must be a text.
    if (request.args.contains("ext")) {
      Result<std::string> ext = stringArgument(request.args, "ext");
      if (!ext) {
        return ext.error();
      }
      suffix = *ext;
    }
    return json(baseName(*path, suffix));
  }
  return Error{"not permitted: path." + sanitizeUtf8(operation)};
}

// Every service other than "tray" and "menu" gets the wording for images, so a further service
// needs a case of its own.
std::string unavailableRequestText(std::string_view service, std::string_view operation) {
  std::string_view what = service == "tray"   ? "tray icons"
                          : service == "menu" ? "menus"
                                              : "native images";
  return sanitizeUtf8(std::string(service) + "." + std::string(operation)) +
         " is not available: this one-window host has no " + std::string(what);
}

// The limit counts the listeners of all events together. It is checked before an id is taken, so a
// refused call uses up no number.
Result<std::uint32_t> EventListeners::listen(const std::string& event) {
  if (listeners_.size() >= kMaxListeners) {
    return Error{"too many event listeners: at most " + std::to_string(kMaxListeners)};
  }
  std::uint32_t id = next_++;
  listeners_.emplace(id, event);
  return id;
}

// The event must match as well as the id, so a wrong pair leaves the listener in place.
bool EventListeners::unlisten(const std::string& event, std::uint32_t id) {
  auto it = listeners_.find(id);
  if (it == listeners_.end() || it->second != event) {
    return false;
  }
  listeners_.erase(it);
  return true;
}

// The map is ordered by id and ids grow, so the listeners come out in the order they were added.
std::vector<std::uint32_t> EventListeners::listenersOf(const std::string& event) const {
  std::vector<std::uint32_t> ids;
  for (const auto& [id, name] : listeners_) {
    if (name == event) {
      ids.push_back(id);
    }
  }
  return ids;
}

bool EventListeners::hold(const std::string& event, json payload) {
  if (held_.size() >= kMaxHeld) {
    return false;
  }
  held_.emplace_back(event, std::move(payload));
  return true;
}

// Splits the waiting events into those of this name and the rest, both in their old order.
std::vector<json> EventListeners::takeHeld(const std::string& event) {
  std::vector<json> taken;
  std::vector<std::pair<std::string, json>> kept;
  for (auto& [name, payload] : held_) {
    if (name == event) {
      taken.push_back(std::move(payload));
    } else {
      kept.emplace_back(std::move(name), std::move(payload));
    }
  }
  // The loop has moved the contents out of `held_`, so it must be replaced even when no event
  // matched.
  held_ = std::move(kept);
  return taken;
}

// The JSON text stands in the script as an object literal. A byte that is not UTF-8 becomes
// U+FFFD, where the strict setting of `dump` would throw.
std::string eventDeliveryScript(const std::string& event,
                                const std::vector<std::uint32_t>& ids,
                                const json& payload) {
  json message = {{"event", event}, {"ids", ids}, {"payload", payload}};
  // ASCII only: the text is a script, and a JSON text is one only without raw U+2028/U+2029 in
  // older engines.
  std::string text = message.dump(-1, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
  // The test of `host.deliver` makes the script do nothing in a page without the bridge object.
  return "(() => { const host = window.__QUILLON_HOST__; if (host && host.deliver) host.deliver(" +
         text + "); })();";
}

}  // namespace quillon::host
