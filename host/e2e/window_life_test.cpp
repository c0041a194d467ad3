// The desktop window through the accidents of its life, end to end under an Xvfb display of its
// own: its web process killed, a right-click, a close or a signal in the middle of a large
// save, folders that cannot be written, the save dialog without a Documents folder, and paths
// the store does not hold. The user's folders are temporary ones; nothing outside is touched.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "host/testing/desktop_home.h"
#include "host/testing/display.h"
#include "host/testing/process.h"
#include "host/testing/webdriver.h"

namespace quillon::host::harness {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kWindowTitle = "Quillon - Demoscene ASCII Art Generator";
constexpr std::size_t kLargeSave = 20 * 1024 * 1024;

constexpr const char* kArtShown = R"js(
  const canvas = document.querySelector("canvas.art-canvas");
  return canvas && canvas.width > 100 && canvas.height > 50;
)js";

// Beside the main screenshot of the end-to-end test, for looking at.
std::string screenshot(const char* name) {
  return (fs::path(QUILLON_SCREENSHOT_PATH).parent_path() / name).string();
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<fs::path> piecesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".part") {
      found.push_back(it->path());
    }
  }
  return found;
}

template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (condition()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

bool processGone(pid_t pid) {
  return !fs::exists("/proc/" + std::to_string(pid)) ||
         readFile("/proc/" + std::to_string(pid) + "/stat").find(") Z ") != std::string::npos;
}

// The bytes the page writes: a pattern a lost or repeated piece cannot hide in.
bool isPattern(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != static_cast<char>((static_cast<std::uint32_t>(i) * 2654435761u) >> 13 & 0xff)) {
      return false;
    }
  }
  return true;
}

// Starts, without waiting for it, a save as the interface makes one: the save dialog for
// `name`, then the body (`size` bytes, made after the dialog's answer, as an export is) written
// to the chosen path. window.__save holds how it ended.
constexpr const char* kStartLargeSave = R"js(
  const [name, size] = arguments;
  const host = window.__QUILLON_HOST__;
  window.__save = "pending";
  (async () => {
    const path = await host.invoke("dialog", "save",
      { options: { defaultPath: name, filters: [{ name: "ANSI Files", extensions: ["ans"] }] } });
    const bytes = new Uint8Array(size);
    for (let i = 0; i < size; ++i) bytes[i] = (Math.imul(i, 2654435761) >>> 13) & 0xff;
    await host.invoke("fs", "write_file", bytes, { path: encodeURIComponent(path) });
    window.__save = "written";
  })().catch((error) => { window.__save = "error: " + String(error); });
)js";

class WindowLife : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "quillon-life-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = new fs::path(pattern);
    home_ = new fs::path(*root_ / "home");
    makeTestHome(*home_);
    display_ = new std::optional<VirtualDisplay>(VirtualDisplay::start());
    ASSERT_TRUE(*display_) << "Xvfb did not start";
    environment_ = new Environment(testHomeEnvironment((*display_)->name(), *home_));
  }

  static void TearDownTestSuite() {
    delete environment_;
    delete display_;
    if (root_) {
      fs::remove_all(*root_);
    }
    delete home_;
    delete root_;
  }

  static WebDriverSession startSession(const std::string& browser = QUILLON_AUTOMATION_PATH) {
    Result<WebDriverSession> session = WebDriverSession::start(browser, *environment_);
    if (!session) {
      ADD_FAILURE() << "no WebDriver session: " << session.error().message;
      std::abort();
    }
    return std::move(session).value();
  }

  // The window's process under a session.
  static pid_t hostOf(const WebDriverSession& session) {
    std::vector<pid_t> hosts = childrenOf(session.driverPid());
    return hosts.size() == 1 ? hosts[0] : -1;
  }

  static const std::string& display() { return (*display_)->name(); }
  static fs::path documents() { return *home_ / "Documents"; }
  // The recent files GTK keeps for this user, as its file has them.
  static std::string recentFiles() { return readFile(*home_ / ".local/share/recently-used.xbel"); }

  // Presses Return in the save dialog once it is there and takes input.
  static bool acceptDialog() {
    std::optional<WindowBox> dialog = findWindow(display(), "Save File");
    if (!dialog) {
      return false;
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      pressKey(display(), dialog->id, "Return");
      if (waitUntil([] { return !findWindow(display(), "Save File", 0); }, 1000)) {
        return true;
      }
    }
    return false;
  }

  // Sets the text as a person's typing would end, and waits until it is stored.
  static bool storeText(WebDriverSession& session, const std::string& text) {
    return session.execute(
               R"js(
      const field = document.querySelector("textarea.simple-text");
      Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set.call(field, arguments[0]);
      field.dispatchEvent(new Event("input", { bubbles: true }));
    )js",
               json::array({text})) &&
           session.waitFor(
               "return localStorage.getItem('quillon-text') === " + json(text).dump() + ";", 5000);
  }

  static fs::path* root_;
  static fs::path* home_;
  static std::optional<VirtualDisplay>* display_;
  static Environment* environment_;
};

fs::path* WindowLife::root_ = nullptr;
fs::path* WindowLife::home_ = nullptr;
std::optional<VirtualDisplay>* WindowLife::display_ = nullptr;
Environment* WindowLife::environment_ = nullptr;

// The first line of `process`'s output saying what a page showed with its first art.
std::optional<json> nextShown(ChildProcess& process) {
  constexpr std::string_view kShown = "quillon-automation: shown ";
  while (std::optional<std::string> line = process.readLine(std::chrono::seconds(40))) {
    if (line->starts_with(kShown)) {
      return json::parse(line->substr(kShown.size()), nullptr, false);
    }
  }
  return std::nullopt;
}

// Without a WebDriver session, which ends with the web process: the program itself, telling
// on its output what each page showed.
TEST_F(WindowLife, AKilledWebProcessIsStartedAgainWithTheStoredTextAndOneLineSayingSo) {
  {
    WebDriverSession session = startSession();
    ASSERT_TRUE(session.waitFor(kArtShown, 20000));
    ASSERT_TRUE(storeText(session, "Back Again"));
  }
  std::optional<ChildProcess> quillon =
      ChildProcess::spawn({QUILLON_AUTOMATION_PATH}, *environment_, /*captureOutput=*/true);
  ASSERT_TRUE(quillon);
  std::optional<json> first = nextShown(*quillon);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, json::parse(R"({"text": "Back Again", "notice": null})"));
  std::vector<pid_t> web = webProcessesOf(quillon->pid());
  ASSERT_EQ(web.size(), 1u);
  ASSERT_EQ(kill(web[0], SIGKILL), 0);

  std::optional<json> again = nextShown(*quillon);
  ASSERT_TRUE(again) << "the page did not come back";
  EXPECT_EQ((*again)["text"], "Back Again");
  ASSERT_TRUE((*again)["notice"].is_string()) << again->dump();
  EXPECT_NE((*again)["notice"].get<std::string>().find("The display was restarted"),
            std::string::npos);
  std::vector<pid_t> restarted = webProcessesOf(quillon->pid());
  ASSERT_EQ(restarted.size(), 1u);
  EXPECT_NE(restarted[0], web[0]);
  std::optional<WindowBox> window = findWindow(display(), kWindowTitle);
  ASSERT_TRUE(window);
  EXPECT_TRUE(windowShowsPicture(display(), window->id));
  saveWindowPng(display(), window->id, screenshot("screenshot-display-restarted.png"));
  ASSERT_TRUE(closeWindow(display(), window->id));
  EXPECT_EQ(quillon->waitForExit(std::chrono::seconds(15)), std::optional<int>(0));
}

// The entries of the menu a right-click at the centre of `css` brings up ("" for no menu),
// the menu closed again afterwards.
Result<std::string> contextMenuOf(WebDriverSession& session,
                                  const std::string& display,
                                  const std::string& css) {
  std::optional<WindowBox> window = findWindow(display, kWindowTitle, 0);
  Result<json> centre = session.execute(
      "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
      "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];",
      json::array({css}));
  if (!window || !centre) {
    return Error{"no window or no " + css};
  }
  (void)session.execute("delete window.__menuSeen;");
  clickAt(display, window->id, (*centre)[0].get<int>(), (*centre)[1].get<int>(), 3);
  Result<json> stats = session.waitFor(R"js(
    return window.webkit.messageHandlers.quillonProbe.postMessage("stats").then((text) => {
      const stats = JSON.parse(text);
      return "contextMenu" in stats ? [stats.contextMenu] : null;
    });
  )js",
                                       5000);
  if (!stats) {
    return stats.error();
  }
  std::string shown = (*stats)[0].get<std::string>();
  pressKey(display, window->id, "Escape");  // a menu shown holds the keyboard
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string plain;
  for (char c : shown) {
    if (c != '_') {
      plain += c;  // mnemonics
    }
  }
  return plain;
}

TEST_F(WindowLife, ARightClickOffersNoNavigationAndTextFieldsKeepTheirEditing) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  Result<std::string> onArt = contextMenuOf(session, display(), "canvas.art-canvas");
  ASSERT_TRUE(onArt) << onArt.error().message;
  EXPECT_EQ(*onArt, "");  // nothing to edit there: no menu at all

  ASSERT_TRUE(session.click("textarea.simple-text"));
  Result<std::string> inField = contextMenuOf(session, display(), "textarea.simple-text");
  ASSERT_TRUE(inField) << inField.error().message;
  // Cut, Copy, Paste and Select All, and nothing that navigates (Back, Forward, Stop, Reload).
  EXPECT_EQ(*inField, "Cut\nCopy\nPaste\nSelect All");
  // Still the same page, and still answering.
  EXPECT_EQ(*session.execute("return location.href;"), "quillon://app/index.html");
}

// A close in the middle of a large save, at two moments: while the page is still making the
// body after the dialog, and while the file travels in pieces. The window waits, says which
// file it saves, and the whole file is there after it has closed.
TEST_F(WindowLife, AClosedWindowFinishesTheSaveItConfirmedFirst) {
  struct Case {
    const char* name;
    bool whilePieces;  // else 100 ms after the dialog, the body not made yet
  } cases[] = {{"closed-early.ans", false}, {"closed-late.ans", true}};
  for (const Case& c : cases) {
    fs::path target = documents() / c.name;
    fs::remove(target);
    WebDriverSession session = startSession();
    ASSERT_TRUE(session.waitFor(kArtShown, 20000));
    ASSERT_TRUE(session.execute(kStartLargeSave, json::array({c.name, kLargeSave})));
    pid_t host = hostOf(session);
    ASSERT_TRUE(acceptDialog()) << c.name;
    if (c.whilePieces) {
      ASSERT_TRUE(waitUntil([] { return !piecesIn(documents()).empty(); }, 20000)) << c.name;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::optional<WindowBox> window = findWindow(display(), kWindowTitle, 0);
    ASSERT_TRUE(window) << c.name << ": the window went before it was closed";
    ASSERT_TRUE(closeWindow(display(), window->id));
    EXPECT_TRUE(findWindow(display(), std::string("Saving ") + c.name + " before closing...", 3000))
        << c.name << ": the window does not say what it waits for";
    ASSERT_TRUE(waitUntil([&] { return processGone(host); }, 60000))
        << c.name << ": still running a minute after the close";
    std::string written = readFile(target);
    EXPECT_EQ(written.size(), kLargeSave) << c.name;
    EXPECT_TRUE(isPattern(written)) << c.name << ": not byte for byte";
    EXPECT_EQ(piecesIn(documents()), std::vector<fs::path>{}) << c.name;
  }
}

// SIGTERM and SIGINT in the middle of a large save end the program with no piece left and the
// stored text kept; a run killed outright leaves its piece, which the next start removes.
TEST_F(WindowLife, SignalsDuringASaveLeaveNoPieceAndTheNextStartRemovesAKilledRunsPieces) {
  struct Case {
    const char* name;
    int signal;
    bool pieceLeft;  // until the next start
  } cases[] = {{"killed.ans", SIGKILL, true},
               {"terminated.ans", SIGTERM, false},
               {"interrupted.ans", SIGINT, false}};
  for (const Case& c : cases) {
    WebDriverSession session = startSession();
    ASSERT_TRUE(session.waitFor(kArtShown, 20000));
    EXPECT_EQ(piecesIn(documents()), std::vector<fs::path>{})
        << c.name << ": a piece of the run before is still there";
    ASSERT_TRUE(storeText(session, std::string("Kept ") + c.name));
    ASSERT_TRUE(session.execute(kStartLargeSave, json::array({c.name, kLargeSave})));
    pid_t host = hostOf(session);
    ASSERT_TRUE(acceptDialog()) << c.name;
    ASSERT_TRUE(waitUntil([] { return !piecesIn(documents()).empty(); }, 20000))
        << c.name << ": no piece seen";
    ASSERT_EQ(kill(host, c.signal), 0);
    ASSERT_TRUE(waitUntil([&] { return processGone(host); }, 30000)) << c.name;
    EXPECT_EQ(piecesIn(documents()).size(), c.pieceLeft ? 1u : 0u) << c.name;
    EXPECT_FALSE(fs::exists(documents() / c.name)) << c.name;
  }
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  EXPECT_EQ(piecesIn(documents()), std::vector<fs::path>{});
  EXPECT_TRUE(session.waitFor(
      "return document.querySelector('textarea.simple-text').value === 'Kept interrupted.ans';",
      10000));
}

std::string fileUri(const fs::path& path) {
  return "file://" + path.string();
}

// With Documents and Downloads both read-only (mounted so, which holds for root as well) the
// text export fails on both paths: the preview says so with the reasons, and the file the
// dialog accepted is not among the recent files. A save that works is.
TEST_F(WindowLife, ASaveLostOnEveryPathIsToldInThePreviewAndNotRecordedAsRecent) {
  if (std::system("bwrap --dev-bind / / --ro-bind /tmp /tmp true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "bubblewrap cannot mount here, so no folder can be made read-only for root";
  }
  fs::path wrapper = *root_ / "read-only-folders.sh";
  std::ofstream(wrapper) << "#!/bin/sh\nexec bwrap --dev-bind / / --ro-bind '"
                         << documents().string() << "' '" << documents().string() << "' --ro-bind '"
                         << (*home_ / "Downloads").string() << "' '"
                         << (*home_ / "Downloads").string() << "' '" << QUILLON_AUTOMATION_PATH
                         << "' \"$@\"\n";
  fs::permissions(wrapper, fs::perms::owner_all);
  fs::path lost = documents() / "ascii-art.txt";
  {
    WebDriverSession session = startSession(wrapper.string());
    ASSERT_TRUE(session.waitFor(kArtShown, 20000));
    ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
    ASSERT_TRUE(acceptDialog());
    Result<json> told = session.waitFor(
        "const n = document.querySelector('.preview-notice[role=alert]');"
        "return n ? n.textContent : null;",
        20000);
    ASSERT_TRUE(told) << told.error().message;
    std::string message = told->get<std::string>();
    EXPECT_EQ(message.rfind("Not saved: ascii-art.txt could not be written (", 0), 0u) << message;
    EXPECT_NE(message.find("Read-only file system"), std::string::npos) << message;
    EXPECT_NE(message.find("nor downloaded (cannot write into " + (*home_ / "Downloads").string() +
                           ": Read-only file system)"),
              std::string::npos)
        << message;
    if (std::optional<WindowBox> window = findWindow(display(), kWindowTitle, 0)) {
      saveWindowPng(display(), window->id, screenshot("screenshot-save-lost.png"));
    }
  }
  EXPECT_FALSE(fs::exists(lost));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // GTK writes the list a little later
  EXPECT_EQ(recentFiles().find(fileUri(lost)), std::string::npos) << recentFiles();

  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  fs::path saved = documents() / "ascii-art.html";
  ASSERT_TRUE(session.click("button[aria-label='Export as HTML file']"));
  ASSERT_TRUE(acceptDialog());
  ASSERT_TRUE(waitUntil([&] { return fs::exists(saved); }, 10000));
  EXPECT_TRUE(
      waitUntil([&] { return recentFiles().find(fileUri(saved)) != std::string::npos; }, 10000))
      << recentFiles();
  EXPECT_EQ(recentFiles().find(fileUri(lost)), std::string::npos);
  EXPECT_FALSE(session.execute("return document.querySelector('.preview-notice[role=alert]');")
                   ->is_object());
}

// Without a Documents folder the dialog opens in the home folder; a name typed there without
// an extension gets the one of the chosen filter.
TEST_F(WindowLife, TheSaveDialogOpensInDocumentsElseHomeAndAddsTheFiltersExtension) {
  fs::path away = *root_ / "Documents-away";
  fs::rename(documents(), away);
  {
    WebDriverSession session = startSession();
    ASSERT_TRUE(session.waitFor(kArtShown, 20000));
    ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
    ASSERT_TRUE(acceptDialog());
    EXPECT_TRUE(waitUntil([] { return fs::exists(*home_ / "ascii-art.txt"); }, 10000));
  }
  fs::rename(away, documents());

  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
  std::optional<WindowBox> dialog = findWindow(display(), "Save File");
  ASSERT_TRUE(dialog);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ASSERT_TRUE(pressControlKey(display(), dialog->id, "a"));
  ASSERT_TRUE(typeText(display(), dialog->id, "my-banner", 30));
  ASSERT_TRUE(acceptDialog());
  EXPECT_TRUE(waitUntil([] { return fs::exists(documents() / "my-banner.txt"); }, 10000));
  EXPECT_FALSE(fs::exists(documents() / "my-banner"));

  // A bare name whose extended file exists: the dialog comes back on that name, to ask before
  // replacing it, instead of replacing it unasked. Cancelled there, nothing changes.
  std::ofstream(documents() / "kept.txt") << "old";
  ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
  dialog = findWindow(display(), "Save File");
  ASSERT_TRUE(dialog);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ASSERT_TRUE(pressControlKey(display(), dialog->id, "a"));
  ASSERT_TRUE(typeText(display(), dialog->id, "kept", 30));
  ASSERT_TRUE(pressKey(display(), dialog->id, "Return"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  std::optional<WindowBox> again = findWindow(display(), "Save File", 5000);
  ASSERT_TRUE(again) << "the dialog did not come back";
  ASSERT_TRUE(pressKey(display(), again->id, "Escape"));
  EXPECT_TRUE(waitUntil([] { return !findWindow(display(), "Save File", 0); }, 5000));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(readFile(documents() / "kept.txt"), "old");
  EXPECT_FALSE(fs::exists(documents() / "kept"));
}

// Any path the store lacks is answered with the entry page and 200; the not-found page only
// by its name.
TEST_F(WindowLife, UnknownPathsGetTheEntryPageAndTheNotFoundPageOnlyByName) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  Result<json> answers = session.executeAsync(R"js(
    const done = arguments[0];
    const ask = (path) => fetch(path).then(async (r) => [path, r.status,
      r.headers.get("content-type"), (/<title>([^<]*)<\/title>/.exec(await r.text()) || [])[1]]);
    Promise.all(["/no/such/page", "/assets/missing.js", "/404", "/404.html"].map(ask))
      .then(done, (e) => done(String(e)));
  )js");
  ASSERT_TRUE(answers) << answers.error().message;
  EXPECT_EQ(*answers, json::parse(R"([
    ["/no/such/page", 200, "text/html", "Quillon - ASCII Art Generator"],
    ["/assets/missing.js", 200, "text/html", "Quillon - ASCII Art Generator"],
    ["/404", 200, "text/html", "Quillon - Not Found"],
    ["/404.html", 200, "text/html", "Quillon - Not Found"]
  ])"));
}

}  // namespace
}  // namespace quillon::host::harness
