// The desktop host's figures, under an Xvfb display of its own:
//  - FirstArt/quillon: from the start of the process until the preview has painted the first
//    art (measured by quillon-automation itself from the kernel's start time of the process),
//    and the resident memory of the window's process and of the web process then;
//  - FirstArt/bare_webview: the same for a bare WebKitGTK window set up the same way (OpenGL
//    off) showing one canvas of text: what any WebKitGTK window costs;
//  - PeakMemoryOfA100MBWrite: the window's process's peak resident memory above what it held
//    before, while the page writes a 100 MB body to a file through the bridge, how long the
//    write took in the page and the window's process's CPU time for it; then the same peak while
//    the page posts a 270 MB message, which must be refused before it reaches the process;
//  - ResidentMemoryAfterAllFonts: the host process's resident memory (the web process apart)
//    once every catalogue font has been rendered, in one batch generation over all of them; also
//    its part not backed by files, its proportional share, and the web process's own;
//  - FontWallFirstScreen and FontWallScroll: the font wall read from the compiled-in store, cold
//    (a new process has read no font but the first art's), as the browser benchmark measures it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "host/testing/display.h"
#include "host/testing/process.h"
#include "host/testing/webdriver.h"

namespace {
namespace fs = std::filesystem;
using namespace quillon::host::harness;
using nlohmann::json;
using quillon::Error;
using quillon::Result;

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

double megabytes(long kilobytes) {
  return static_cast<double>(kilobytes) / 1024.0;
}

// The shared sandbox, or nothing once the benchmark is marked skipped.
Sandbox* sandboxFor(benchmark::State& state) {
  Sandbox& box = sandbox();
  if (!box.display) {
    state.SkipWithError("Xvfb did not start");
    return nullptr;
  }
  return &box;
}

// quillon-automation under WebDriver: once `ready` (a script) holds, the asynchronous `script`
// runs with `args`. The session, still open, and the script's answer; or nothing once the
// failure is reported on `state` (an answer with "error" counts as one).
std::optional<std::pair<WebDriverSession, json>> runInHost(benchmark::State& state,
                                                           const Sandbox& box,
                                                           const std::string& ready,
                                                           const char* script,
                                                           const json& args = json::array()) {
  auto session = WebDriverSession::start(QUILLON_AUTOMATION_PATH, box.environment);
  if (!session) {
    state.SkipWithError(session.error().message.c_str());
    return std::nullopt;
  }
  (void)session.value().command("POST", "/timeouts", {{"script", 120000}});
  if (!session.value().waitFor(ready, 30000)) {
    state.SkipWithError(("not ready: " + ready).c_str());
    return std::nullopt;
  }
  auto result = session.value().executeAsync(script, args);
  if (!result || result->contains("error")) {
    state.SkipWithError(result ? result->dump().c_str() : result.error().message.c_str());
    return std::nullopt;
  }
  return std::make_pair(std::move(session).value(), std::move(result).value());
}

long webProcessKilobytes(pid_t host) {
  long total = 0;
  for (pid_t web : webProcessesOf(host)) {
    total += residentKilobytes(web).value_or(0);
  }
  return total;
}

// `program` prints "<name>: first art after N ms" once it has painted; state.range(0) picks it.
// NOLINTNEXTLINE(readability-identifier-naming): the name is the row label of the report.
void FirstArt(benchmark::State& state) {
  Sandbox* box = sandboxFor(state);
  if (!box) {
    return;
  }
  bool bare = state.range(0) == 1;
  std::string program = bare ? BARE_WEBVIEW_PATH : QUILLON_AUTOMATION_PATH;
  std::string prefix =
      bare ? "bare-webview: first art after " : "quillon-automation: first art after ";
  state.SetLabel(bare ? "bare WebKitGTK window" : "quillon");
  for (auto _ : state) {
    std::optional<ChildProcess> host =
        ChildProcess::spawn({program}, box->environment, /*captureOutput=*/true);
    if (!host) {
      state.SkipWithError("the program did not start");
      return;
    }
    std::optional<std::string> line = host->readLine(std::chrono::seconds(30));
    if (!line || line->rfind(prefix, 0) != 0) {
      state.SkipWithError("no first art within 30 s");
      return;
    }
    state.SetIterationTime(std::stod(line->substr(prefix.size())) / 1000.0);
    state.counters["window_process_MB"] = megabytes(residentKilobytes(host->pid()).value_or(0));
    state.counters["web_process_MB"] = megabytes(webProcessKilobytes(host->pid()));
    host->stop();
  }
}
BENCHMARK(FirstArt)
    ->ArgName("bare_webview")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

constexpr const char* kWriteBody = R"js(
  const [path, size, done] = arguments;
  const probe = (what) => window.webkit.messageHandlers.quillonProbe.postMessage(what)
    .then((text) => JSON.parse(text));
  (async () => {
    const bytes = new Uint8Array(size);
    for (let at = 0; at < size; at += 4096) bytes[at] = at & 0xff;
    await probe("reset-peak");
    const before = await probe("stats");
    const started = performance.now();
    await window.__QUILLON_HOST__.invoke("fs", "write_file", bytes,
                                         { path: encodeURIComponent(path) });
    const writeMs = performance.now() - started;
    const after = await probe("stats");
    // Past the bridge object, as a hostile script would post it.
    const overLong = " ".repeat(270 * 1000 * 1000);
    await probe("reset-peak");
    const beforeMessage = await probe("stats");
    const refused = await new Promise((resolve) => {
      const listener = (event) => {
        if (!event.detail || event.detail.id !== -1) return;
        document.removeEventListener("quillon-host-reply", listener);
        resolve(event.detail.text || event.detail.error);
      };
      document.addEventListener("quillon-host-reply", listener);
      document.dispatchEvent(new CustomEvent("quillon-host-request", {
        detail: { id: -1, message: overLong }, cancelable: true }));
    });
    const afterMessage = await probe("stats");
    done({ before: before.residentKb, peak: after.peakKb, writeMs,
           writeCpuMs: after.cpuMs - before.cpuMs, refused,
           beforeMessage: beforeMessage.residentKb, messagePeak: afterMessage.peakKb });
  })().catch((error) => done({ error: String(error) }));
)js";

// NOLINTNEXTLINE(readability-identifier-naming): the name is the row label of the report.
void PeakMemoryOfA100MBWrite(benchmark::State& state) {
  Sandbox* box = sandboxFor(state);
  if (!box) {
    return;
  }
  constexpr long kBodyBytes = 100L * 1000 * 1000;
  fs::path target = box->home / "Documents" / "bench-100MB.bin";
  fs::create_directories(target.parent_path());
  for (auto _ : state) {
    auto run = runInHost(state, *box, "return window.__QUILLON_HOST__ !== undefined;", kWriteBody,
                         json::array({target.string(), kBodyBytes}));
    if (!run) {
      return;
    }
    const json& result = run->second;
    std::error_code error;
    if (fs::file_size(target, error) != static_cast<std::uintmax_t>(kBodyBytes)) {
      state.SkipWithError("the file was not written whole");
      return;
    }
    long before = result["before"].get<long>();
    long peak = result["peak"].get<long>();
    state.counters["body_MB"] = static_cast<double>(kBodyBytes) / (1024.0 * 1024.0);
    state.counters["before_MB"] = megabytes(before);
    state.counters["peak_MB"] = megabytes(peak);
    state.counters["peak_above_before_MB"] = megabytes(peak - before);
    state.counters["times_the_body"] =
        static_cast<double>(peak - before) * 1024.0 / static_cast<double>(kBodyBytes);
    state.counters["write_s"] = result["writeMs"].get<double>() / 1000.0;
    state.counters["write_window_cpu_s"] = result["writeCpuMs"].get<double>() / 1000.0;
    state.counters["message_270MB_peak_above_before_MB"] =
        megabytes(result["messagePeak"].get<long>() - result["beforeMessage"].get<long>());
    state.SetLabel(result["refused"].is_string() ? result["refused"].get<std::string>()
                                                 : "not refused");
    fs::remove(target, error);
  }
}
BENCHMARK(PeakMemoryOfA100MBWrite)->Iterations(1)->Unit(benchmark::kSecond);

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

// NOLINTNEXTLINE(readability-identifier-naming): the name is the row label of the report.
void ResidentMemoryAfterAllFonts(benchmark::State& state) {
  Sandbox* box = sandboxFor(state);
  if (!box) {
    return;
  }
  for (auto _ : state) {
    auto run = runInHost(state, *box,
                         "return document.querySelector('canvas.art-canvas') && "
                         "document.querySelector('canvas.art-canvas').width > 0;",
                         kRenderAllFonts);
    if (!run) {
      return;
    }
    const json& result = run->second;
    // The browser is the driver's child; the web process is below it.
    long webKb = webProcessKilobytes(run->first.driverPid());
    state.counters["fonts"] = result["selected"].get<int>();
    const json& stats = result["stats"];
    state.counters["host_MB"] = stats["residentKb"].get<double>() / 1024.0;
    state.counters["host_anon_MB"] = stats["anonymousKb"].get<double>() / 1024.0;
    state.counters["host_pss_MB"] = stats["proportionalKb"].get<double>() / 1024.0;
    state.counters["web_process_MB"] = static_cast<double>(webKb) / 1024.0;
    state.SetLabel(result["art"].is_string() ? result["art"].get<std::string>() : "");
  }
}
BENCHMARK(ResidentMemoryAfterAllFonts)->Iterations(1)->Unit(benchmark::kSecond);

// Installed once the first art is shown: when the wall's key went down, when each tile first met
// the grid's visible part and when its art was first painted (the frame after the art reached
// the page), and when every tile in view at opening showed its art.
constexpr const char* kWallProbe = R"js(
  const wall = { keyAt: undefined, entered: new Map(), painted: new Map(), firstScreen: undefined };
  window.__wallBench = wall;
  addEventListener("keydown", (event) => {
    if (event.key.toLowerCase() === "f") wall.keyAt = performance.now();
  }, true);
  const key = (tile) => tile.getAttribute("aria-label");
  const visible = (tile, box) => {
    const b = tile.getBoundingClientRect();
    return b.bottom > box.top && b.top < box.bottom;
  };
  const afterPaint = (then) => requestAnimationFrame(() => setTimeout(then));
  const check = () => {
    const grid = document.querySelector(".font-wall-grid");
    if (!grid) return;
    const box = grid.getBoundingClientRect();
    const now = performance.now();
    const tiles = [...grid.querySelectorAll(".font-wall-tile")];
    for (const tile of tiles) {
      const id = key(tile);
      if (visible(tile, box) && !wall.entered.has(id)) wall.entered.set(id, now);
      if (tile.querySelector("pre") && !wall.painted.has(id)) {
        wall.painted.set(id, Infinity);
        afterPaint(() => wall.painted.set(id, performance.now()));
      }
    }
    const shown = tiles.filter((tile) => visible(tile, box));
    if (wall.firstScreen === undefined && shown.length > 0 &&
        shown.every((tile) => tile.querySelector("pre"))) {
      wall.firstScreen = Infinity;
      afterPaint(() => (wall.firstScreen = performance.now()));
    }
  };
  new MutationObserver(check).observe(document, { childList: true, subtree: true });
  document.addEventListener("scroll", check, true);
)js";

// The whole wall at 1000 px/s, one step a frame; answers the longest gap between two frames
// (WebKit reports no long tasks: a frame that came late is what a long task shows as).
constexpr const char* kWallScroll = R"js(
  const done = arguments[0];
  window.__wallBench.scrollFrom = performance.now();
  const grid = document.querySelector(".font-wall-grid");
  let last = performance.now();
  let gap = 0;
  const step = (now) => {
    gap = Math.max(gap, now - last);
    grid.scrollTop += now - last;
    last = now;
    if (grid.scrollTop + grid.clientHeight >= grid.scrollHeight - 1) done(gap);
    else requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
)js";

// Only the tiles that the scrolling brought into view: those shown when it started came with the
// wall, and the first screen's figure holds them.
constexpr const char* kWallTileDelays = R"js(
  const { entered, painted, scrollFrom } = window.__wallBench;
  if (painted.size < 195 || ![...painted.values()].every(Number.isFinite)) return null;
  return [...entered].filter(([, at]) => at >= scrollFrom)
    .map(([id, at]) => Math.max(0, painted.get(id) - at));
)js";

// A new window with the wall open: the session, or a reason to skip.
Result<WebDriverSession> openWall(const Sandbox& box) {
  auto session = WebDriverSession::start(QUILLON_AUTOMATION_PATH, box.environment);
  if (!session) {
    return session;
  }
  (void)session.value().command("POST", "/timeouts", {{"script", 60000}});
  if (!session.value().waitFor("const c = document.querySelector('canvas.art-canvas');"
                               "return c && c.width > 0 ? true : null;",
                               30000) ||
      !session.value().execute(kWallProbe)) {
    return Error{"no first art"};
  }
  const std::string control = "\xee\x80\x89";  // WebDriver's Control key, U+E009
  const std::string shift = "\xee\x80\x88";    // and its Shift key, U+E008
  json keys = json::array({{{"type", "keyDown"}, {"value", control}},
                           {{"type", "keyDown"}, {"value", shift}},
                           {{"type", "keyDown"}, {"value", "F"}},
                           {{"type", "keyUp"}, {"value", "F"}},
                           {{"type", "keyUp"}, {"value", shift}},
                           {{"type", "keyUp"}, {"value", control}}});
  Result<json> pressed = session.value().command(
      "POST", "/actions",
      {{"actions", json::array({{{"type", "key"}, {"id", "keyboard"}, {"actions", keys}}})}});
  if (!pressed) {
    return pressed.error();
  }
  return session;
}

// NOLINTNEXTLINE(readability-identifier-naming): the name is the row label of the report.
void FontWallFirstScreen(benchmark::State& state) {
  Sandbox* box = sandboxFor(state);
  if (!box) {
    return;
  }
  for (auto _ : state) {
    Result<WebDriverSession> session = openWall(*box);
    if (!session) {
      state.SkipWithError(session.error().message.c_str());
      return;
    }
    Result<json> millis = session.value().waitFor(
        "const w = window.__wallBench;"
        "return Number.isFinite(w.firstScreen) ? w.firstScreen - w.keyAt : null;",
        30000);
    if (!millis || !millis->is_number()) {
      state.SkipWithError("the wall's first screen was not painted within 30 s");
      return;
    }
    state.SetIterationTime(millis->get<double>() / 1000.0);
    Result<json> rendered = session.value().execute("return window.__wallBench.painted.size;");
    state.counters["tiles_rendered"] = rendered ? rendered->get<double>() : 0.0;
  }
}
BENCHMARK(FontWallFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// NOLINTNEXTLINE(readability-identifier-naming): the name is the row label of the report.
void FontWallScroll(benchmark::State& state) {
  Sandbox* box = sandboxFor(state);
  if (!box) {
    return;
  }
  for (auto _ : state) {
    Result<WebDriverSession> session = openWall(*box);
    if (!session || !session.value().waitFor(
                        "return Number.isFinite(window.__wallBench.firstScreen) || null;", 30000)) {
      state.SkipWithError("the wall did not open");
      return;
    }
    Result<json> gap = session.value().executeAsync(kWallScroll);
    Result<json> delays = session.value().waitFor(kWallTileDelays, 30000);
    if (!gap || !delays || !delays->is_array() || delays->empty()) {
      state.SkipWithError("not every tile was painted within 30 s of the end");
      return;
    }
    std::vector<double> sorted = delays->get<std::vector<double>>();
    std::ranges::sort(sorted);
    state.SetIterationTime(sorted.back() / 1000.0);
    state.counters["tiles"] = static_cast<double>(sorted.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["over_100ms"] =
        static_cast<double>(std::ranges::count_if(sorted, [](double d) { return d > 100.0; }));
    state.counters["longest_frame_gap_ms"] = gap->get<double>();
  }
}
BENCHMARK(FontWallScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
