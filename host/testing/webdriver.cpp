#include "host/testing/webdriver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quillon::host::harness {
namespace {

using nlohmann::json;

int freePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// One HTTP/1.1 exchange with "Connection: close"; the whole answer.
std::optional<std::string> httpExchange(int port, const std::string& request) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return std::nullopt;
  }
  for (std::size_t sent = 0; sent < request.size();) {
    ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      close(fd);
      return std::nullopt;
    }
    sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  char chunk[65536];
  // A command may take long (a script waiting for art): two minutes at most.
  pollfd wait{fd, POLLIN, 0};
  while (poll(&wait, 1, 120000) > 0) {
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) {
      break;
    }
    answer.append(chunk, static_cast<std::size_t>(n));
  }
  close(fd);
  return answer;
}

std::string dechunk(const std::string& body) {
  std::string out;
  std::size_t at = 0;
  while (at < body.size()) {
    std::size_t lineEnd = body.find("\r\n", at);
    if (lineEnd == std::string::npos) {
      break;
    }
    std::size_t size = std::stoul(body.substr(at, lineEnd - at), nullptr, 16);
    if (size == 0) {
      break;
    }
    out += body.substr(lineEnd + 2, size);
    at = lineEnd + 2 + size + 2;
  }
  return out;
}

}  // namespace

Result<WebDriverSession> WebDriverSession::start(const std::string& browser,
                                                 const Environment& environment) {
  WebDriverSession session;
  session.port_ = freePort();
  std::optional<ChildProcess> driver = ChildProcess::spawn(
      {"/usr/bin/WebKitWebDriver", "--port=" + std::to_string(session.port_)}, environment);
  if (!driver) {
    return Error{"cannot start WebKitWebDriver"};
  }
  session.driver_ = std::move(*driver);
  json capabilities = {
      {"capabilities",
       {{"alwaysMatch",
         {{"webkitgtk:browserOptions", {{"binary", browser}, {"args", json::array()}}}}}}}};
  Result<json> created = Error{"WebKitWebDriver did not answer"};
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = session.http("POST", "/session", capabilities);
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
  if (!id_.empty()) {
    // The browser and its web and network processes, which outlive it for a moment.
    std::vector<pid_t> processes = childrenOf(driver_.pid());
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
      return std::any_of(processes.begin(), processes.end(),
                         [](pid_t pid) { return kill(pid, 0) == 0 && !commandName(pid).empty(); });
    };
    for (int waited = 0; waited < 15000 && alive(); waited += 100) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  driver_.stop();
}

Result<json> WebDriverSession::http(const std::string& method,
                                    const std::string& path,
                                    const std::optional<json>& body) const {
  std::string text = body ? body->dump() : "";
  std::string request = method + " " + path +
                        " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                        "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                        std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + text;
  std::optional<std::string> answer = httpExchange(port_, request);
  if (!answer || answer->empty()) {
    return Error{"no answer from WebKitWebDriver"};
  }
  std::size_t headerEnd = answer->find("\r\n\r\n");
  if (headerEnd == std::string::npos) {
    return Error{"a broken answer from WebKitWebDriver"};
  }
  std::string headers = answer->substr(0, headerEnd);
  std::string payload = answer->substr(headerEnd + 4);
  if (headers.find("Transfer-Encoding: chunked") != std::string::npos) {
    payload = dechunk(payload);
  }
  json parsed = json::parse(payload, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("value")) {
    return Error{"not a WebDriver answer: " + payload.substr(0, 200)};
  }
  json value = parsed["value"];
  if (value.is_object() && value.contains("error")) {
    return Error{value["error"].get<std::string>() + ": " + value.value("message", "")};
  }
  return value;
}

Result<json> WebDriverSession::command(const std::string& method,
                                       const std::string& path,
                                       const json& body) {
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
  do {
    last = execute(script);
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
