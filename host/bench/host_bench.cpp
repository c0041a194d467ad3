// The desktop host's figures, under an Xvfb display of its own:
//  - FirstArt: from the start of the process until the preview has painted the first art
//    (measured by quillon-automation itself from the kernel's start time of the process);
//  - ResidentMemoryAfterAllFonts: the host process's resident memory (the web process apart)
//    once every catalogue font has been rendered, in one batch generation over all of them; also
//    its part not backed by files, its proportional share, and the web process's own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "host/testing/display.h"
#include "host/testing/process.h"
#include "host/testing/webdriver.h"

namespace {
namespace fs = std::filesystem;
using namespace quillon::host::harness;
using nlohmann::json;

struct Sandbox {
  fs::path home;
  std::optional<VirtualDisplay> display;
  Environment environment;

  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "quillon-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      return;
    }
    home = pattern;
    display = VirtualDisplay::start();
    environment = environmentWith({{"DISPLAY", display ? display->name() : ""},
                                   {"HOME", home.string()},
                                   {"XDG_CONFIG_HOME", (home / ".config").string()},
                                   {"XDG_DATA_HOME", (home / ".local/share").string()},
                                   {"XDG_CACHE_HOME", (home / ".cache").string()},
                                   {"XDG_RUNTIME_DIR", ""},
                                   {"DBUS_SESSION_BUS_ADDRESS", ""},
                                   {"WAYLAND_DISPLAY", ""},
                                   {"GDK_BACKEND", "x11"},
                                   {"NO_AT_BRIDGE", "1"}});
  }
  ~Sandbox() {
    display.reset();
    if (!home.empty()) {
      fs::remove_all(home);
    }
  }
};

Sandbox& sandbox() {
  static Sandbox shared;
  return shared;
}

void FirstArt(benchmark::State& state) {
  Sandbox& box = sandbox();
  if (!box.display) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  for (auto _ : state) {
    std::optional<ChildProcess> host =
        ChildProcess::spawn({QUILLON_AUTOMATION_PATH}, box.environment, /*captureOutput=*/true);
    if (!host) {
      state.SkipWithError("quillon-automation did not start");
      return;
    }
    std::optional<std::string> line = host->readLine(std::chrono::seconds(30));
    const std::string prefix = "quillon-automation: first art after ";
    if (!line || line->rfind(prefix, 0) != 0) {
      state.SkipWithError("no first art within 30 s");
      return;
    }
    state.SetIterationTime(std::stod(line->substr(prefix.size())) / 1000.0);
    host->stop();
  }
}
BENCHMARK(FirstArt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Batch mode, every font of every category selected, one "Generate All".
constexpr const char* kRenderAllFonts = R"js(
  const done = arguments[0];
  const tick = () => new Promise((resolve) => setTimeout(resolve, 0));
  (async () => {
    const art = () => document.querySelector(".preview-size")?.textContent;
    document.querySelector("button[aria-label='Toggle batch font mode']").click();
    await tick();
    let selected = 0;
    const headers = [...document.querySelectorAll("[aria-label$=' font category']")];
    for (const header of headers) {
      if (header.getAttribute("aria-expanded") !== "true") header.click();
      await tick();
      for (const font of document.querySelectorAll("button[role='option'][aria-selected='false']")) {
        font.click();
        selected += 1;
      }
      await tick();
    }
    const before = art();
    [...document.querySelectorAll("button")].find((b) => b.textContent === "Generate All").click();
    let last = before, stableSince = Date.now(), started = Date.now();
    while (Date.now() - started < 110000) {
      await new Promise((resolve) => setTimeout(resolve, 250));
      const now = art();
      if (now !== last) { last = now; stableSince = Date.now(); }
      if (now !== before && Date.now() - stableSince > 2000) break;
    }
    const stats = JSON.parse(await window.webkit.messageHandlers.quillonProbe.postMessage("stats"));
    done({ selected, art: last, stats });
  })().catch((error) => done({ error: String(error) }));
)js";

void ResidentMemoryAfterAllFonts(benchmark::State& state) {
  Sandbox& box = sandbox();
  if (!box.display) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  for (auto _ : state) {
    auto session =
        quillon::host::harness::WebDriverSession::start(QUILLON_AUTOMATION_PATH, box.environment);
    if (!session) {
      state.SkipWithError(session.error().message.c_str());
      return;
    }
    (void)session.value().command("POST", "/timeouts", {{"script", 120000}});
    if (!session.value().waitFor("return document.querySelector('canvas.art-canvas') && "
                                 "document.querySelector('canvas.art-canvas').width > 0;",
                                 30000)) {
      state.SkipWithError("no first art");
      return;
    }
    auto result = session.value().executeAsync(kRenderAllFonts);
    if (!result || result->contains("error")) {
      state.SkipWithError(result ? result->dump().c_str() : result.error().message.c_str());
      return;
    }
    // The browser is the driver's child; the web process is the browser's.
    long webKb = 0;
    for (pid_t browser : childrenOf(session.value().driverPid())) {
      for (pid_t child : childrenOf(browser)) {
        // /proc keeps 15 characters of the name: "WebKitWebProces".
        if (commandName(child).find("WebProces") != std::string::npos) {
          webKb += residentKilobytes(child).value_or(0);
        }
      }
    }
    state.counters["fonts"] = (*result)["selected"].get<int>();
    const json& stats = (*result)["stats"];
    state.counters["host_MB"] = stats["residentKb"].get<double>() / 1024.0;
    state.counters["host_anon_MB"] = stats["anonymousKb"].get<double>() / 1024.0;
    state.counters["host_pss_MB"] = stats["proportionalKb"].get<double>() / 1024.0;
    state.counters["web_process_MB"] = static_cast<double>(webKb) / 1024.0;
    state.SetLabel((*result)["art"].is_string() ? (*result)["art"].get<std::string>() : "");
  }
}
BENCHMARK(ResidentMemoryAfterAllFonts)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
