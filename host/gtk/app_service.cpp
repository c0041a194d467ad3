// app and path, answered from the compiled-in product record and the user's folders; image,
// menu and tray, which this one-window host does not have.
#include "host/gtk/bridge_services.h"

#include <optional>

namespace quillon::host::bridge {

namespace {

// Looks a folder up through GLib at the time of the request. The special folders can be unset, for
// which GLib returns NULL; the lambda turns that into an empty result, because a std::string must
// not be built from a null pointer. Home, config, data, cache and temp have a path in GLib and
// skip that test.
std::optional<std::string> userFolderPath(UserFolder folder) {
  auto special = [](GUserDirectory which) -> std::optional<std::string> {
    const char* path = g_get_user_special_dir(which);
    return path ? std::optional<std::string>(path) : std::nullopt;
  };
  switch (folder) {
    case UserFolder::Home:
      return std::string(g_get_home_dir());
    case UserFolder::Desktop:
      return special(G_USER_DIRECTORY_DESKTOP);
    case UserFolder::Document:
      return special(G_USER_DIRECTORY_DOCUMENTS);
    case UserFolder::Download:
      return special(G_USER_DIRECTORY_DOWNLOAD);
    case UserFolder::Picture:
      return special(G_USER_DIRECTORY_PICTURES);
    case UserFolder::Music:
      return special(G_USER_DIRECTORY_MUSIC);
    case UserFolder::Video:
      return special(G_USER_DIRECTORY_VIDEOS);
    case UserFolder::Config:
      return std::string(g_get_user_config_dir());
    case UserFolder::Data:
      return std::string(g_get_user_data_dir());
    case UserFolder::Cache:
      return std::string(g_get_user_cache_dir());
    case UserFolder::Temp:
      return std::string(g_get_tmp_dir());
  }
  // Reached only by a value that is none of the cases above.
  return std::nullopt;
}

}  // namespace

void handleApp(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  answer(std::move(reply), replyOf(answerAppRequest(request, state.config.product)));
}

// Answers with an error naming the service and operation, so that the page's call gets a reply
// instead of waiting.
void handleUnavailable(State&, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  answer(std::move(reply), replyError(unavailableRequestText(request.service, request.operation)));
}

// The lookup is passed as a function, not called here; it needs nothing from the bridge's state.
void handlePath(State&, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  answer(std::move(reply), replyOf(answerPathRequest(request, userFolderPath)));
}

}  // namespace quillon::host::bridge
