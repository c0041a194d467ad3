// The desktop host end to end, under an Xvfb display of its own: quillon-automation driven
// through WebKitWebDriver, and the shipped quillon closed as a window manager closes it. The
// user's folders are temporary ones; nothing outside them is touched.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/common/art_text.h"
#include "core/compose/composition_json.h"
#include "core/compose/renderer.h"
#include "core/compose/templates.h"
#include "core/output/scene_formats.h"
#include "core/output/svg_export.h"
#include "host/testing/desktop_home.h"
#include "host/testing/display.h"
#include "host/testing/handed_files.h"
#include "host/testing/process.h"
#include "host/testing/webdriver.h"
#include "pack/builtin_fonts.h"

namespace quillon::host::harness {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kWindowTitle = "Quillon - Demoscene ASCII Art Generator";

// Reads in binary, so zero bytes and CR LF come back unchanged. A file that cannot be opened gives
// an empty string rather than an error; a caller that looks for the absence of something has to
// rule that out first.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Looks every 100 ms until the file exists and holds at least one byte. An empty file counts as
// not yet written, so this cannot be used to wait for a file that is meant to be empty. The
// timeout counts the pauses between looks: 3000 gives 30 looks.
bool waitForFile(const fs::path& path, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 100) {
    std::error_code error;
    if (fs::exists(path, error) && fs::file_size(path, error) > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the write finish
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Accepts the native save dialog with Return and waits for `saved` to be written. A key pressed
// before the dialog takes input is lost, so it is pressed again while the dialog stays.
bool acceptSaveDialog(const std::string& display, const fs::path& saved) {
  std::optional<WindowBox> dialog = findWindow(display, "Save File");
  if (!dialog) {
    return false;
  }
  // Up to five presses, each after half a second and followed by up to 3 s of waiting: about 17.5
  // s before the dialog is given up.
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (!pressKey(display, dialog->id, "Return")) {
      return false;
    }
    // Any non-empty file at this path counts as the saved one, so callers remove an earlier file
    // of that name before they open the dialog.
    if (waitForFile(saved, 3000)) {
      return true;
    }
    // With the dialog gone the key has been taken, and a further press would have no dialog to go
    // to. What remains is the write itself, which gets 5 s more.
    if (!findWindow(display, "Save File", 0)) {
      return waitForFile(saved, 5000);
    }
  }
  return false;
}

// Picks `name` in the Documents folder in the native open dialog: the name typed, then Return.
bool acceptOpenDialog(const std::string& display, const std::string& name) {
  // True means that the keys were sent, not that the file was opened: the tests then wait for the
  // page to show the file's content. Unlike the save helper this one does not retry, and since a
  // bare name is typed, the dialog has to be showing the Documents folder.
  std::optional<WindowBox> dialog = findWindow(display, "Open File");
  if (!dialog) {
    return false;
  }
  // Gives the dialog time to take input. A first letter lost here would leave the name of another
  // file.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  if (!typeText(display, dialog->id, name, 30)) {
    return false;
  }
  // Lets the dialog take in the typed name before Return accepts it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return pressKey(display, dialog->id, "Return");
}

// The link's text names the kind and the number of the namespace, in the form "net:[number]". Two
// processes share a namespace exactly when their texts are equal, so callers compare the strings
// without taking them apart. A process that has ended makes read_symlink throw.
std::string namespaceOf(pid_t pid, const char* kind) {
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/ns/" + kind).string();
}

// Whether bubblewrap can make its namespaces here, tried as the host tries it.
bool bubblewrapWorks() {
  // The status is 0 only when the shell found bwrap, the namespaces were made and `true` ran
  // inside them. A machine without bwrap gives the shell's "not found" status and so counts as one
  // where it does not work. The output is thrown away because a failure is an ordinary answer
  // here.
  return std::system(
             "bwrap --unshare-all --die-with-parent --ro-bind / / --proc /proc "
             "--dev /dev true >/dev/null 2>&1") == 0;
}

// The art's canvas has been drawn at a real size.
constexpr const char* kArtShown = R"js(
  const canvas = document.querySelector("canvas.art-canvas");
  const size = document.querySelector(".preview-size");
  return canvas && canvas.width > 100 && canvas.height > 50 && size ? size.textContent : null;
)js";

// One temporary folder, home, display and environment serve the whole suite, and the tests start
// their own programs on them. What a program leaves in the home, such as files in Documents or the
// page's localStorage, is therefore still there for the next test. That is why tests remove a file
// before they wait for it, and why several put stored settings back at their end.
class Desktop : public testing::Test {
 protected:
  // The order matters: the root comes first because the home and the outside folder lie in it, and
  // the display comes before the environment, which carries the display's name. A failed ASSERT
  // returns from here at once and leaves the later pointers null.
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "quillon-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; afterwards
    // `pattern` holds the name of the folder that was made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = new fs::path(pattern);
    home_ = new fs::path(*root_ / "home");
    makeTestHome(*home_);
    // Lies beside the home, not in it, so a path here is outside the folders that the page may
    // write to.
    fs::create_directories(*root_ / "outside");
    display_ = new std::optional<VirtualDisplay>(VirtualDisplay::start());
    ASSERT_TRUE(*display_) << "Xvfb did not start";
    environment_ = new Environment(testHomeEnvironment((*display_)->name(), *home_));
  }

  // Also works after a set-up that stopped half way: deleting a null pointer does nothing, and
  // root_ is tested before it is followed. The display object goes before the folders are removed.
  static void TearDownTestSuite() {
    delete environment_;
    delete display_;
    if (root_) {
      fs::remove_all(*root_);
    }
    delete home_;
    delete root_;
  }

  static WebDriverSession startSession() {
    Result<WebDriverSession> session =
        WebDriverSession::start(QUILLON_AUTOMATION_PATH, *environment_);
    // ASSERT macros need a function that returns void, and without a session there is nothing to
    // return. The failure is recorded with its reason first, then abort ends the whole test
    // program, not just this test.
    if (!session) {
      ADD_FAILURE() << "no WebDriver session: " << session.error().message;
      std::abort();
    }
    return std::move(session).value();
  }

  static const std::string& display() { return (*display_)->name(); }

  static fs::path* root_;
  static fs::path* home_;
  static std::optional<VirtualDisplay>* display_;
  static Environment* environment_;
};

// Null until SetUpTestSuite fills them, which the clean-up after a failed set-up relies on.
fs::path* Desktop::root_ = nullptr;
fs::path* Desktop::home_ = nullptr;
std::optional<VirtualDisplay>* Desktop::display_ = nullptr;
Environment* Desktop::environment_ = nullptr;

// Goes from the outside in: the native window, the page's viewport, the drawn art, the page's
// address and bridge object, and then the content policy. A failure early in the list explains the
// later ones.
TEST_F(Desktop, OneWindowOfTheSettingsShowsTheArtUnderTheContentPolicy) {
  WebDriverSession session = startSession();
  std::optional<WindowBox> window = findWindow(display(), kWindowTitle);
  ASSERT_TRUE(window) << "no window titled " << kWindowTitle;
  EXPECT_EQ(window->width, 1200);
  EXPECT_EQ(window->height, 800);
  // The viewport must be as large as the window itself, which leaves no room for toolbars or
  // scroll bars around the page.
  Result<json> viewport = session.execute("return [window.innerWidth, window.innerHeight];");
  ASSERT_TRUE(viewport) << viewport.error().message;
  EXPECT_EQ(*viewport, json({1200, 800}));

  Result<json> size = session.waitFor(kArtShown, 20000);
  ASSERT_TRUE(size) << size.error().message;
  // The text has the form "4 x 2 chars". Just the unit is checked, since the numbers depend on the
  // stored text and font.
  EXPECT_NE(size->get<std::string>().find(" chars"), std::string::npos) << size->dump();
  EXPECT_EQ(*session.execute("return location.href;"), "quillon://app/index.html");
  EXPECT_EQ(*session.execute("return typeof window.__QUILLON_HOST__.invoke;"), "function");

  // The policy is in force: an inline script the build did not digest never runs.
  Result<json> blocked = session.executeAsync(R"js(
    const done = arguments[0];
    let violation = null;
    document.addEventListener("securitypolicyviolation", (e) => { violation = e.violatedDirective; });
    const script = document.createElement("script");
    script.textContent = "window.__undigested = true;";
    document.head.appendChild(script);
    setTimeout(() => done([window.__undigested === true, violation]), 200);
  )js");
  ASSERT_TRUE(blocked) << blocked.error().message;
  // The page reports two things 200 ms after adding the script: whether it ran, and which
  // directive stopped it. A script that failed for some other reason would satisfy the first
  // check, so the second one shows that it was the policy. For script elements browsers report the
  // directive as script-src-elem.
  EXPECT_EQ((*blocked)[0], false);
  EXPECT_EQ((*blocked)[1], "script-src-elem");

  // The photograph of the real window, for the documentation.
  // The screen follows the page a little later than its DOM does.
  for (int waited = 0; waited < 10000 && !windowShowsPicture(display(), window->id);
       waited += 250) {
    // Up to 40 looks, 10 s in all. Running out is no failure by itself: the picture is then taken
    // of the window as it is.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_TRUE(saveWindowPng(display(), window->id, QUILLON_SCREENSHOT_PATH));
}

// Two sessions run one after the other on the same home. The inner block ends the first before the
// second starts, so the text cannot come from the memory of a page still running; it has to have
// been kept in the home.
TEST_F(Desktop, SettingsSurviveARestart) {
  {
    WebDriverSession session = startSession();
    // The art is drawn by the page's own code, so once it shows, the interface is running and
    // listens for input. The other tests wait for it for the same reason before they touch the
    // page.
    ASSERT_TRUE(session.waitFor(kArtShown, 20000));
    // Set as a person's typing would end, in one input event: what is tested is the keeping.
    ASSERT_TRUE(session.execute(R"js(
      const field = document.querySelector("textarea.simple-text");
      Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set.call(field, "Hi Host");
      field.dispatchEvent(new Event("input", { bubbles: true }));
    )js"));
    // Waits for the store rather than the field: the field changes at once, but the page stores
    // the text in its own time, and a session ended before that would have nothing to keep.
    Result<json> stored =
        session.waitFor("return localStorage.getItem('quillon-text') === 'Hi Host';", 5000);
    // The message shows both the store and the field, which tells a text that was not taken in
    // from one that was not stored.
    ASSERT_TRUE(stored) << stored.error().message << " "
                        << session
                               .execute(
                                   "return [localStorage.getItem('quillon-text'), "
                                   "document.querySelector('textarea.simple-text').value];")
                               ->dump();
  }
  WebDriverSession session = startSession();
  Result<json> restored = session.waitFor(
      "const f = document.querySelector('textarea.simple-text');"
      "return f && f.value === 'Hi Host' ? f.value : null;",
      20000);
  EXPECT_TRUE(restored) << restored.error().message << " "
                        << session
                               .execute(
                                   "return [localStorage.getItem('quillon-text'), "
                                   "document.querySelector('textarea.simple-text').value];")
                               ->dump();
  // The restored text must also be drawn, not merely stand in the field.
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
}

TEST_F(Desktop, ATextExportIsWrittenThroughTheSaveDialog) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  fs::path saved = *home_ / "Documents" / "ascii-art.txt";
  // acceptSaveDialog takes any non-empty file for the saved one, so a file left by an earlier test
  // would pass for this export.
  fs::remove(saved);
  ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
  // The native dialog opens in the Documents folder with the default name: Return saves.
  ASSERT_TRUE(acceptSaveDialog(display(), saved)) << saved;
  std::string text = readFile(saved);
  // More than two line feeds mean at least four lines: art, not the typed text on a line of its
  // own.
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_NE(text.back(), '\n');  // no final line feed is added
  // When a write is refused, the interface falls back to a download of the same name. No file here
  // means that the save went through the dialog's path.
  EXPECT_FALSE(fs::exists(*home_ / "Downloads" / "ascii-art.txt"));
}

// Today as CCYYMMDD in local time, as the interface dates the SAUCE record.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills a struct of the caller's instead of shared static storage.
  localtime_r(&now, &local);
  char text[16] = {};
  // strftime returns the number of characters it wrote, 8 for this format, and that becomes the
  // string's length. Were the buffer too small it would return 0 and the string would be empty.
  return std::string(text, std::strftime(text, sizeof text, "%Y%m%d", &local));
}

// Every format of the ".nfo" menu goes through the native dialog, and the file holds the bytes the
// core's builders (which quillon-cli writes, cli/scene_files_test.cpp) make of the shown art.
TEST_F(Desktop, EverySceneFormatIsSavedThroughTheSaveDialogByteForByte) {
  // The art is first exported as plain text, and that file is what the expected bytes are built
  // from. The test therefore does not need to know which text and font the page's store holds at
  // this point, only that they stay the same during the test.
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  const fs::path text = *home_ / "Documents" / "ascii-art.txt";
  fs::remove(text);
  ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
  ASSERT_TRUE(acceptSaveDialog(display(), text)) << text;
  const std::string art = readFile(text);
  // Just the last of the four release fields is set. The page dates its files by itself, so the
  // expected bytes need the same day.
  const output::SceneOptions options{.release = {"", "", "", today()}};
  struct Case {
    const char* entry;
    const char* fileName;
    std::string bytes;
  };
  // Builds the expected bytes of one format from the exported art. The theme makes a difference
  // where the menu entry names one: the "ans" case asks for "ice-blue" to match its entry, the
  // others keep the default.
  const auto scene = [&](std::string_view id, std::string_view theme = "c64-blue") {
    output::SceneOptions themed = options;
    themed.themeId = theme;
    return output::buildSceneFile(art, id, themed).value().bytes;
  };
  // Each row ties a menu entry to the file name that the dialog offers by itself and to the
  // expected bytes. The name is not typed anywhere: if the interface offered another one, the wait
  // for this file would run out.
  const Case cases[] = {
      {"Export as NFO (CP437)", "ascii-art.nfo", scene("nfo")},
      {"Export as ASC (CP437)", "ascii-art.asc", scene("asc")},
      {"Export as FILE_ID.DIZ", "FILE_ID.DIZ", scene("diz")},
      {"Export as DOS ANSI: Ice Blue", "ascii-art-dos.ans", scene("ans", "ice-blue")},
      {"Export as mIRC text", "ascii-art.irc.txt", scene("irc")},
      {"Export as SVG image", "ascii-art.svg", output::buildSvg(art, {}).value()},
  };
  for (const Case& c : cases) {
    const fs::path saved = *home_ / "Documents" / c.fileName;
    fs::remove(saved);
    ASSERT_TRUE(session.click("button[aria-label='Export for scene viewers']")) << c.entry;
    // The entries exist once the menu has opened, so the click on one has to wait for it to
    // appear.
    ASSERT_TRUE(session.waitFor(
        std::string("return document.querySelector(\"[aria-label='") + c.entry + "']\");", 5000))
        << c.entry;
    ASSERT_TRUE(session.click(std::string("[aria-label='") + c.entry + "']")) << c.entry;
    ASSERT_TRUE(acceptSaveDialog(display(), saved)) << saved;
    // Compares whole strings, lengths and zero bytes included; a stray byte or a changed line
    // ending fails it.
    EXPECT_EQ(readFile(saved), c.bytes) << c.entry;
    EXPECT_FALSE(fs::exists(*home_ / "Downloads" / c.fileName)) << c.entry;
  }
}

// With the rainbow on, mIRC text and the SVG carry its colours, as the preview shows them.
TEST_F(Desktop, MircTextAndSvgAreSavedWithTheRainbowByteForByte) {
  // Turns the rainbow on in the page and then names the same style to the core's builders. The
  // files can agree only if the page passes its setting on with the export.
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  // Brings up the third tab, where the rainbow's checkbox is; the wait that follows covers the
  // time until the tab's content exists.
  ASSERT_TRUE(session.click(".simple-tabs button:nth-child(3)"));
  ASSERT_TRUE(session.waitFor(
      "return document.querySelector(\"[role='checkbox'][aria-label='Rainbow Gradient']\");",
      5000));
  ASSERT_TRUE(session.click("[role='checkbox'][aria-label='Rainbow Gradient']"));
  // Waits until the box reads as checked. An export started before that could still run without
  // the rainbow.
  ASSERT_TRUE(
      session.waitFor("return document.querySelector(\"[role='checkbox'][aria-label="
                      "'Rainbow Gradient'][aria-checked='true']\");",
                      5000));
  const fs::path text = *home_ / "Documents" / "ascii-art.txt";
  fs::remove(text);
  ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
  ASSERT_TRUE(acceptSaveDialog(display(), text)) << text;
  // The art is read back as text, and the colours are named separately below, as "horizontal".
  const std::string art = readFile(text);
  const struct {
    const char* entry;
    const char* fileName;
    std::string bytes;
  } cases[] = {
      {"Export as mIRC text", "ascii-art.irc.txt",
       output::buildSceneFile(art, "irc", {.rainbowStyle = "horizontal"}).value().bytes},
      {"Export as SVG image", "ascii-art.svg", output::buildSvg(art, {1, "horizontal"}).value()},
  };
  for (const auto& c : cases) {
    const fs::path saved = *home_ / "Documents" / c.fileName;
    fs::remove(saved);
    ASSERT_TRUE(session.click("button[aria-label='Export for scene viewers']")) << c.entry;
    ASSERT_TRUE(session.waitFor(
        std::string("return document.querySelector(\"[aria-label='") + c.entry + "']\");", 5000))
        << c.entry;
    ASSERT_TRUE(session.click(std::string("[aria-label='") + c.entry + "']")) << c.entry;
    ASSERT_TRUE(acceptSaveDialog(display(), saved)) << saved;
    EXPECT_EQ(readFile(saved), c.bytes) << c.entry;
  }
}

// Three refusals in turn: a write to a path outside the permitted folders, an operation that is
// not granted at all, and the interface's own export when the dialog answers such a path. The last
// one must still leave the user with a file.
TEST_F(Desktop, AWriteOutsideTheScopeIsRefusedAndOfferedAsADownload) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  std::string outside = (*root_ / "outside" / "ascii-art.txt").string();

  Result<json> refused = session.executeAsync(R"js(
    const [path, done] = arguments;
    window.__QUILLON_HOST__
      .invoke("fs", "write_text_file", new TextEncoder().encode("x"),
              { path: encodeURIComponent(path), options: "{}" })
      .then(() => done("written"), (reason) => done(typeof reason + ": " + reason));
  )js",
                                              json::array({outside}));
  ASSERT_TRUE(refused) << refused.error().message;
  // The script puts the type of the reason before it: the bridge rejects with a plain string, not
  // with an Error object, and callers depend on that. The path was sent percent-encoded and comes
  // back decoded in the message.
  EXPECT_EQ(*refused, "string: forbidden path: " + outside);

  Result<json> notGranted = session.executeAsync(R"js(
    const done = arguments[0];
    window.__QUILLON_HOST__.invoke("fs", "read_file", { path: "/etc/passwd" })
      .then(() => done("answered"), (reason) => done(String(reason)));
  )js");
  // The message names the operation and not the path: this operation is refused whatever file it
  // is asked for.
  EXPECT_EQ(*notGranted, "not permitted: fs.read_file");

  // The dialog answers a path outside the folders (as if it had not come from the user): the
  // write is refused and the interface downloads the file instead.
  ASSERT_TRUE(session.execute(R"js(
    const host = window.__QUILLON_HOST__;
    const path = arguments[0];
    Object.defineProperty(window, "__QUILLON_HOST__", { configurable: true, value: {
      invoke: (service, operation, payload, headers) =>
        service === "dialog" ? Promise.resolve(path)
                             : host.invoke(service, operation, payload, headers) } });
  )js",
                              json::array({outside})));
  fs::path downloaded = *home_ / "Downloads" / "ascii-art.txt";
  // The wait below would take an older download for this one.
  fs::remove(downloaded);
  ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
  ASSERT_TRUE(waitForFile(downloaded, 10000)) << downloaded;
  // The refusal came before anything was created outside.
  EXPECT_FALSE(fs::exists(outside));
  // The file in Documents is the text export that an earlier test of this suite saved. The
  // comparison holds when that test has run and the stored text and settings have not changed
  // since.
  EXPECT_EQ(readFile(downloaded), readFile(*home_ / "Documents" / "ascii-art.txt"));
}

// A file is readable only after the user picked it in the native open dialog, and then once;
// a path the page names by itself is refused.
TEST_F(Desktop, OnlyTheFilePickedInTheOpenDialogIsReadAndOnlyOnce) {
  // The same read request is sent three times over the test: before the pick, right after it and
  // once more. It succeeds just the one time in the middle.
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  const fs::path art = *home_ / "Documents" / "picked.nfo";
  // Three bytes above 0x7F, the six of " CP437" and CR LF make the 11. The text is not valid
  // UTF-8, so the content cannot travel as a plain JSON string. The space after \xb0 also ends the
  // escape, which would otherwise take the C as a further hex digit.
  const std::string bytes("\xdb\xdb\xb0 CP437\r\n", 11);
  std::ofstream(art, std::ios::binary) << bytes;
  // Both outcomes come back as text, with "read: " before a success, so a read that goes through
  // where it should not shows up as a different answer and not as a script error.
  constexpr const char* kRead = R"js(
    const done = arguments[1];
    window.__QUILLON_HOST__.invoke("fs", "read_picked_file", { path: arguments[0] })
      .then((value) => done("read: " + value), (reason) => done(String(reason)));
  )js";
  // The first path is the very file that is picked later, and it lies in Documents: being in a
  // permitted folder does not make a file readable.
  for (const std::string& path : {art.string(), std::string("/etc/passwd")}) {
    Result<json> refused = session.executeAsync(kRead, json::array({path}));
    ASSERT_TRUE(refused) << refused.error().message;
    EXPECT_EQ(*refused, "forbidden path: " + path);
  }

  // The dialog stays open until the keys below answer it, so the script must not wait for its
  // promise: a waiting call would block the test that has to press those keys. The script returns
  // at once and leaves the outcome in window.__picked, which is polled afterwards. A failure is
  // stored there too, so the poll ends either way.
  ASSERT_TRUE(session.execute(R"js(
    window.__picked = null;
    window.__QUILLON_HOST__
      .invoke("dialog", "open", { options: { filters: [{ name: "Art", extensions: ["nfo"] }] } })
      .then((path) => window.__QUILLON_HOST__.invoke("fs", "read_picked_file", { path })
        .then((value) => { window.__picked = [path, value]; }))
      .catch((reason) => { window.__picked = ["failed", String(reason)]; });
  )js"));
  // The steps of acceptOpenDialog written out, with an assertion on each, so that a failure names
  // the step.
  std::optional<WindowBox> dialog = findWindow(display(), "Open File");
  ASSERT_TRUE(dialog) << "no open dialog";
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ASSERT_TRUE(typeText(display(), dialog->id, "picked.nfo", 30));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(pressKey(display(), dialog->id, "Return"));
  Result<json> picked = session.waitFor("return window.__picked;", 10000);
  ASSERT_TRUE(picked) << picked.error().message;
  // The dialog answers the absolute path, and that path is what the read has to be asked with.
  ASSERT_EQ((*picked)[0], art.string()) << picked->dump();
  // Worked for the first three bytes: DB DB B0 is split into four groups of six bits, 54, 61, 46
  // and 48, which are "29uw". The 11 bytes give 16 characters, the last of them padding.
  EXPECT_EQ((*picked)[1], "29uwIENQNDM3DQo=");  // the bytes as Base64
  // The pick granted one read.
  Result<json> again = session.executeAsync(kRead, json::array({art.string()}));
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_EQ(*again, "forbidden path: " + art.string());
}

// What the interface opens, it opens through the native dialog: a font file for "My Fonts", an
// art file for the preview, and a composition saved through the save dialog.
TEST_F(Desktop, FontsArtAndCompositionsOpenThroughTheNativeDialogs) {
  // Follows each kind of file through the same route: a click on the interface's button, the
  // native dialog, and then the place in the page where the content has to appear.
  const fs::path docs = *home_ / "Documents";
  std::optional<std::string> small = fonts::readBuiltinFont("Small");
  ASSERT_TRUE(small);
  // A built-in font under a new name. The page has to list it by the file's name, "mine", which no
  // built-in font supplies here.
  std::ofstream(docs / "mine.flf", std::ios::binary) << *small;
  std::ofstream(docs / "logo.nfo", std::ios::binary)
      << std::string("\xC9\xCD\xCD\xBB\r\n\xC8\xCD\xCD\xBC", 10);
  fs::remove(docs / "composition.json");
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  // The store is the suite's: what this test changes in it is put back at its end.
  Result<json> stored = session.execute(
      "return ['quillon-font', 'quillon-composition'].map((key) => localStorage.getItem(key));");
  ASSERT_TRUE(stored) << stored.error().message;
  // Puts the store back even when an ASSERT leaves the test early. It is declared after the
  // session, so it is destroyed before it, while there is still a page to run the script in. A
  // null stands for a key that was absent: it is removed, because setItem would store the text
  // "null".
  struct RestoreStore {
    WebDriverSession& session;
    json stored;
    ~RestoreStore() {
      (void)session.execute(
          "localStorage.removeItem('quillon-user-fonts');"
          "['quillon-font', 'quillon-composition'].forEach((key, i) => arguments[0][i] === null"
          "  ? localStorage.removeItem(key) : localStorage.setItem(key, arguments[0][i]));",
          json::array({stored}));
    }
  } restore{session, *stored};

  ASSERT_TRUE(session.click("button[aria-label='Add font file']"));
  ASSERT_TRUE(acceptOpenDialog(display(), "mine.flf"));
  // The message is returned once the picker shows "mine" as the current font, so this one wait
  // checks that the font was added and also that it was chosen.
  Result<json> added = session.waitFor(R"js(
    const current = document.querySelector(".font-picker-current");
    return current && current.textContent === "mine" ? document.querySelector(".font-file-message")
      .textContent : null;
  )js",
                                       10000);
  ASSERT_TRUE(added) << added.error().message;
  EXPECT_EQ(*added, "Added \"mine\".");

  ASSERT_TRUE(session.click("button[aria-label='Open art file']"));
  ASSERT_TRUE(acceptOpenDialog(display(), "logo.nfo"));
  // The file is two rows of four bytes with CR LF between them, 4 + 2 + 4 = 10 bytes, so the
  // preview has to say "4 x 2 chars". A count of UTF-8 bytes or an extra row for the ending would
  // give other numbers.
  Result<json> opened = session.waitFor(R"js(
    const size = document.querySelector(".preview-size");
    return size && size.textContent === "4 x 2 chars" ? size.textContent : null;
  )js",
                                        10000);
  ASSERT_TRUE(opened) << opened.error().message;

  ASSERT_TRUE(session.click("#mode-tab-composition"));
  ASSERT_TRUE(session.waitFor(
      "return document.querySelector(\"button[aria-label='Save composition to a file']\");",
      10000));
  ASSERT_TRUE(session.click("button[aria-label='Save composition to a file']"));
  ASSERT_TRUE(acceptSaveDialog(display(), docs / "composition.json"));
  std::string saved = readFile(docs / "composition.json");
  // Shows that the save holds the panel's first segment, and that the replacement below has
  // something to find.
  EXPECT_NE(saved.find("\"Title\""), std::string::npos) << saved;
  // The file changed on the disk comes back as it now is.
  const std::string edited = std::string(saved).replace(saved.find("\"Title\""), 7, "\"Opened\"");
  // The seven characters replaced are "Title" with its two quotes. Opening with trunc drops the
  // old content, so the file holds the edited text and nothing after it.
  std::ofstream(docs / "composition.json", std::ios::binary | std::ios::trunc) << edited;
  ASSERT_TRUE(session.click("button[aria-label='Open a composition file']"));
  ASSERT_TRUE(acceptOpenDialog(display(), "composition.json"));
  // The panel labels a segment with its text. "Opened" was written into the file behind the page's
  // back, so this label can come just from reading the file again.
  Result<json> segment = session.waitFor(
      "return document.querySelector(\"[aria-label='Segment 1: Opened']\") ? true : null;", 10000);
  ASSERT_TRUE(segment) << segment.error().message;
}

// `quillon FONT.flf ART.nfo`, as a file manager's "Open with" starts it: the font joins "My
// Fonts" and the art opens in the preview, from a folder outside the user's usual ones.
TEST_F(Desktop, FilesNamedOnTheCommandLineOpenAsDropsDo) {
  const fs::path outside = *root_ / "outside";
  ASSERT_TRUE(writeHandedFiles(outside));
  // Started by hand because startSession takes no arguments for the program; the two paths go on
  // its command line.
  Result<WebDriverSession> started = WebDriverSession::start(
      QUILLON_AUTOMATION_PATH, *environment_,
      {(outside / "handed.flf").string(), (outside / "handed.nfo").string()});
  ASSERT_TRUE(started) << started.error().message;
  // A reference into `started`, which therefore has to outlive every use of the session. The
  // struct below is declared later still, so that its clean-up runs while the session is open.
  WebDriverSession& session = *started;
  struct RestoreStore {
    WebDriverSession& session;
    ~RestoreStore() {
      (void)session.execute(
          "localStorage.removeItem('quillon-user-fonts'); "
          "localStorage.removeItem('quillon-font');");
    }
  } restore{session};
  Result<json> opened = session.waitFor(kHandedFilesArrived, 20000);
  ASSERT_TRUE(opened) << opened.error().message;
  EXPECT_EQ(*opened, "Added \"handed\".");
  // For looking at, beside the main screenshot.
  if (std::optional<WindowBox> window = findWindow(display(), kWindowTitle)) {
    // Neither a missing window nor a failed picture fails the test.
    saveWindowPng(
        display(), window->id,
        (fs::path(QUILLON_SCREENSHOT_PATH).parent_path() / "screenshot-opened-files.png").string());
  }
  // The picker's first category lists it.
  Result<json> listed = session.waitFor(R"js(
    const header = document.querySelector(".font-category > .wb-section-header");
    if (!header) return null;
    const [name, count] = header.querySelectorAll("span");
    return `${name.textContent} (${count.textContent.replace(/\D/g, "")})`;
  )js",
                                        5000);
  ASSERT_TRUE(listed) << listed.error().message;
  // The script strips everything but digits from the count, so how the page decorates the number
  // does not matter. One font means the handed one alone: the test that adds "mine" removes it
  // again.
  EXPECT_EQ(*listed, "My Fonts (1)");
}

// A composition named on the command line opens in the Composition panel, which is shown.
TEST_F(Desktop, ACompositionNamedOnTheCommandLineOpensInItsPanel) {
  // The check at the end counts segments and does not read their texts. It can tell the file from
  // the composition the panel starts with only when the two have different numbers of segments,
  // which matters when another template is chosen here.
  const compose::CompositionTemplate& chosen = compose::CompositionTemplates.back();
  compose::SegmentIdCounter ids;
  const fs::path file = *root_ / "outside" / "handed.json";
  std::ofstream(file, std::ios::binary)
      << compose::compositionToJson(compose::templateComposition(chosen, ids));
  Result<WebDriverSession> started =
      WebDriverSession::start(QUILLON_AUTOMATION_PATH, *environment_, {file.string()});
  ASSERT_TRUE(started) << started.error().message;
  WebDriverSession& session = *started;
  // Removes the stored composition while the session is still open, so that later tests find the
  // panel as it first starts.
  struct RestoreStore {
    WebDriverSession& session;
    ~RestoreStore() { (void)session.execute("localStorage.removeItem('quillon-composition');"); }
  } restore{session};
  // The panel first shows the composition it starts with, then the file's.
  const std::string count = std::to_string(chosen.segments.size());
  // The number is set into the script between its two halves. The pattern "Segment N: " is needed
  // besides the attribute selector, since other elements may have labels that begin with "Segment
  // " as well, and those must not be counted.
  Result<json> segments = session.waitFor(R"js(
    const tab = document.querySelector("#mode-tab-composition");
    const labelled = [...document.querySelectorAll("[aria-label^='Segment ']")]
      .filter((node) => /^Segment \d+: /.test(node.getAttribute("aria-label")));
    return tab && tab.getAttribute("aria-selected") === "true" && labelled.length === )js" +
                                              count + " ? true : null;",
                                          20000);
  EXPECT_TRUE(segments) << segments.error().message;
}

// Takes one file through open, two writes and close, and then repeats the calls that must fail
// once the id has been given up.
TEST_F(Desktop, AFileOpenedInTheScopeIsWrittenInPartsAndClosed) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  fs::path file = *home_ / "Documents" / "parts.txt";
  std::string outside = (*root_ / "outside" / "parts.txt").string();
  // `settle` turns each promise into a pair, ["ok", value] or ["error", text], so a refused step
  // is recorded and the next one still runs. The first open is not wrapped: without an id the rest
  // would mean nothing, and its failure goes to the catch at the end.
  Result<json> steps = session.executeAsync(R"js(
    const [path, outside, done] = arguments;
    const host = window.__QUILLON_HOST__;
    const steps = [];
    const settle = (promise) => promise.then((v) => ["ok", v], (e) => ["error", String(e)]);
    (async () => {
      const rid = await host.invoke("fs", "open", { path, options: { write: true, create: true,
                                                                     truncate: true } });
      steps.push(typeof rid);
      for (const part of ["first ", "second"]) {
        steps.push(await settle(host.invoke("fs", "write", new TextEncoder().encode(part),
                                            { rid: String(rid) })));
      }
      steps.push(await settle(host.invoke("resources", "close", { rid })));
      steps.push(await settle(host.invoke("fs", "write", new Uint8Array([1]), { rid: String(rid) })));
      steps.push(await settle(host.invoke("resources", "close", { rid })));
      steps.push(await settle(host.invoke("fs", "open", { path: outside,
                                                          options: { write: true, create: true } })));
      steps.push(await settle(host.invoke("fs", "open", { path, options: { read: true } })));
      done(steps);
    })().catch((error) => done(String(error)));
  )js",
                                            json::array({file.string(), outside}));
  ASSERT_TRUE(steps) << steps.error().message;
  // The script hands back a string instead of a list when something in it threw, and the message
  // then shows that string.
  ASSERT_TRUE(steps->is_array()) << steps->dump();
  // In the order of the script: the type of the id, two writes answering their byte counts ("first
  // " and "second" are six bytes each), the close, a write and a second close on the closed id, an
  // open outside the folders, and an open for reading.
  json expected = json::array({"number",
                               {"ok", 6},
                               {"ok", 6},
                               {"ok", nullptr},
                               {"error", "no open file has the resource id 1"},
                               {"error", "no resource has the id 1"},
                               {"error", "forbidden path: " + outside},
                               {"error", "not permitted: files are opened for writing only"}});
  // The id is the first of this page: ids count up from 1.
  EXPECT_EQ(*steps, expected);
  // The second write continues where the first ended; the position belongs to the open file, not
  // to the request.
  EXPECT_EQ(readFile(file), "first second");
  EXPECT_FALSE(fs::exists(outside));
}

// The bytes the page makes for a large file: the same on both sides, no piece like another.
std::string patternBytes(std::size_t size) {
  // Byte i is bits 13 to 20 of i times the constant, in 32-bit arithmetic like the page's
  // Math.imul. For i = 1 the product is 0x9E3779B1, shifted 0x4F1BB, and the byte 0xBB; for i = 2
  // it is 0x77. This and the loop in the page's script must be changed together.
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((static_cast<std::uint32_t>(i) * 2654435761u) >> 13 & 0xff);
  }
  return bytes;
}

// Lists the unfinished files of transfers, which carry the ending .part beside their targets.
// Subfolders are not entered. The order of a directory listing is not fixed, so callers compare
// the result with an empty list or count it.
std::vector<fs::path> newFilesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".part") {
      found.push_back(entry.path());
    }
  }
  return found;
}

TEST_F(Desktop, AFileLargerThanOneMessageIsWrittenInPiecesByteForByte) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  // In milliseconds. Making and sending several megabytes on a loaded machine can take longer than
  // the 30 s that WebDriver allows a script by default.
  ASSERT_TRUE(session.command("POST", "/timeouts", {{"script", 120000}}));
  fs::path docs = *home_ / "Documents";
  // The size up to which the page sends a file in one request. The cases sit on both sides of it:
  // exactly 4 MiB goes as a single write_file, one byte more becomes a transfer of two pieces, and
  // twice the size plus 7 becomes three pieces, the last of them 7 bytes long.
  constexpr std::size_t kPiece = 4 * 1024 * 1024;
  struct Case {
    const char* name;
    const char* operation;
    std::size_t size;
    std::vector<std::string> requests;  // the operations that crossed, in order
  } cases[] = {
      {"one-piece.bin", "write_file", kPiece, {"write_file"}},
      {"large.bin",
       "write_file",
       2 * kPiece + 7,
       {"transfer_begin", "transfer_piece", "transfer_piece", "transfer_piece", "transfer_commit"}},
      {"large.txt",
       "write_text_file",
       kPiece + 1,
       {"transfer_begin", "transfer_piece", "transfer_piece", "transfer_commit"}},
  };
  // Gives one case an existing target, so that a transfer is also seen to replace a file and not
  // only to create one.
  std::ofstream(docs / "large.bin") << "old content, replaced whole";
  for (const Case& c : cases) {
    fs::path target = docs / c.name;
    // The listener sits in the capture phase on the document and sees the requests as the page
    // sends them. It records the operation and the length of the Base64 text; a message that is
    // plain text has no bytes and counts as 0. It is taken off again before the script answers, or
    // the next case would be recorded twice.
    Result<json> sent = session.executeAsync(R"js(
      const [path, operation, size, done] = arguments;
      const bytes = new Uint8Array(size);
      for (let i = 0; i < size; ++i) bytes[i] = (Math.imul(i, 2654435761) >>> 13) & 0xff;
      const crossed = [];
      const watch = (event) => {
        const message = event.detail.message;
        const text = typeof message === "string" ? message : message[0];
        const longest = typeof message === "string" ? 0 : message[1].length;
        crossed.push([JSON.parse(text).operation, longest]);
      };
      document.addEventListener("quillon-host-request", watch, true);
      window.__QUILLON_HOST__.invoke("fs", operation, bytes, { path: encodeURIComponent(path) })
        .then((value) => ["ok", value], (reason) => ["error", String(reason)])
        .then((answer) => {
          document.removeEventListener("quillon-host-request", watch, true);
          done({ answer, crossed });
        });
    )js",
                                             json::array({target.string(), c.operation, c.size}));
    ASSERT_TRUE(sent) << sent.error().message;
    EXPECT_EQ((*sent)["answer"], json::array({"ok", nullptr})) << c.name;
    std::vector<std::string> operations;
    // For a full piece the bound below is (4194304 + 2) / 3 * 4 = 5592408: the bytes rounded up to
    // groups of three, four characters for each group.
    for (const json& crossed : (*sent)["crossed"]) {
      operations.push_back(crossed[0].get<std::string>());
      // Base64 of at most one piece, a size the relay lets through.
      EXPECT_LE(crossed[1].get<std::size_t>(), (kPiece + 2) / 3 * 4) << c.name;
    }
    EXPECT_EQ(operations, c.requests) << c.name;
    std::string written = readFile(target);
    EXPECT_EQ(written.size(), c.size) << c.name;
    // Compared inside EXPECT_TRUE so that a difference does not print megabytes of both strings.
    EXPECT_TRUE(written == patternBytes(c.size)) << c.name << ": not byte for byte";
  }
  // A commit leaves no unfinished file behind.
  EXPECT_EQ(newFilesIn(docs), std::vector<fs::path>{});
}

TEST_F(Desktop, PiecesOutOfTurnAreRefusedAndTheFilesOfAPageThatGoesAreRemoved) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  fs::path docs = *home_ / "Documents" / "transfers";
  // A folder of its own, because the test counts the files in it at the end.
  fs::create_directories(docs);
  std::ofstream(docs / "kept.bin") << "kept";
  std::string outside = (*root_ / "outside" / "sent.bin").string();
  // `begin` and `piece` send a body, so their arguments travel beside it as text; `commit` has no
  // body and sends its id as a number. The script ends three transfers on the same file by three
  // different mistakes, and each end frees the file for the next begin. Then it opens four more on
  // other names to reach the limit.
  Result<json> steps = session.executeAsync(R"js(
    const [folder, outside, done] = arguments;
    const host = window.__QUILLON_HOST__;
    const settle = (promise) => promise.then((v) => ["ok", v], (e) => ["error", String(e)]);
    const begin = (path, size) => settle(host.invoke("fs", "transfer_begin", new Uint8Array(0),
      { path: encodeURIComponent(path), size: String(size) }));
    const piece = (id, offset, text) => settle(host.invoke("fs", "transfer_piece",
      new TextEncoder().encode(text), { transfer: String(id), offset: String(offset) }));
    const commit = (id) => settle(host.invoke("fs", "transfer_commit", { transfer: id }));
    (async () => {
      const steps = [await begin(outside, 3)];
      const first = await begin(folder + "/kept.bin", 6);
      steps.push(await begin(folder + "/kept.bin", 6));
      steps.push(await piece(first[1], 3, "def"));
      steps.push(await piece(first[1], 0, "abc"));
      const second = await begin(folder + "/kept.bin", 2);
      steps.push(await piece(second[1], 0, "abc"));
      const third = await begin(folder + "/kept.bin", 3);
      steps.push(await commit(third[1]));
      steps.push(await commit(4000000000));
      for (const name of ["a", "b", "c", "d"]) await begin(folder + "/open-" + name, 1);
      steps.push(await begin(folder + "/open-e", 1));
      done({ ids: [first[1], second[1], third[1]], steps });
    })().catch((error) => done(String(error)));
  )js",
                                            json::array({docs.string(), outside}));
  ASSERT_TRUE(steps) << steps.error().message;
  ASSERT_TRUE(steps->is_object()) << steps->dump();
  // The messages name the ids, which depend on how many transfers the host has counted so far, so
  // they are taken from the page's answer instead of being written down here.
  auto id = [&](int i) { return std::to_string((*steps)["ids"][i].get<int>()); };
  std::string kept = (docs / "kept.bin").string();
  std::string ended = "; the transfer has ended";
  // json::array is needed: a plain list whose items are all pairs starting with a string would
  // become an object. A piece at byte 3 where byte 0 is due ends the first transfer, so the right
  // piece sent after it is refused as well. Three bytes offered to a transfer of 2 end the second,
  // and a commit at 0 of 3 bytes ends the third.
  json expected = json::array({
      {"error", "forbidden path: " + outside},
      {"error", "the transfer " + id(0) + " to " + kept +
                    " is still open; one file takes one transfer at a time"},
      {"error", "the transfer " + id(0) + " takes its next piece at byte 0, not at byte 3" + ended},
      {"error", "the transfer " + id(0) + " has ended"},
      {"error", "a piece of 3 bytes at byte 0 goes past the end of the 2 bytes of the transfer " +
                    id(1) + ended},
      {"error", "the transfer " + id(2) + " has 0 of its 3 bytes" + ended},
      {"error", "no transfer has the id 4000000000"},
      {"error", "too many open transfers: at most 4 may be open at once"},
  });
  EXPECT_EQ((*steps)["steps"], expected);
  // Three transfers aimed at this file and none was committed. The target is left alone until a
  // commit, so its old content is intact.
  EXPECT_EQ(readFile(docs / "kept.bin"), "kept");
  EXPECT_FALSE(fs::exists(outside));
  // The four transfers left open each have their new file beside the target, and none of the
  // targets exists yet; a page that goes away takes them with it.
  EXPECT_EQ(newFilesIn(docs).size(), 4u);
  EXPECT_FALSE(fs::exists(docs / "open-a"));
  ASSERT_TRUE(session.execute("location.reload();"));
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  // The host removes the files in its own time after the page has gone, so the folder is polled
  // for up to 10 s.
  for (int waited = 0; waited < 10000 && !newFilesIn(docs).empty(); waited += 100) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(newFilesIn(docs), std::vector<fs::path>{});
  // A default-made directory_iterator is the end of a listing, so the distance is the number of
  // entries. The one left is kept.bin: no target of an open transfer was created.
  EXPECT_EQ(std::distance(fs::directory_iterator(docs), fs::directory_iterator()), 1);
}

TEST_F(Desktop, TheHostAnswersItsOwnQueriesAndHandsEventsToThePagesListeners) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  // Two listeners are set up and one is stopped between two events, each followed by 300 ms in
  // which it would arrive. For the "late" event the script cannot know which id the next listen()
  // will be given, so it addresses the ids 1 to 200 and one of them fits. The questions to the
  // host follow, each answered with its value or with a text starting "error: ".
  Result<json> answers = session.executeAsync(R"js(
    const done = arguments[0];
    const host = window.__QUILLON_HOST__;
    const settle = (promise) => promise.then((v) => v, (e) => "error: " + String(e));
    (async () => {
      const heard = [];
      const stop = await host.listen("art-ready", (e) => heard.push([e.event, e.payload]));
      const stopOther = await host.listen("other", (e) => heard.push([e.event, e.payload]));
      await host.emit("art-ready", { width: 80 });
      await new Promise((resolve) => setTimeout(resolve, 300));
      await stop();
      await host.emit("art-ready", { width: 81 });
      await new Promise((resolve) => setTimeout(resolve, 300));
      // An event sent to a listener before its listen() has taken the host's answer (as the
      // files named on the command line are) reaches it once it has; one to a listener that
      // stopped reaches no one.
      await stopOther();
      const ids = Array.from({ length: 200 }, (_, i) => i + 1);
      host.deliver({ event: "late", ids, payload: "early" });
      const late = [];
      await host.listen("late", (e) => late.push(e.payload));
      heard.push(["late", late]);
      const ask = (service, operation, args) => settle(host.invoke(service, operation, args || {}));
      done({
        heard,
        name: await ask("app", "name"),
        version: await ask("app", "version"),
        identifier: await ask("app", "identifier"),
        title: await ask("window", "title"),
        size: await ask("window", "inner_size"),
        scale: await ask("window", "scale_factor"),
        flags: [await ask("window", "is_visible"), await ask("window", "is_maximized"),
                await ask("window", "is_fullscreen"), await ask("window", "is_resizable")],
        url: await ask("webview", "url"),
        documents: await ask("path", "resolve_directory", { directory: "document" }),
        joined: await ask("path", "join", { paths: ["/a", "b", "../c.txt"] }),
        tray: await ask("tray", "new"),
        close: await ask("window", "close"),
      });
    })().catch((error) => done(String(error)));
  )js");
  ASSERT_TRUE(answers) << answers.error().message;
  ASSERT_TRUE(answers->is_object()) << answers->dump();
  const json& a = *answers;
  // Two entries exactly: the event with width 80, and "late" with its early payload. The event
  // with width 81 was sent after the listener had stopped and must be missing.
  EXPECT_EQ(a["heard"], json::parse(R"([["art-ready",{"width":80}],["late",["early"]]])"));
  EXPECT_EQ(a["name"], "Quillon");
  EXPECT_EQ(a["version"], "1.0.0");
  EXPECT_EQ(a["identifier"], "com.orbelle.quillon");
  EXPECT_EQ(a["title"], kWindowTitle);
  EXPECT_EQ(a["size"], json::parse(R"({"width":1200,"height":800})"));
  EXPECT_EQ(a["scale"], 1.0);
  // In the order asked: visible, maximized, fullscreen, resizable.
  EXPECT_EQ(a["flags"], json::array({true, false, false, true}));
  EXPECT_EQ(a["url"], "quillon://app/index.html");
  // The folder is found through the environment the program was started with, which points at the
  // test's home.
  EXPECT_EQ(a["documents"], (*home_ / "Documents").string());
  // The parts are joined to /a/b/../c.txt, and the ".." then takes the b away.
  EXPECT_EQ(a["joined"], "/a/c.txt");
  // Two kinds of refusal that callers can tell apart: this one says that the host has no such
  // thing, the next that the page may not ask for it.
  EXPECT_EQ(a["tray"], "error: tray.new is not available: this one-window host has no tray icons");
  EXPECT_EQ(a["close"], "error: not permitted: window.close");
}

// The window's process only shows what the web process draws: no OpenGL driver is loaded into
// it, and the web process inherits the environment as the test gave it.
TEST_F(Desktop, TheWindowsProcessLoadsNoOpenGLDriverAndTheWebProcessKeepsTheEnvironment) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  std::vector<pid_t> hosts = childrenOf(session.driverPid());
  // The driver starts one program, so its single child is the host whose memory is looked at
  // below.
  ASSERT_EQ(hosts.size(), 1u);
  // /proc/PID/maps names the files mapped into a process, its loaded libraries among them.
  std::string maps = readFile("/proc/" + std::to_string(hosts[0]) + "/maps");
  // readFile gives an empty string for a file it cannot read, and an empty text would pass the
  // checks for missing drivers below. This line and the search for WebKit's own library show that
  // the list is real.
  ASSERT_FALSE(maps.empty());
  EXPECT_NE(maps.find("libwebkit2gtk"), std::string::npos);
  for (const char* driver : {"libLLVM", "_dri.so", "libgallium", "libEGL_mesa", "libGLX_mesa"}) {
    EXPECT_EQ(maps.find(driver), std::string::npos) << driver;
  }
  int webProcesses = 0;
  for (pid_t child : webProcessesOf(hosts[0])) {
    ++webProcesses;
    // A block of NAME=value entries, each ended by a zero byte.
    std::string environ = readFile("/proc/" + std::to_string(child) + "/environ");
    for (const char* name : {"__EGL_VENDOR_LIBRARY_FILENAMES=", "GDK_GL="}) {
      // A variable stands either behind a zero byte or at the very start, hence the two checks.
      // Without the zero byte the search would also find the name inside another variable's name
      // or value.
      EXPECT_EQ(environ.find(std::string(1, '\0') + name), std::string::npos) << name;
      EXPECT_FALSE(environ.starts_with(name)) << name;
    }
  }
  // Without a web process the loop would have checked nothing and the test would pass for no
  // reason.
  EXPECT_EQ(webProcesses, 1);
}

TEST_F(Desktop, ControlWithPlusMinusOrZeroDoesNotZoomThePage) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  const std::string control = "\xee\x80\x89";  // WebDriver's Control key, U+E009
  json actions = json::array();
  // Control is pressed and released afresh for each key, so the chords do not depend on each
  // other. The last "+" comes after the "0", which usually resets a zoom: without it a page that
  // did zoom could be back at its normal size by the time it is measured.
  for (const char* key : {"+", "=", "-", "0", "+"}) {
    actions.push_back({{"type", "keyDown"}, {"value", control}});
    actions.push_back({{"type", "keyDown"}, {"value", key}});
    actions.push_back({{"type", "keyUp"}, {"value", key}});
    actions.push_back({{"type", "keyUp"}, {"value", control}});
  }
  Result<json> pressed = session.command(
      "POST", "/actions",
      {{"actions", json::array({{{"type", "key"}, {"id", "keyboard"}, {"actions", actions}}})}});
  ASSERT_TRUE(pressed) << pressed.error().message;
  // There is no event to wait for when nothing should happen, so a zoom is given some time to
  // show.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The zoom level is asked of the host through the automation program's own message handler. The
  // inner width is a second witness from the page's side: a page zoomed in has fewer than 1200 CSS
  // pixels across the same window.
  Result<json> stats = session.executeAsync(R"js(
    const done = arguments[0];
    window.webkit.messageHandlers.quillonProbe.postMessage("stats")
      .then((text) => done([JSON.parse(text).zoomLevel, window.innerWidth]));
  )js");
  ASSERT_TRUE(stats) << stats.error().message;
  EXPECT_EQ(*stats, json({1.0, 1200}));
}

// Every tile meeting the wall's visible part shows its art or its font's placeholder.
constexpr const char* kWallViewPainted = R"js(
  const grid = document.querySelector(".font-wall-grid");
  if (!grid) return null;
  const box = grid.getBoundingClientRect();
  const shown = [...grid.querySelectorAll(".font-wall-tile")].filter((tile) => {
    const b = tile.getBoundingClientRect();
    return b.bottom > box.top && b.top < box.bottom;
  });
  return shown.length > 0 && shown.every((tile) => tile.querySelector("pre")) ? true : null;
)js";

TEST_F(Desktop, TheFontWallFillsEveryTileFromTheCompiledInStore) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  const std::string control = "\xee\x80\x89";  // WebDriver's Control key, U+E009
  const std::string shift = "\xee\x80\x88";    // and its Shift key, U+E008
  // The keys are released in the reverse of the order they were pressed in, so both modifiers are
  // held for the whole of the F.
  json actions = json::array({
      {{"type", "keyDown"}, {"value", control}},
      {{"type", "keyDown"}, {"value", shift}},
      {{"type", "keyDown"}, {"value", "F"}},
      {{"type", "keyUp"}, {"value", "F"}},
      {{"type", "keyUp"}, {"value", shift}},
      {{"type", "keyUp"}, {"value", control}},
  });
  Result<json> pressed = session.command(
      "POST", "/actions",
      {{"actions", json::array({{{"type", "key"}, {"id", "keyboard"}, {"actions", actions}}})}});
  ASSERT_TRUE(pressed) << pressed.error().message;
  Result<json> title = session.waitFor(R"js(
    const title = document.querySelector('[aria-label="Font wall viewer"] .wb-titlebar-text');
    return title ? title.textContent : null;
  )js",
                                       10000);
  ASSERT_TRUE(title) << title.error().message;
  // The number of fonts is written out in this test: here, in the wait for the mounted tiles and
  // in the tally at the end. A font added to the store or taken from it changes all of these
  // places.
  EXPECT_EQ(*title, "Font Wall - 195 fonts");

  // The tiles beyond the first screen are mounted once it shows its art.
  Result<json> mounted = session.waitFor(
      R"js(return document.querySelectorAll(".font-wall-tile").length === 195 || null;)js", 10000);
  ASSERT_TRUE(mounted) << mounted.error().message;

  // Down the wall a screen at a time, each screen painted before the next.
  bool atEnd = false;
  // A screen is scrolled away only after it has been painted, so the walk checks each one it
  // passes. The limit of 100 steps keeps a wall that does not end from holding the test for ever.
  for (int step = 0; step < 100 && !atEnd; ++step) {
    Result<json> painted = session.waitFor(kWallViewPainted, 30000);
    ASSERT_TRUE(painted) << "step " << step << ": " << painted.error().message;
    // Answers true at the bottom without moving, so the last screen has been checked as well when
    // the loop ends. The one pixel of slack is for fractional scroll positions, which may stop
    // just short of the full height.
    Result<json> scrolled = session.execute(R"js(
      const grid = document.querySelector(".font-wall-grid");
      if (grid.scrollTop + grid.clientHeight >= grid.scrollHeight - 1) return true;
      grid.scrollTop += grid.clientHeight;
      return false;
    )js");
    ASSERT_TRUE(scrolled) << scrolled.error().message;
    atEnd = scrolled->get<bool>();
  }
  // Fails when the steps ran out before the bottom was reached.
  EXPECT_TRUE(atEnd);
  // Counts all tiles, not just the visible ones: those painted earlier must still hold their art
  // after they have been scrolled out of view, with no loading mark left.
  Result<json> tiles = session.waitFor(R"js(
    const tiles = [...document.querySelectorAll(".font-wall-tile")];
    const art = tiles.filter((tile) => tile.querySelector("pre")).length;
    const loading = tiles.filter((tile) => tile.querySelector(".font-wall-loading")).length;
    return art === tiles.length ? [tiles.length, art, loading] : null;
  )js",
                                       30000);
  ASSERT_TRUE(tiles) << tiles.error().message;
  EXPECT_EQ(*tiles, json({195, 195, 0}));

  // The tiles' fonts came as parts of the fonts' archive, not the whole of it each time.
  Result<json> part = session.executeAsync(R"js(
    const done = arguments[0];
    fetch("/font-pack/fonts.txt", { headers: { Range: "bytes=0-4" } }).then(
      async (response) =>
        done([response.status, response.headers.get("Content-Range")?.split("/")[0],
              await response.text()]),
      (error) => done(String(error)));
  )js");
  ASSERT_TRUE(part) << part.error().message;
  // A range includes both its ends, so 0-4 is five characters, and 206 is the status for a part.
  // The total size behind the slash is cut off by the script because it changes with the archive.
  EXPECT_EQ(*part, json({206, "bytes 0-4", "flf2a"}));
}

TEST_F(Desktop, TheWindowResizesToAnySize) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  std::optional<WindowBox> window = findWindow(display(), kWindowTitle);
  ASSERT_TRUE(window);
  // One size below the starting 1200 x 800 and one above it, in both directions.
  for (auto [width, height] : {std::pair{320, 200}, std::pair{1500, 950}}) {
    ASSERT_TRUE(session.command("POST", "/window/rect", {{"width", width}, {"height", height}}));
    std::optional<WindowBox> resized;
    for (int waited = 0; waited < 5000; waited += 100) {
      // The window takes its new size some time after the command has returned, so it is looked up
      // again every 100 ms for up to 5 s. If the size does not come, the loop ends with the last
      // one seen and the checks below report it.
      resized = findWindow(display(), kWindowTitle, 0);
      if (resized && resized->width == width && resized->height == height) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->width, width);
    EXPECT_EQ(resized->height, height);
  }
}

// The art's size as the preview reads it out: "COLUMNS x ROWS chars".
std::string sizeText(const std::string& art) {
  // The columns are those of the longest line, since the rows of an art need not be equally long.
  Lines lines = toLines(art);
  return std::to_string(longestLine(lines)) + " x " + std::to_string(lines.size()) + " chars";
}

TEST_F(Desktop, ATemplateLoadedInTheCompositionPanelIsShownInThePreview) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  // The core renders the same template in this process, and the size of its result is what the
  // preview has to show.
  compose::SegmentIdCounter ids;
  const compose::Composition nfo =
      compose::templateComposition(*compose::findTemplate("nfo-header"), ids);
  fonts::FontCache figFonts;
  Result<std::string> art = compose::renderComposition(nfo, figFonts, fonts::readBuiltinFont);
  ASSERT_TRUE(art) << art.error().message;

  ASSERT_TRUE(session.click("[role='tablist'] [role='tab']:nth-child(2)"));
  // Needs the panel to start with its initial composition, whose first segment is "Title". Tests
  // that store another one remove it or put the old one back.
  ASSERT_TRUE(session.waitFor("return document.querySelector(\"[aria-label='Segment 1: Title']\");",
                              10000));
  ASSERT_TRUE(session.click("button[aria-label='Template selector']"));
  ASSERT_TRUE(session.waitFor(
      "return document.querySelector(\"button[aria-label='Load template: NFO Header']\");", 5000));
  ASSERT_TRUE(session.click("button[aria-label='Load template: NFO Header']"));
  // The expected size goes into the script as text, so the wait ends when the template is drawn
  // and not when the old art is still shown.
  const std::string shown =
      "const size = document.querySelector('.preview-size');"
      "return size && size.textContent === '" +
      sizeText(*art) + "' ? size.textContent : null;";
  Result<json> size = session.waitFor(shown, 20000);
  ASSERT_TRUE(size)
      << size.error().message << " "
      << session.execute("return document.querySelector('.preview-size').textContent;")->dump();
  // The size alone could fit another composition by chance; the first segment's label shows that
  // the template's segments have replaced those of the panel.
  EXPECT_EQ(*session.execute("return document.querySelector(\"[aria-label^='Segment 1: ']\")"
                             ".getAttribute('aria-label');"),
            "Segment 1: GROUP");
}

// A composition's scene files too: the NFO Header template as NFO, DOS ANSI and SVG.
TEST_F(Desktop, ACompositionsSceneFilesAreSavedByteForByte) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  compose::SegmentIdCounter ids;
  fonts::FontCache figFonts;
  // Here the expected art comes from the core's renderer and not from a text export of the page.
  // The comparison thus covers the page's rendering of the composition as well as the writing of
  // each format.
  Result<std::string> art = compose::renderComposition(
      compose::templateComposition(*compose::findTemplate("nfo-header"), ids), figFonts,
      fonts::readBuiltinFont);
  ASSERT_TRUE(art) << art.error().message;
  ASSERT_TRUE(session.click("[role='tablist'] [role='tab']:nth-child(2)"));
  // The panel may hold the composition an earlier run left; any first segment will do.
  ASSERT_TRUE(
      session.waitFor("return document.querySelector(\"[aria-label^='Segment 1: ']\");", 10000));
  ASSERT_TRUE(session.click("button[aria-label='Template selector']"));
  ASSERT_TRUE(session.waitFor(
      "return document.querySelector(\"button[aria-label='Load template: NFO Header']\");", 5000));
  ASSERT_TRUE(session.click("button[aria-label='Load template: NFO Header']"));
  // Loading a template takes time to reach the preview. An export before this size shows would
  // save the art of the composition that was there before.
  ASSERT_TRUE(
      session.waitFor("const size = document.querySelector('.preview-size');"
                      "return size && size.textContent === '" +
                          sizeText(*art) + "' ? size.textContent : null;",
                      20000));
  const output::SceneOptions options{.release = {"", "", "", today()}};
  // The "ans" case names no theme and is matched with the C64 Blue entry: that is the theme the
  // builder takes when none is given.
  const struct {
    const char* entry;
    const char* fileName;
    std::string bytes;
  } cases[] = {
      {"Export as NFO (CP437)", "ascii-art.nfo",
       output::buildSceneFile(*art, "nfo", options).value().bytes},
      {"Export as ASC (CP437)", "ascii-art.asc",
       output::buildSceneFile(*art, "asc", options).value().bytes},
      {"Export as FILE_ID.DIZ", "FILE_ID.DIZ",
       output::buildSceneFile(*art, "diz", options).value().bytes},
      {"Export as DOS ANSI: C64 Blue", "ascii-art-dos.ans",
       output::buildSceneFile(*art, "ans", options).value().bytes},
      {"Export as mIRC text", "ascii-art.irc.txt",
       output::buildSceneFile(*art, "irc", options).value().bytes},
      {"Export as SVG image", "ascii-art.svg", output::buildSvg(*art, {}).value()},
  };
  for (const auto& c : cases) {
    const fs::path saved = *home_ / "Documents" / c.fileName;
    fs::remove(saved);
    ASSERT_TRUE(session.click("button[aria-label='Export for scene viewers']")) << c.entry;
    ASSERT_TRUE(session.waitFor(
        std::string("return document.querySelector(\"[aria-label='") + c.entry + "']\");", 5000))
        << c.entry;
    ASSERT_TRUE(session.click(std::string("[aria-label='") + c.entry + "']")) << c.entry;
    ASSERT_TRUE(acceptSaveDialog(display(), saved)) << saved;
    EXPECT_EQ(readFile(saved), c.bytes) << c.entry;
  }
}

// The three stored settings as the page holds them: JSON of [key, value or null] pairs; with an
// argument, that list is written back (a null removing the key).
constexpr const char* kStoredSettings = R"js(
  const keys = ["quillon-text", "quillon-font", "quillon-options"];
  if (arguments.length > 0) {
    for (const [key, value] of JSON.parse(arguments[0])) {
      if (value === null) localStorage.removeItem(key);
      else localStorage.setItem(key, value);
    }
  }
  return JSON.stringify(keys.map((key) => [key, localStorage.getItem(key)]));
)js";

TEST_F(Desktop, ShadesAreTheCoresDotPatternContinuedAcrossCells) {
  // Holds the three settings as JSON text between the two sessions, so that they can be written
  // back when the first page is long gone.
  std::string before;
  {
    WebDriverSession session = startSession();
    ASSERT_TRUE(session.waitFor(kArtShown, 20000));
    Result<json> stored = session.execute(kStoredSettings);
    ASSERT_TRUE(stored) << stored.error().message;
    before = stored->get<std::string>();
    // Written straight into the store, past the interface. The page that is running does not show
    // them; the next session starts with them, which is why the block ends here.
    ASSERT_TRUE(session.execute(R"js(
      localStorage.setItem("quillon-text", "QUILLON");
      localStorage.setItem("quillon-font", "ANSI Shadow");
      localStorage.setItem("quillon-options", JSON.stringify({ border: "shade", padding: 1 }));
    )js"));
  }
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  // The frame's first three rows are ░, ▒ and ▓ from edge to edge: in each, the first pixel row
  // repeats one period of four dots across every cell (9 x 18 px cells, a dot a pixel).
  Result<json> rows = session.waitFor(R"js(
    const canvas = document.querySelector("canvas.art-canvas");
    if (!canvas || canvas.width < 100) return null;
    const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, 54);
    return [0, 18, 36].map((y) => {
      let row = "";
      for (let x = 0; x < canvas.width; x++) row += data[4 * (y * canvas.width + x)] === 0xaa ? "#" : ".";
      return row;
    });
  )js",
                                      10000);
  // The wait gave one string per row, read at y = 0, 18 and 36, the tops of the first three cells.
  // Each pixel takes four bytes in the image data, and its first byte, the red part, decides
  // between "#" and ".".
  ASSERT_TRUE(rows) << rows.error().message;
  // One, two and three dots out of four, for the light, medium and dark shade. A cell is 9 pixels
  // wide and 9 is not a multiple of 4, so a pattern begun anew in each cell would break at x = 9;
  // one that runs on does not.
  const std::vector<std::string> periods = {"#...", "#.#.", ".###"};
  for (std::size_t i = 0; i < periods.size(); ++i) {
    const std::string row = (*rows)[i].get<std::string>();
    std::string expected;
    // Repeats the period until it is at least as long as the row; the comparison then cuts off
    // what is too much, since the canvas width need not be a multiple of 4.
    while (expected.size() < row.size()) {
      expected += periods[i];
    }
    EXPECT_EQ(row, expected.substr(0, row.size())) << "row " << i;
  }
  // The tests after this one start from the settings they found.
  EXPECT_TRUE(session.execute(kStoredSettings, json::array({before})));
}

// WebDriver's key values for the modifier and cursor keys.
const std::string kControl = "\xee\x80\x89";    // U+E009
const std::string kArrowDown = "\xee\x80\x95";  // U+E015
const std::string kHome = "\xee\x80\x91";       // U+E011

// Each inner list is one chord: its keys go down in order and come up in reverse. {Control, "c"}
// becomes Control down, c down, c up, Control up, so the modifier covers the whole of the other
// key. Chords follow each other without a pause, all in one request.
json keyActions(const std::vector<std::vector<std::string>>& chords) {
  json actions = json::array();
  for (const auto& chord : chords) {
    for (const std::string& key : chord) {
      actions.push_back({{"type", "keyDown"}, {"value", key}});
    }
    for (auto key = chord.rbegin(); key != chord.rend(); ++key) {
      actions.push_back({{"type", "keyUp"}, {"value", *key}});
    }
  }
  return {{"actions", json::array({{{"type", "key"}, {"id", "keyboard"}, {"actions", actions}}})}};
}

// A press on one cell of the editor's grid, a move to another and the release there.
json dragActions(const json& from, const json& to) {
  auto move = [](const json& point) {
    return json{{"type", "pointerMove"},
                {"origin", "viewport"},
                {"duration", 50},
                {"x", point[0]},
                {"y", point[1]}};
  };
  // With equal points this is a plain click, which the editing test uses to place the cursor.
  json actions = json::array({move(from),
                              {{"type", "pointerDown"}, {"button", 0}},
                              move(to),
                              {{"type", "pointerUp"}, {"button", 0}}});
  return {{"actions", json::array({{{"type", "pointer"},
                                    {"id", "mouse"},
                                    {"parameters", {{"pointerType", "mouse"}}},
                                    {"actions", actions}}})}};
}

// The viewport point in the middle of a cell, the cell measured as the editor measures it.
constexpr const char* kCellPoint = R"js(
  const [row, col] = arguments;
  const origin = document.querySelector(".editor-content").getBoundingClientRect();
  // The editor's cell is the preview's at 100 %: "M" at 14 px rounded up, 1.25 x 14 rounded up.
  const ctx = document.createElement("canvas").getContext("2d");
  ctx.font = "14px monospace";
  const cell = { width: Math.ceil(ctx.measureText("M").width), height: Math.ceil(1.25 * 14) };
  return [Math.round(origin.left + (col + 0.5) * cell.width),
          Math.round(origin.top + (row + 0.5) * cell.height)];
)js";

// The text of every row in the editor; the test adds it to its failure messages to show what the
// grid held.
constexpr const char* kEditorRows = R"js(
  return [...document.querySelectorAll(".editor-row")].map((row) => row.textContent);
)js";

// Moves the same two cells through the clipboard twice, by copy and by cut, and then compares the
// exported file with what the editor showed. Each step waits for its effect in the grid, because
// the next one builds on the cursor, the selection or the clipboard that it leaves.
TEST_F(Desktop, AnArtIsEditedWithTheSystemClipboardAndExported) {
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  ASSERT_TRUE(session.click("button[aria-label='Edit ASCII art']"));
  // Key events go to the element that has the focus, so keys sent before the grid has it would be
  // lost.
  ASSERT_TRUE(session.waitFor(
      "return document.activeElement && document.activeElement.getAttribute('role') === 'grid';",
      10000));

  ASSERT_TRUE(session.command("POST", "/actions", keyActions({{"Q"}, {"X"}})));
  Result<json> typed = session.waitFor(
      "const row = document.querySelector('.editor-row');"
      "return row && row.textContent.startsWith('QX') ? row.textContent : null;",
      5000);
  ASSERT_TRUE(typed) << typed.error().message << " " << session.execute(kEditorRows)->dump();

  // Copy the two typed cells, paste them at the start of the next row.
  ASSERT_TRUE(session.click("button[aria-label='Select (rectangle selection)']"));
  Result<json> from = session.execute(kCellPoint, json::array({0, 0}));
  // Cells are numbered from 0 as row and column: the drag covers columns 0 and 1 of the first row,
  // where Q and X were typed.
  Result<json> to = session.execute(kCellPoint, json::array({0, 1}));
  ASSERT_TRUE(from && to);
  ASSERT_TRUE(session.command("POST", "/actions", dragActions(*from, *to)));
  // Copying needs the selection to be there already.
  ASSERT_TRUE(
      session.waitFor("return document.querySelector('.editor-selection') !== null;", 5000));
  // Copies, moves down to the second row, goes to its first column and pastes. Home matters: the
  // cursor's column after the drag is not necessarily 0.
  ASSERT_TRUE(session.command(
      "POST", "/actions", keyActions({{kControl, "c"}, {kArrowDown}, {kHome}, {kControl, "v"}})));
  Result<json> pasted = session.waitFor(
      "const rows = document.querySelectorAll('.editor-row');"
      "return rows.length > 1 && rows[1].textContent.startsWith('QX');",
      5000);
  ASSERT_TRUE(pasted) << pasted.error().message << " " << session.execute(kEditorRows)->dump();

  // Cut the first row's two cells: they are blanked and come back with the next paste.
  ASSERT_TRUE(session.command("POST", "/actions", dragActions(*from, *to)));
  ASSERT_TRUE(
      session.waitFor("return document.querySelector('.editor-selection') !== null;", 5000));
  ASSERT_TRUE(session.command("POST", "/actions", keyActions({{kControl, "x"}})));
  // Two spaces and not a shorter row: a cut leaves the cells to the right where they are.
  ASSERT_TRUE(session.waitFor(
      "return document.querySelector('.editor-row').textContent.startsWith('  ');", 5000))
      << session.execute(kEditorRows)->dump();
  Result<json> third = session.execute(kCellPoint, json::array({2, 3}));
  ASSERT_TRUE(third);
  // A drag from a cell to itself: it puts the cursor on row 2, column 3, away from both earlier
  // places, so the text found there can come just from this paste.
  json click = dragActions(*third, *third);
  ASSERT_TRUE(session.command("POST", "/actions", click));
  ASSERT_TRUE(session.command("POST", "/actions", keyActions({{kControl, "v"}})));
  // Answers all the rows once columns 3 and 4 of the third hold the text. These rows are what the
  // exported file is compared with.
  Result<json> edited = session.waitFor(
      "const rows = [...document.querySelectorAll('.editor-row')].map((r) => r.textContent);"
      "return rows.length > 2 && rows[2].slice(3, 5) === 'QX' ? rows : null;",
      5000);
  ASSERT_TRUE(edited) << edited.error().message << " " << session.execute(kEditorRows)->dump();

  ASSERT_TRUE(session.click("button[aria-label='Done editing']"));
  // The canvas comes back when the editor has closed, and the export below is meant to take the
  // edited art from the preview.
  ASSERT_TRUE(
      session.waitFor("return document.querySelector('canvas.art-canvas') !== null;", 5000));
  fs::path saved = *home_ / "Documents" / "ascii-art.txt";
  fs::remove(saved);
  ASSERT_TRUE(session.click("button[aria-label='Export as text file']"));
  ASSERT_TRUE(acceptSaveDialog(display(), saved)) << saved;
  // Rows are joined by line feeds with none after the last, as the text export writes them. An
  // empty `expected` marks the first row; that works because the first row is not empty itself,
  // its cut cells being spaces.
  std::string expected;
  for (const json& row : *edited) {
    expected += (expected.empty() ? "" : "\n") + row.get<std::string>();
  }
  EXPECT_EQ(readFile(saved), expected);
}

TEST_F(Desktop, WithoutADisplayTheProgramSaysWhyOnItsErrorStreamAndFails) {
  // A copy, so that the suite's own environment keeps its display for the tests that follow.
  Environment noDisplay = *environment_;
  noDisplay.erase("DISPLAY");
  // Started directly and not through WebDriver, since the program ends before a session could be
  // made.
  std::optional<ChildProcess> quillon =
      ChildProcess::spawn({QUILLON_HOST_PATH}, noDisplay, /*captureOutput=*/true, /*quiet=*/false);
  ASSERT_TRUE(quillon);
  std::optional<std::string> message = quillon->readLine(std::chrono::seconds(20));
  ASSERT_TRUE(message);
  EXPECT_EQ(*message, "quillon: running the application failed: cannot open the display");
  // An empty optional would mean that the program was still running after 20 s, which this
  // comparison also reports as a failure.
  EXPECT_EQ(quillon->waitForExit(std::chrono::seconds(20)), std::optional<int>(1));
}

// Runs the shipped program instead of the automation one, without a driver, so the window is the
// sole way to end it.
TEST_F(Desktop, TheShippedProgramEndsWithStatusZeroWhenItsWindowIsClosed) {
  std::optional<ChildProcess> quillon = ChildProcess::spawn({QUILLON_HOST_PATH}, *environment_);
  ASSERT_TRUE(quillon);
  std::optional<WindowBox> window = findWindow(display(), kWindowTitle, 20000);
  ASSERT_TRUE(window) << "no window";
  EXPECT_EQ(window->width, 1200);
  EXPECT_EQ(window->height, 800);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(closeWindow(display(), window->id));
  std::optional<int> status = quillon->waitForExit(std::chrono::seconds(15));
  // An empty status means that the 15 s ran out, which is reported apart from a program that ended
  // with another status.
  ASSERT_TRUE(status) << "still running after its window was closed";
  EXPECT_EQ(*status, 0);
}

// The web process runs in WebKit's sandbox wherever bubblewrap works: namespaces of its own.
TEST_F(Desktop, TheWebProcessRunsInWebKitsSandboxWhereBubblewrapWorks) {
  // Whether namespaces can be made depends on the machine, and inside many containers they cannot.
  // The test is then skipped with its reason, not failed.
  if (!bubblewrapWorks()) {
    GTEST_SKIP() << "bubblewrap cannot make namespaces here: the web process runs unconfined";
  }
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  std::vector<pid_t> hosts = childrenOf(session.driverPid());
  ASSERT_EQ(hosts.size(), 1u);
  std::vector<pid_t> web = webProcessesOf(hosts[0]);
  // With more than one web process the comparison below would leave some of them out.
  ASSERT_EQ(web.size(), 1u);
  // Not "ipc": under X11 WebKit leaves the web process in the host's IPC namespace, for the
  // shared-memory pictures it hands the display.
  for (const char* kind : {"pid", "net", "mnt"}) {
    // A process that was not sandboxed would inherit these namespaces from the host, and the two
    // texts would be equal.
    EXPECT_NE(namespaceOf(web[0], kind), namespaceOf(hosts[0], kind)) << kind;
  }
}

// What a page, a frame or a local process may try: each refused with a message saying why,
// nothing written outside, and the program still answering afterwards.
TEST_F(Desktop, HostileRequestsAreRefusedAndTheProgramGoesOn) {
  fs::path docs = *home_ / "Documents";
  fs::path outsideFile = *root_ / "outside" / "target.txt";
  // The content that must still be there at the end. The hard link on the next line gives the same
  // file a second name inside Documents, so a write in place through that name would change this
  // one as well.
  std::ofstream(outsideFile) << "keep";
  fs::create_hard_link(outsideFile, docs / "linked.txt");
  // A named pipe with nobody reading it: a plain open for writing would wait for a reader and hold
  // up the host. An answer in the cases below shows that it does not wait.
  ASSERT_EQ(::mkfifo((docs / "pipe.txt").c_str(), 0600), 0);
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // snprintf cuts a path that is too long and still ends it with a zero byte. Binding the address
  // creates the socket's entry in Documents.
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (docs / "socket.txt").c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Making a device node usually needs root, so a failure is allowed here and its case is left out
  // below.
  bool haveDevice = ::mknod((docs / "device.txt").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  ASSERT_TRUE(session.command("POST", "/timeouts", {{"script", 120000}}));
  std::string refused = "failed to open file at path: ";
  // Every row gives the reason that has to stand at the end of the message; the beginning and the
  // path are put before it in the check. The hard link is listed just for "open", which would
  // write in place; a whole-file write to it is allowed and is tried after the loop.
  struct FileCase {
    const char* name;
    const char* operation;  // "write_text_file" or "open"
    std::string why;
  } files[] = {
      {"linked.txt", "open",
       "the file has 2 hard links; written in place it would change the other names too"},
      {"pipe.txt", "write_text_file",
       "not a regular file but a named pipe; only regular files are written"},
      {"pipe.txt", "open", "not a regular file but a named pipe; only regular files are written"},
      {"socket.txt", "write_text_file",
       "not a regular file but a socket; only regular files are written"},
      {"device.txt", "write_text_file",
       "not a regular file but a character device; only regular files are written"},
  };
  for (const FileCase& c : files) {
    if (std::string(c.name) == "device.txt" && !haveDevice) {
      continue;
    }
    std::string path = (docs / c.name).string();
    // The two operations take their path differently: "open" as a named argument as it is, the
    // write beside its body and percent-encoded. A success answers "written", which matches none
    // of the expected refusals.
    Result<json> answer = session.executeAsync(R"js(
      const [path, operation, done] = arguments;
      const host = window.__QUILLON_HOST__;
      const sent = operation === "open"
        ? host.invoke("fs", "open", { path, options: { append: true } })
        : host.invoke("fs", operation, new TextEncoder().encode("x"),
                      { path: encodeURIComponent(path) });
      sent.then(() => done("written"), (reason) => done(String(reason)));
    )js",
                                               json::array({path, c.operation}));
    ASSERT_TRUE(answer) << answer.error().message;
    EXPECT_EQ(*answer, refused + path + " with error: " + c.why) << c.name << " " << c.operation;
  }
  ::close(listener);
  // A whole-file write to the hard link replaces the name in Documents, not the file outside.
  Result<json> replaced = session.executeAsync(R"js(
    const [path, done] = arguments;
    window.__QUILLON_HOST__.invoke("fs", "write_text_file", new TextEncoder().encode("new"),
                                   { path: encodeURIComponent(path) })
      .then(() => done("written"), (reason) => done(String(reason)));
  )js",
                                               json::array({(docs / "linked.txt").string()}));
  EXPECT_EQ(*replaced, "written");
  // The write put a new file under the name in Documents, so the two names no longer share their
  // content: "new" here, "keep" outside.
  EXPECT_EQ(readFile(docs / "linked.txt"), "new");
  EXPECT_EQ(readFile(outsideFile), "keep");

  // Raw messages past the bridge object, through the relay's own events.
  Result<json> raw = session.executeAsync(R"js(
    const done = arguments[0];
    let next = 1000000;
    const post = (message) => new Promise((resolve) => {
      const id = next++;
      const listener = (event) => {
        if (!event.detail || event.detail.id !== id) return;
        document.removeEventListener("quillon-host-reply", listener);
        const d = event.detail;
        resolve(typeof d.text === "string" ? JSON.parse(d.text).error : "rejected: " + d.error);
      };
      document.addEventListener("quillon-host-reply", listener);
      document.dispatchEvent(new CustomEvent("quillon-host-request", {
        detail: { id, message }, cancelable: true }));
    });
    (async () => {
      const deep = '{"service":"event","operation":"emit","args":{"event":"a","payload":' +
        "[".repeat(300000) + "]".repeat(300000) + "}}";
      const answers = [await post(deep)];
      answers.push(await post(" ".repeat(270 * 1000 * 1000)));
      // Just past what one message may hold: refused before it is posted.
      answers.push(await post(" ".repeat(4 * 1024 * 1024 + 1)));
      answers.push(await post(['{"service":"fs","operation":"write_file","headers":{}}',
                               "A".repeat(5592408 + 4)]));
      answers.push(await post(['{"service":"fs","operation":"write_file","headers":{}}',
                               "A".repeat(360 * 1000 * 1000)]));
      answers.push(await post(['{"service":"fs","operation":"write_file","headers":{}}',
                               new Uint8Array(270 * 1000 * 1000)]));
      answers.push(await post(["{}", "not bytes"]));
      answers.push(await post(42));
      answers.push(await post({ length: 2, 0: "{}", 1: "AAAA" }));
      done(answers);
    })().catch((error) => done(String(error)));
  )js");
  ASSERT_TRUE(raw) << raw.error().message;
  // In the order posted: the deeply nested text, then two texts and two Base64 strings over the
  // limit, from just past it to hundreds of megabytes. After them a byte array where Base64 text
  // is due, a text that is not Base64, a number, and an object that merely looks like a list. The
  // last one shows that a length and indexes do not make a message.
  EXPECT_EQ(
      *raw,
      json::array({"malformed request: nested deeper than 32 levels",
                   "malformed request: larger than 4 MiB", "malformed request: larger than 4 MiB",
                   "malformed request: larger than 4 MiB", "malformed request: larger than 4 MiB",
                   "malformed request: not a text, nor a text and its bytes as "
                   "Base64 text",
                   "malformed request: the bytes are not Base64",
                   "malformed request: not a text, nor a text and its bytes as "
                   "Base64 text",
                   "malformed request: not a text, nor a text and its bytes as "
                   "Base64 text"}));

  // Frames the page makes: a sandboxed one and an about:blank one. Neither reaches the bridge;
  // what they post to the page world's handler is refused.
  std::string frameRefusal =
      "not permitted: the host answers only its own page's top frame, through its bridge object";
  std::string outside = (*root_ / "outside" / "framed.txt").string();
  // Lies in a folder that the page itself may write to, so when a frame is refused this path, it
  // is because of who asks and not because of the path.
  std::string inside = (docs / "framed.txt").string();
  // Notes whether the window has the bridge object and the bridge's own handler, then posts an
  // open request to the handler that frames can reach. It works on the window it is given, or on
  // its own when that is null, and so serves both kinds of frame.
  constexpr const char* kFrameProbe = R"js(
    const [win, inside, done] = arguments;
    const w = win || window;
    const handlers = w.webkit && w.webkit.messageHandlers;
    const request = JSON.stringify({ service: "fs", operation: "open",
                                     args: { path: inside, options: { write: true, create: true } } });
    const seen = [typeof w.__QUILLON_HOST__, typeof (handlers && handlers.quillonHost)];
    handlers.quillon.postMessage(request).then(
      (text) => done(seen.concat([JSON.parse(text).error])),
      (reason) => done(seen.concat(["rejected: " + reason])));
  )js";
  // Returns the sandboxed frame's element, since WebDriver needs a reference to it in order to
  // switch into the frame.
  Result<json> made = session.execute(R"js(
    for (const kind of ["blank", "sandboxed"]) {
      const frame = document.createElement("iframe");
      frame.className = "hostile-" + kind;
      if (kind === "sandboxed") {
        frame.setAttribute("sandbox", "allow-scripts");
        frame.srcdoc = "<p>framed</p>";
      }
      document.body.appendChild(frame);
    }
    return document.querySelector("iframe.hostile-sandboxed");
  )js");
  ASSERT_TRUE(made) << made.error().message;
  // An about:blank frame shares the page's origin, so the page can reach into it. The first
  // argument is sent as null and replaced by the frame's window in a line put before the probe.
  Result<json> fromBlank = session.executeAsync(
      std::string("arguments[0] = document.querySelector('iframe.hostile-blank').contentWindow;") +
          kFrameProbe,
      json::array({nullptr, inside}));
  ASSERT_TRUE(fromBlank) << fromBlank.error().message;
  EXPECT_EQ(*fromBlank, json::array({"undefined", "undefined", frameRefusal}));
  // Until it has loaded, the frame holds an empty document that the page can read. Afterwards the
  // sandbox gives it an origin of its own and contentDocument is null, which marks the moment when
  // the probe meets the real frame.
  ASSERT_TRUE(
      session.waitFor("const f = document.querySelector('iframe.hostile-sandboxed');"
                      "return f && f.contentDocument === null;",
                      5000));
  ASSERT_TRUE(session.command("POST", "/frame", {{"id", *made}}));
  Result<json> fromSandboxed = session.executeAsync(kFrameProbe, json::array({nullptr, inside}));
  // Goes back to the page before anything is asserted, so that the scripts after this run in the
  // top frame again.
  ASSERT_TRUE(session.command("POST", "/frame/parent"));
  ASSERT_TRUE(fromSandboxed) << fromSandboxed.error().message;
  EXPECT_EQ(*fromSandboxed, json::array({"undefined", "undefined", frameRefusal}));
  // The request asked for the file to be created, so its absence shows that the refusal came
  // before the open.
  EXPECT_FALSE(fs::exists(inside));
  EXPECT_FALSE(fs::exists(outside));

  // Still running, still answering its own page.
  EXPECT_EQ(*session.executeAsync(R"js(
    const done = arguments[0];
    window.__QUILLON_HOST__.invoke("app", "name").then(done, (e) => done(String(e)));
  )js"),
            "Quillon");
}

// Busy loops in processes of their own, one more than there are cores, for as long as this
// lives: the page then types while the machine is busy.
class BusyMachine {
 public:
  BusyMachine() {
    // hardware_concurrency may answer 0 when the number is unknown. The floor of 2 gives at least
    // 3 loops, the number the test asks for; on 8 cores it is 9.
    unsigned count = std::max(2u, std::thread::hardware_concurrency()) + 1;
    for (unsigned i = 0; i < count; ++i) {
      // A process that cannot be started is left out without an error, which is why size() counts
      // the loops that really run.
      if (auto busy =
              ChildProcess::spawn({"/bin/sh", "-c", "while :; do :; done"}, environmentWith({}))) {
        loops_.push_back(std::move(*busy));
      }
    }
  }
  // The shell loops have no end of their own, so leaving the block that holds this object is what
  // makes the machine quiet again.
  ~BusyMachine() {
    for (ChildProcess& loop : loops_) {
      loop.stop();
    }
  }
  // Not copyable, so that each loop has one owner that stops it.
  BusyMachine(const BusyMachine&) = delete;
  BusyMachine& operator=(const BusyMachine&) = delete;
  std::size_t size() const { return loops_.size(); }

 private:
  std::vector<ChildProcess> loops_;
};

// One key down and up per character, 50 ms apart, as WebDriver key actions.
json keyActions(const std::string& text) {
  json keys = json::array();
  // Goes byte by byte, so the text has to be ASCII: a character of several bytes in UTF-8 would be
  // torn into keys that mean nothing.
  for (char c : text) {
    std::string key(1, c);
    keys.push_back({{"type", "keyDown"}, {"value", key}});
    keys.push_back({{"type", "keyUp"}, {"value", key}});
    keys.push_back({{"type", "pause"}, {"duration", 50}});
  }
  return {{"actions", json::array({{{"type", "key"}, {"id", "keyboard"}, {"actions", keys}}})}};
}

// Typed with real key events at 50 ms per key while the machine is busy, through the display
// server and through WebDriver's key actions: every key is kept, in the field and in what the
// page stores.
TEST_F(Desktop, EveryKeyTypedWhileTheMachineIsBusyIsKept) {
  // Two routes to the same field: the first passes through the display server and the window like
  // a real keyboard, the second enters through WebDriver. Their texts differ, so what the first
  // way stored cannot pass for the second's.
  struct Way {
    const char* name;
    std::string text;
  } ways[] = {{"display server", "Kept Host"}, {"WebDriver key actions", "Quick Brown Fox 42"}};
  WebDriverSession session = startSession();
  ASSERT_TRUE(session.waitFor(kArtShown, 20000));
  std::optional<WindowBox> window = findWindow(display(), kWindowTitle);
  ASSERT_TRUE(window);
  for (const Way& way : ways) {
    ASSERT_TRUE(session.click("textarea.simple-text"));
    // Selects everything and deletes it. The wait after it makes sure that the field is empty
    // before typing starts, or the new text would be joined to the old.
    ASSERT_TRUE(pressControlKey(display(), window->id, "a"));
    ASSERT_TRUE(pressKey(display(), window->id, "BackSpace"));
    ASSERT_TRUE(session.waitFor(
        "return document.querySelector('textarea.simple-text').value === '';", 10000));
    // Declared outside the block so that it is checked after the loops have stopped.
    bool sent = false;
    {
      // Lives for the typing alone. The machine is quiet again when the result is awaited, so that
      // wait does not need to allow for the load.
      BusyMachine busy;
      ASSERT_GE(busy.size(), 3u);
      // Made into a string because comparing two C strings with == would compare their addresses.
      if (way.name == std::string("display server")) {
        sent = typeText(display(), window->id, way.text, 50);
      } else {
        sent = static_cast<bool>(session.command("POST", "/actions", keyActions(way.text)));
      }
    }
    ASSERT_TRUE(sent) << way.name;
    // json(...).dump() turns the text into a quoted and escaped JavaScript literal. Both the field
    // and the store have to hold exactly this text, so a key that is lost, doubled or out of order
    // fails the wait.
    Result<json> kept = session.waitFor(
        "const text = " + json(way.text).dump() +
            "; const f = document.querySelector('textarea.simple-text');"
            "return f.value === text && localStorage.getItem('quillon-text') === text;",
        10000);
    // Not an ASSERT, so that the second way is tried even when the first has lost a key; the
    // message shows the field and the store side by side.
    EXPECT_TRUE(kept) << way.name << ": "
                      << session
                             .execute(
                                 "return [document.querySelector('textarea.simple-text').value, "
                                 "localStorage.getItem('quillon-text')];")
                             ->dump();
  }
}

}  // namespace
}  // namespace quillon::host::harness
