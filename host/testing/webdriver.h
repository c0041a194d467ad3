// For the end-to-end test and the benchmarks: a small WebDriver client that starts
// WebKitWebDriver and drives quillon-automation through it, its HTTP spoken by libsoup.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/result.h"
#include "host/testing/process.h"

namespace quillon::host::harness {

class WebDriverSession {
 public:
  // Starts WebKitWebDriver with `environment` (which the browser inherits) and opens a session
  // on `browser`, started with `arguments`.
  static Result<WebDriverSession> start(const std::string& browser,
                                        const Environment& environment,
                                        const std::vector<std::string>& arguments = {});
  WebDriverSession(WebDriverSession&&) = default;
  WebDriverSession& operator=(WebDriverSession&&) = default;
  ~WebDriverSession();

  // The session's command under /session/{id}; the answer's "value".
  Result<nlohmann::json> command(const std::string& method,
                                 const std::string& path,
                                 const nlohmann::json& body = nlohmann::json::object());
  Result<nlohmann::json> execute(const std::string& script,
                                 const nlohmann::json& args = nlohmann::json::array());
  // The script gets a callback as its last argument.
  Result<nlohmann::json> executeAsync(const std::string& script,
                                      const nlohmann::json& args = nlohmann::json::array());
  // Runs `script` until it returns something truthy; its last answer.
  Result<nlohmann::json> waitFor(const std::string& script, int timeoutMs);
  Result<std::string> findElement(const std::string& css);
  Result<nlohmann::json> click(const std::string& css);
  // Ends the session: the browser closes.
  void end();

  pid_t driverPid() const { return driver_.pid(); }

 private:
  WebDriverSession() = default;
  Result<nlohmann::json> http(const std::string& method,
                              const std::string& path,
                              const std::optional<nlohmann::json>& body) const;

  struct HttpClient;  // libsoup's session, kept out of this header
  struct HttpClientDeleter {
    void operator()(HttpClient* client) const;
  };

  ChildProcess driver_;
  std::unique_ptr<HttpClient, HttpClientDeleter> client_;
  int port_ = 0;
  std::string id_;
};

}  // namespace quillon::host::harness
