/*
 * Speaks the WebDriver protocol to a WebKitWebDriver child process over HTTP on 127.0.0.1. start()
 * picks a port, launches the driver on it and opens a session, whose id goes into the path of
 * later commands. Requests pass through http(), which sends JSON, blocks for the reply and unwraps
 * its "value" member or turns a failure into an Error; command() adds the session prefix, and the
 * script and element calls build on it. end() closes the session first and the driver after it,
 * and the destructor runs it too.
 */
#include "host/testing/webdriver.h"

#include <gio/gio.h>
#include <libsoup/soup.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quillon::host::harness {
namespace {

using nlohmann::json;

// A port no one listens on now, for the driver to take.
int freePort() {
  GSocketListener* listener = g_socket_listener_new();
  // The system chooses the port; the listener must be closed again before the number is handed
  // out, or the driver could not bind it.
  int port = g_socket_listener_add_any_inet_port(listener, nullptr, nullptr);
  g_socket_listener_close(listener);
  g_object_unref(listener);
  return port;
}

}  // namespace

struct WebDriverSession::HttpClient {
  SoupSession* soup;
};

// unique_ptr calls this for a non-null client only, so the pointer is not checked. It has to be
// defined where HttpClient is complete.
void WebDriverSession::HttpClientDeleter::operator()(HttpClient* client) const {
  g_object_unref(client->soup);
  delete client;
}

Result<WebDriverSession> WebDriverSession::start(const std::string& browser,
                                                 const Environment& environment,
                                                 const std::vector<std::string>& arguments) {
  WebDriverSession session;
  session.port_ = freePort();
  // A command may take long (a script waiting for art): two minutes at most without a byte.
  session.client_.reset(new HttpClient{soup_session_new_with_options("timeout", 120, nullptr)});
  std::optional<ChildProcess> driver = ChildProcess::spawn(
      {"/usr/bin/WebKitWebDriver", "--port=" + std::to_string(session.port_)}, environment);
  if (!driver) {
    return Error{"cannot start WebKitWebDriver"};
  }
  // From here the session owns the driver, so the error returns below stop it through the
  // destructor; id_ is still empty then, and end() sends no DELETE.
  session.driver_ = std::move(*driver);
  json capabilities = {
      {"capabilities",
       {{"alwaysMatch",
         {{"webkitgtk:browserOptions", {{"binary", browser}, {"args", arguments}}}}}}}};
  Result<json> created = Error{"WebKitWebDriver did not answer"};
  // The driver may not be listening yet just after its start, so an unanswered request is repeated
  // after 100 ms, for about ten seconds of sleep in all.
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = session.http("POST", "/session", capabilities);
    // Any reply, even a refusal, ends the loop. The text matched here is the one http() puts into
    // its error when no reply came, so the two must change together.
    if (created || created.error().message.find("no answer") == std::string::npos) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!created) {
    return created.error();
  }
  if (!created->contains("sessionId") || !(*created)["sessionId"].is_string()) {
    return Error{"no session: " + created->dump()};
  }
  session.id_ = (*created)["sessionId"].get<std::string>();
  return session;
}

WebDriverSession::~WebDriverSession() {
  try {
    end();
  } catch (const std::exception&) {
    // A session that cannot be ended cleanly is stopped with its driver all the same.
  }
}

void WebDriverSession::end() {
  // An empty id means that no session was opened or that it has ended already: a second call, as
  // from the destructor after an explicit end(), goes straight to the driver.
  if (!id_.empty()) {
    // The browser and its web and network processes, which outlive it for a moment.
    std::vector<pid_t> processes = childrenOf(driver_.pid());
    // The list grows while it is walked, so grandchildren and deeper are collected too; an index
    // survives the reallocation by push_back, an iterator would not. It is gathered before the
    // DELETE, because a process whose parent has exited is no longer found below the driver.
    for (std::size_t i = 0; i < processes.size(); ++i) {
      for (pid_t child : childrenOf(processes[i])) {
        processes.push_back(child);
      }
    }
    (void)http("DELETE", "/session/" + id_, std::nullopt);
    id_.clear();
    // Ending the session closes the browser's window: let all of them end by themselves, so
    // that what the page stored is written, before the driver is stopped.
    auto alive = [&processes] {
      // Signal 0 delivers nothing and only tests whether the pid can be signalled.
      return std::any_of(processes.begin(), processes.end(),
                         [](pid_t pid) { return kill(pid, 0) == 0 && !commandName(pid).empty(); });
    };
    // At most 150 rounds of 100 ms, so 15 seconds of sleep; after that the driver is stopped
    // whatever still runs.
    for (int waited = 0; waited < 15000 && alive(); waited += 100) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  driver_.stop();
}

Result<json> WebDriverSession::http(const std::string& method,
                                    const std::string& path,
                                    const std::optional<json>& body) const {
  std::string address = "http://127.0.0.1:" + std::to_string(port_) + path;
  SoupMessage* message = soup_message_new(method.c_str(), address.c_str());
  if (!message) {
    return Error{"not an address: " + address};
  }
  if (body) {
    std::string text = body->dump();
    GBytes* bytes = g_bytes_new(text.data(), text.size());
    soup_message_set_request_body_from_bytes(message, "application/json; charset=utf-8", bytes);
    g_bytes_unref(bytes);
  }
  GError* error = nullptr;
  GBytes* answer = soup_session_send_and_read(client_->soup, message, nullptr, &error);
  g_object_unref(message);
  if (!answer) {
    std::string reason = error ? error->message : "no reason given";
    g_clear_error(&error);
    return Error{"no answer from WebKitWebDriver: " + reason};
  }
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(answer, &size));
  // The data pointer may be null for an empty reply, which a std::string must not be built from.
  std::string payload(data ? data : "", size);
  g_bytes_unref(answer);
  // The last argument turns exceptions off: malformed or empty text gives a discarded value and so
  // an Error.
  json parsed = json::parse(payload, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("value")) {
    return Error{"not a WebDriver answer: " + payload.substr(0, 200)};
  }
  json value = parsed["value"];
  // The HTTP status is not looked at; a failure is recognised by the "error" member inside
  // "value".
  if (value.is_object() && value.contains("error")) {
    return Error{value["error"].get<std::string>() + ": " + value.value("message", "")};
  }
  return value;
}

Result<json> WebDriverSession::command(const std::string& method,
                                       const std::string& path,
                                       const json& body) {
  // GET and DELETE go out without a body even if one was passed; other methods send theirs, which
  // is {} by default.
  return http(method, "/session/" + id_ + path,
              method == "GET" || method == "DELETE" ? std::nullopt : std::optional<json>(body));
}

Result<json> WebDriverSession::execute(const std::string& script, const json& args) {
  return command("POST", "/execute/sync", {{"script", script}, {"args", args}});
}

Result<json> WebDriverSession::executeAsync(const std::string& script, const json& args) {
  return command("POST", "/execute/async", {{"script", script}, {"args", args}});
}

Result<json> WebDriverSession::waitFor(const std::string& script, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  Result<json> last = Error{"not run"};
  // The deadline is checked after each run, so the script runs at least once, even with a timeout
  // of 0.
  do {
    last = execute(script);
    // Null, false, an empty string, 0 and an Error all mean "not yet"; an empty array or object
    // counts as an answer.
    if (last && !last->is_null() && *last != false &&
        !(last->is_string() && last->get_ref<const std::string&>().empty()) && *last != 0) {
      return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return Error{"timed out waiting for: " + script +
               (last ? " (last: " + last->dump() + ")" : " (" + last.error().message + ")")};
}

Result<std::string> WebDriverSession::findElement(const std::string& css) {
  Result<json> found = command("POST", "/element", {{"using", "css selector"}, {"value", css}});
  if (!found) {
    return found.error();
  }
  // The member's name is not compared: the first string value is taken as the element's id.
  for (auto& [key, value] : found->items()) {
    if (value.is_string()) {
      return value.get<std::string>();
    }
  }
  return Error{"no element id for " + css};
}

Result<json> WebDriverSession::click(const std::string& css) {
  Result<std::string> element = findElement(css);
  if (!element) {
    return element.error();
  }
  return command("POST", "/element/" + *element + "/click");
}

}  // namespace quillon::host::harness
