// One window per user profile, end to end under an Xvfb display of its own: with a session bus
// of the test's own, a later start hands its files to the window already open and ends; without
// a bus, or on another profile, every start keeps a window of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "host/testing/desktop_home.h"
#include "host/testing/display.h"
#include "host/testing/handed_files.h"
#include "host/testing/process.h"
#include "host/testing/webdriver.h"

namespace quillon::host::harness {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using std::chrono::seconds;

constexpr const char* kWindowTitle = "Quillon - Demoscene ASCII Art Generator";

// Whether the host says its window has the keyboard, asked afresh at each poll; the condition's
// value follows.
constexpr const char* kFocused = R"js(
  window.__QUILLON_HOST__.invoke("window", "is_focused").then((value) => { window.__focused = value; });
  return window.__focused === )js";

// A private session bus, ended with the test: nothing reaches the machine's own session.
struct SessionBus {
  ChildProcess daemon;
  std::string address;
};

std::optional<SessionBus> startSessionBus() {
  std::optional<ChildProcess> daemon =
      ChildProcess::spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"},
                          environmentWith({}), /*captureOutput=*/true);
  if (!daemon) {
    return std::nullopt;
  }
  std::optional<std::string> address = daemon->readLine(std::chrono::seconds(10));
  if (!address || address->empty()) {
    return std::nullopt;
  }
  return SessionBus{std::move(*daemon), *address};
}

bool waitForWindows(const std::string& display, int count, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 200) {
    if (countWindows(display, kWindowTitle) == count) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return false;
}

class SingleWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = new std::optional<VirtualDisplay>(VirtualDisplay::start());
    ASSERT_TRUE(*display_) << "Xvfb did not start";
  }

  static void TearDownTestSuite() { delete display_; }

  void SetUp() override {
    ASSERT_TRUE(*display_);
    std::string pattern = (fs::temp_directory_path() / "quillon-single-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }

  void TearDown() override {
    if (!root_.empty()) {
      fs::remove_all(root_);
    }
  }

  // The environment of a start on the profile under `home`, on the bus at `busAddress` (none
  // when it is empty).
  Environment startOn(const std::string& home, const std::string& busAddress) const {
    makeTestHome(root_ / home);
    Environment environment = testHomeEnvironment(display(), root_ / home);
    if (!busAddress.empty()) {
      environment["DBUS_SESSION_BUS_ADDRESS"] = busAddress;
    }
    return environment;
  }

  static const std::string& display() { return (*display_)->name(); }

  static std::optional<VirtualDisplay>* display_;
  fs::path root_;
};

std::optional<VirtualDisplay>* SingleWindowTest::display_ = nullptr;

// A file manager's "Open with" while the window is open: the font joins "My Fonts" and the art
// opens in the preview of the window that was there, and the later start ends with status 0,
// as one without files does after bringing the window forward.
TEST_F(SingleWindowTest, ALaterStartHandsItsFilesToTheOpenWindowAndEnds) {
  std::optional<SessionBus> bus = startSessionBus();
  ASSERT_TRUE(bus) << "no session bus: scripts/setup-host.sh installs dbus-daemon";
  Environment environment = startOn("home", bus->address);
  ASSERT_TRUE(writeHandedFiles(root_));

  Result<WebDriverSession> started = WebDriverSession::start(QUILLON_AUTOMATION_PATH, environment);
  ASSERT_TRUE(started) << started.error().message;
  WebDriverSession& session = *started;
  Result<json> shown = session.waitFor(R"js(
    const size = document.querySelector(".preview-size");
    return size && size.textContent !== "" ? size.textContent : null;
  )js",
                                       30000);
  ASSERT_TRUE(shown) << shown.error().message;

  // A start without files brings the window forward: it has the keyboard again.
  ASSERT_TRUE(focusNothing(display()));
  ASSERT_TRUE(session.waitFor(kFocused + std::string("false ? true : null;"), 10000));
  std::optional<ChildProcess> plain = ChildProcess::spawn({QUILLON_HOST_PATH}, environment);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->waitForExit(seconds(20)), std::optional<int>(0));
  EXPECT_TRUE(session.waitFor(kFocused + std::string("true ? true : null;"), 10000));
  // From the files' folder, as a file manager starts it: a relative name is taken from there.
  std::optional<ChildProcess> handing =
      ChildProcess::spawn({"/bin/sh", "-c", R"(cd "$1" && exec "$2" -- handed.flf "$3")", "sh",
                           root_.string(), QUILLON_HOST_PATH, (root_ / "handed.nfo").string()},
                          environment);
  ASSERT_TRUE(handing);
  EXPECT_EQ(handing->waitForExit(seconds(20)), std::optional<int>(0));

  Result<json> opened = session.waitFor(kHandedFilesArrived, 20000);
  ASSERT_TRUE(opened) << opened.error().message;
  EXPECT_EQ(*opened, "Added \"handed\".");
  EXPECT_EQ(countWindows(display(), kWindowTitle), 1);
}

// Without a session bus (none named, as in CI, or one named that nobody answers) two starts on
// one profile give two windows, as they always did; on one bus, two profiles never share one.
TEST_F(SingleWindowTest, StartsWithoutABusOrOnAnotherProfileKeepWindowsOfTheirOwn) {
  std::optional<SessionBus> bus = startSessionBus();
  ASSERT_TRUE(bus) << "no session bus: scripts/setup-host.sh installs dbus-daemon";
  struct Case {
    const char* what;
    std::string busAddress;
    const char* secondHome;
  } cases[] = {
      {"no bus named, one profile", "", "first"},
      {"a bus nobody answers, one profile", "unix:path=" + (root_ / "nobody").string(), "first"},
      {"one bus, two profiles", bus->address, "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.busAddress.empty() && fs::exists("/usr/bin/dbus-launch")) {
      std::printf("skipped \"%s\": GLib starts a bus of its own through dbus-launch here\n",
                  c.what);
      continue;
    }
    fs::remove_all(root_ / "first");
    fs::remove_all(root_ / "second");
    std::optional<ChildProcess> first =
        ChildProcess::spawn({QUILLON_HOST_PATH}, startOn("first", c.busAddress));
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitForWindows(display(), 1, 30000)) << "no first window";
    std::optional<ChildProcess> second =
        ChildProcess::spawn({QUILLON_HOST_PATH}, startOn(c.secondHome, c.busAddress));
    ASSERT_TRUE(second);
    EXPECT_TRUE(waitForWindows(display(), 2, 30000))
        << countWindows(display(), kWindowTitle) << " windows";
    EXPECT_TRUE(first->running());
    EXPECT_TRUE(second->running());
    second->stop();
    first->stop();
    ASSERT_TRUE(waitForWindows(display(), 0, 10000));
  }
}

}  // namespace
}  // namespace quillon::host::harness
