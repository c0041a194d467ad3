/*
 * Checks the `app` and `path` answers, the text functions beneath them, the listener register and
 * the delivery script, without a window or a page. Requests are built as JSON text and go through
 * the real parser, so the answering functions see what a page's call would give them. The path and
 * app tests run over tables of cases; the listener tests are sequences in which each step relies
 * on the state left by the ones before. Many error texts are compared word for word, so rewording
 * one means changing it here too.
 */
#include "host/builtin_requests.h"

#include <gtest/gtest.h>

namespace quillon::host {
namespace {

using nlohmann::json;

// The service and operation are pasted between quotes without escaping, so they must be plain
// words; `args` is a JSON text already. Callers that dereference the result at once rely on the
// parser accepting the request.
Result<BridgeRequest> request(const std::string& service,
                              const std::string& operation,
                              const std::string& args) {
  return parseBridgeRequest(
      R"({"service":")" + service + R"(","operation":")" + operation + R"(","args":)" + args + "}",
      kDefaultPermissions, "main");
}

TEST(BuiltinRequests, TheApplicationNamesItselfFromItsProductRecord) {
  struct Case {
    const char* operation;
    json answer;
  } cases[] = {
      {"name", "Quillon"},
      {"version", "1.0.0"},
      {"identifier", "com.orbelle.quillon"},
  };
  for (const auto& c : cases) {
    Result<json> answer = answerAppRequest(*request("app", c.operation, "{}"), kProductInfo);
    ASSERT_TRUE(answer) << c.operation;
    EXPECT_EQ(*answer, c.answer) << c.operation;
  }
  // The operation is a known one, so the refusal comes from the stray argument alone.
  EXPECT_FALSE(answerAppRequest(*request("app", "name", R"({"x":1})"), kProductInfo));
}

// The parent column shows that `parentPath` does not normalize: "/home//u/./Documents/../Desktop/"
// loses just its last name and keeps "//", "." and "..".
TEST(BuiltinRequests, PathTextsAreNormalizedLikeThePagesOwnPathCode) {
  struct Case {
    const char* path;
    const char* normalized;
    const char* parent;
    const char* base;
    const char* extension;
  } cases[] = {
      {"/home/u/Documents/ascii-art.txt", "/home/u/Documents/ascii-art.txt", "/home/u/Documents",
       "ascii-art.txt", ".txt"},
      {"/home//u/./Documents/../Desktop/", "/home/u/Desktop/", "/home//u/./Documents/..", "Desktop",
       ""},
      {"a/b/../../..", "..", "a/b/../..", "..", ""},
      {"./x.tar.gz", "x.tar.gz", ".", "x.tar.gz", ".gz"},
      {"/../..", "/", "/..", "..", ""},
      {"/", "/", "/", "", ""},
      {"", ".", ".", "", ""},
      {".profile", ".profile", ".", ".profile", ""},
      {"name.", "name.", ".", "name.", "."},
      {"//a//", "/a/", "/", "a", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalizePath(c.path), c.normalized) << c.path;
    EXPECT_EQ(parentPath(c.path), c.parent) << c.path;
    EXPECT_EQ(baseName(c.path), c.base) << c.path;
    EXPECT_EQ(extensionOf(c.path), c.extension) << c.path;
  }
  // The empty part is skipped and "../Desktop" cancels "Documents", which leaves /home/u, Desktop
  // and art.txt.
  EXPECT_EQ(joinPaths({"/home/u", "Documents", "", "../Desktop", "art.txt"}),
            "/home/u/Desktop/art.txt");
  // No parts join to an empty text, which normalizes to the current folder.
  EXPECT_EQ(joinPaths({}), ".");
  EXPECT_EQ(baseName("/a/ascii-art.txt", ".txt"), "ascii-art");
  EXPECT_EQ(baseName("/a/.txt", ".txt"), ".txt");  // the whole name is never removed
  EXPECT_TRUE(isAbsolutePath("/a"));
  EXPECT_FALSE(isAbsolutePath("a/b"));
  EXPECT_FALSE(isAbsolutePath(""));
}

TEST(BuiltinRequests, PathRequestsAnswerOrSayWhatIsWrong) {
  // Just one folder has a place here, so "picture" is a known name without a folder, while "root"
  // is no known name; the two get different errors.
  UserFolderLookup folders = [](UserFolder folder) -> std::optional<std::string> {
    if (folder == UserFolder::Download) {
      return "/home/u/Downloads";
    }
    return std::nullopt;
  };
  struct Case {
    const char* operation;
    const char* args;
    // Held as JSON so that the type is compared too: is_absolute must answer the boolean false,
    // not a text.
    json answer;        // when no error
    const char* error;  // nullptr: answered
  } cases[] = {
      {"join", R"({"paths":["/home/u","Documents","art.txt"]})", "/home/u/Documents/art.txt",
       nullptr},
      {"normalize", R"({"path":"/a/./b/../c"})", "/a/c", nullptr},
      {"dirname", R"({"path":"/a/b/c.txt"})", "/a/b", nullptr},
      {"basename", R"({"path":"/a/b/c.txt","ext":".txt"})", "c", nullptr},
      {"extname", R"({"path":"c.png"})", ".png", nullptr},
      {"is_absolute", R"({"path":"c.png"})", false, nullptr},
      {"resolve_directory", R"({"directory":"download"})", "/home/u/Downloads", nullptr},
      {"resolve_directory", R"({"directory":"picture"})", nullptr,
       "the user has no picture folder"},
      {"resolve_directory", R"({"directory":"root"})", nullptr,
       "malformed request: unknown folder 'root'"},
      {"join", R"({"paths":"a"})", nullptr,
       "malformed request: 'paths' must be a list of at most 256 texts"},
      {"join", R"({"paths":["a",1]})", nullptr,
       "malformed request: 'paths' must be a list of at most 256 texts"},
      {"dirname", R"({})", nullptr, "malformed request: 'path' must be a text"},
      {"basename", R"({"path":"a","ext":1})", nullptr, "malformed request: 'ext' must be a text"},
      {"extname", R"({"path":"a","ext":".b"})", nullptr,
       "malformed request: unknown argument 'ext' of path.extname"},
  };
  for (const auto& c : cases) {
    Result<BridgeRequest> parsed = request("path", c.operation, c.args);
    // Wrong arguments have to get through the parser, so that the error compared below is the one
    // from `answerPathRequest`.
    ASSERT_TRUE(parsed) << c.operation;
    Result<json> answer = answerPathRequest(*parsed, folders);
    if (!c.error) {
      // The assertion comes before the dereference below, since a failed result has no answer to
      // read.
      ASSERT_TRUE(answer) << c.operation << " " << c.args << ": " << answer.error().message;
      EXPECT_EQ(*answer, c.answer) << c.operation << " " << c.args;
    } else {
      ASSERT_FALSE(answer) << c.operation << " " << c.args;
      EXPECT_EQ(answer.error().message, c.error) << c.operation << " " << c.args;
    }
  }
  // 257 parts are one more than path.join takes; each is a valid text, so the count alone causes
  // the refusal.
  json many = json::array();
  for (int i = 0; i < 257; ++i) {
    many.push_back("a");
  }
  EXPECT_FALSE(answerPathRequest(*request("path", "join", json{{"paths", many}}.dump()), folders));
}

// The eleven names cover every enumerator of `UserFolder`. A new one has to be added to this list
// by hand, as nothing here counts them.
TEST(BuiltinRequests, EveryUserFolderHasAName) {
  for (const char* name : {"home", "desktop", "document", "download", "picture", "audio", "video",
                           "config", "data", "cache", "temp"}) {
    EXPECT_TRUE(userFolderNamed(name)) << name;
  }
  // Near misses: another case, a plural, and a path around a valid name must not match.
  for (const char* name : {"", "Download", "downloads", "root", "../home"}) {
    EXPECT_FALSE(userFolderNamed(name)) << name;
  }
}

// One case for each of the three wordings; "image" reaches its own through the default branch.
TEST(BuiltinRequests, ImagesMenusAndTrayIconsAreSaidToBeMissing) {
  EXPECT_EQ(unavailableRequestText("tray", "new"),
            "tray.new is not available: this one-window host has no tray icons");
  EXPECT_EQ(unavailableRequestText("menu", "popup"),
            "menu.popup is not available: this one-window host has no menus");
  EXPECT_EQ(unavailableRequestText("image", "from_bytes"),
            "image.from_bytes is not available: this one-window host has no native images");
}

// The two "art-ready" listeners have one of "font-loaded" between them, so a lookup that ignored
// the event name would show up at once.
TEST(BuiltinRequests, ListenersAreCountedPerEventAndLeaveOnce) {
  EventListeners listeners;
  std::uint32_t first = *listeners.listen("art-ready");
  std::uint32_t second = *listeners.listen("font-loaded");
  std::uint32_t third = *listeners.listen("art-ready");
  EXPECT_EQ(listeners.listenersOf("art-ready"), (std::vector<std::uint32_t>{first, third}));
  EXPECT_EQ(listeners.listenersOf("font-loaded"), std::vector<std::uint32_t>{second});
  EXPECT_TRUE(listeners.listenersOf("other").empty());

  // The id exists but under "art-ready", so nothing may be removed; the next line proves that it
  // is still there.
  EXPECT_FALSE(listeners.unlisten("font-loaded", first));  // another event's listener
  EXPECT_TRUE(listeners.unlisten("art-ready", first));
  EXPECT_FALSE(listeners.unlisten("art-ready", first));
  EXPECT_EQ(listeners.listenersOf("art-ready"), std::vector<std::uint32_t>{third});
  std::uint32_t fourth = *listeners.listen("art-ready");
  EXPECT_GT(fourth, third);  // ids are not reused

  // Three listeners are left at this point. If `clear` kept them, the filling loop would fail at
  // its 1022nd call instead of reaching the full 1024.
  listeners.clear();
  EXPECT_TRUE(listeners.listenersOf("art-ready").empty());
  for (std::size_t i = 0; i < EventListeners::kMaxListeners; ++i) {
    ASSERT_TRUE(listeners.listen("e"));
  }
  // One past the limit. All 1024 share one event here, but the limit would be the same for
  // different ones.
  Result<std::uint32_t> tooMany = listeners.listen("e");
  ASSERT_FALSE(tooMany);
  EXPECT_EQ(tooMany.error().message, "too many event listeners: at most 1024");
}

// The files named on the command line are sent before the page has loaded: they wait for the
// first listener of their event, in order, and a page going does not lose them.
TEST(BuiltinRequests, HeldEventsWaitForTheirFirstListener) {
  EventListeners listeners;
  EXPECT_TRUE(listeners.hold("file-opened", json{{"name", "a.flf"}}));
  EXPECT_TRUE(listeners.hold("download-failed", json{{"name", "x"}}));
  EXPECT_TRUE(listeners.hold("file-opened", json{{"name", "b.nfo"}}));
  // Clearing takes the listeners and must leave the three held events alone, which the lines below
  // confirm.
  listeners.clear();  // a page went before it listened
  // Asking for a name nobody sent gives an empty list and must not disturb the others, although
  // the held list is rebuilt on the way.
  EXPECT_TRUE(listeners.takeHeld("other").empty());
  EXPECT_EQ(listeners.takeHeld("file-opened"),
            (std::vector<json>{json{{"name", "a.flf"}}, json{{"name", "b.nfo"}}}));
  EXPECT_TRUE(listeners.takeHeld("file-opened").empty());  // handed over once
  // This event was held between the two "file-opened" ones and has to survive their removal.
  EXPECT_EQ(listeners.takeHeld("download-failed"), (std::vector<json>{json{{"name", "x"}}}));

  // The full 1024 fit only because the takes above left nothing waiting.
  for (std::size_t i = 0; i < EventListeners::kMaxHeld; ++i) {
    ASSERT_TRUE(listeners.hold("e", json(i)));
  }
  EXPECT_FALSE(listeners.hold("e", json("one too many")));
  std::vector<json> taken = listeners.takeHeld("e");
  ASSERT_EQ(taken.size(), EventListeners::kMaxHeld);
  // The payloads are the numbers 0 to 1023 in order, so the last one shows that neither the order
  // nor the final event was lost, and that the refused event was not kept.
  EXPECT_EQ(taken.back(), json(EventListeners::kMaxHeld - 1));
  // Taking events frees their places, so the limit is on what waits now and not on all that was
  // ever held.
  EXPECT_TRUE(listeners.hold("e", json("room again")));
}

TEST(BuiltinRequests, AnEventReachesThePageAsOneAsciiScript) {
  std::string script =
      eventDeliveryScript("art-ready", {2, 5}, json{{"text", "a\u2028</script>\xe2\x96\x88"}});
  EXPECT_EQ(script,
            "(() => { const host = window.__QUILLON_HOST__; if (host && host.deliver) "
            "host.deliver({\"event\":\"art-ready\",\"ids\":[2,5],\"payload\":{\"text\":"
            "\"a\\u2028</script>\\u2588\"}}); })();");
  // The byte 0xff is not valid UTF-8. It must arrive as the escaped replacement character and not
  // make the call throw.
  EXPECT_NE(eventDeliveryScript("e", {1}, "a\xff").find("\\ufffd"), std::string::npos);
}

}  // namespace
}  // namespace quillon::host
