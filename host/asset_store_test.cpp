/*
 * Runs serveAsset and its helpers against small in-memory sets of files packed by FixtureStore.
 * Most tests walk a table of requests and compare the key, type, body or policy of each answer.
 * Counting nonces make policies and bodies predictable, while one test uses randomNonce to see
 * that values do not recur. The shared files are chosen so that each lookup step, type rule and
 * kind of nonce token has an example, so changing one of them can affect several tests.
 */
#include "host/asset_store.h"

#include <gtest/gtest.h>

#include <set>

#include "host/fixture_store.h"

namespace quillon::host {
namespace {

using namespace std::string_literals;

// Holds three kinds of script: inline with a nonce token, a module loaded by address, and inline
// without a token. The policy test depends on there being a script token and no style token.
const std::string kEntry =
    "<!doctype html><html><head><script nonce=\"__QUILLON_SCRIPT_NONCE__\">boot()</script>"
    "<script type=\"module\" src=\"/assets/app.js\"></script></head>"
    "<body><script>late()</script></body></html>";
// The reverse of the entry page: its style has a token and its script has none, so a nonce that
// lands in the wrong directive shows up.
const std::string kNotFound =
    "<html><head><script>boot()</script><style nonce=\"__QUILLON_STYLE_NONCE__\">p{}</style>"
    "</head><body>404</body></html>";

// Keys are in the packer's form, without the leading "/". The s suffix keeps the NUL bytes in the
// binary bodies. The range test relies on "page data" being 9 bytes and the .flf text 18.
const std::map<std::string, std::string> kFiles = {
    {"index.html", kEntry},
    {"404.html", kNotFound},
    {"about.html", "<p>about</p>"},
    {"docs/index.html", "<p>docs</p>"},
    {"assets/app.js", "import('./core.js')"},
    {"assets/core.js", "export {}"},
    {"assets/index.css", "body{}"},
    {"assets/core.wasm", "\0asm\1\0\0\0"s},
    {"fonts/TopazPlus.woff2", "wOF2\0\1"s},
    {"fonts/TopazPlus.ttf", "\0\1\0\0\0\x0b"s},
    {"font-pack/Fire Font-k.flf", "flf2a$ 8 6 14 15 1"},
    {"index.txt", "page data"},
    {"mislabelled.txt", "\x89PNG\r\n\x1a\n...."s},
    {"blob.bin", "?"},
};
// The inline scripts of kEntry and kNotFound, as the interface's build finds them.
const PageScripts kInlineScripts = {{"index.html", {"boot()", "late()"}}, {"404.html", {"boot()"}}};

// Counts up, so each nonce of a test is known and differs from the last.
struct CountingNonces {
  int next = 0;
  // The returned function points back at this object, which must outlive it. A temporary
  // CountingNonces() passed straight to serveAsset lives until that full expression ends, which is
  // long enough.
  NonceSource source() {
    return [this] {
      std::string nonce = "n";
      // The counter is raised before use, so the first nonce is "n1".
      nonce += std::to_string(++next);
      return nonce;
    };
  }
};

TEST(AssetStore, LooksUpThePathThenHtmlThenIndexThenTheEntryPage) {
  FixtureStore fixture(kFiles, kInlineScripts);
  struct Case {
    const char* request;
    const char* served;
    int status = 200;
  } cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/404", "/404.html"},
      {"/404.html", "/404.html"},
      {"/about", "/about.html"},
      {"/about/", "/about.html"},  // one trailing "/" is dropped
      {"/docs", "/docs/index.html"},
      {"/docs/", "/docs/index.html"},
      {"/assets/app.js", "/assets/app.js"},
      // Any other path gets the entry page with 200; the not-found page only by its name.
      {"/assets/missing.js", "/index.html"},  // then fails to run as a script: "text/html"
      {"/About", "/index.html"},              // keys are case-sensitive
      {"/font-pack/Fire%20Font-k.flf", "/font-pack/Fire Font-k.flf"},
      {"/font-pack/Fire%20Font-k.flf%", "/index.html"},
      {"/%FF%FE", "/index.html"},  // invalid UTF-8 decodes to U+FFFD and matches nothing
      {"/%2e%2e/index.html", "/index.html"},
      {"/404/", "/404.html"},
      {"/404.htm", "/index.html"},
  };
  // The key shows which file was chosen; the status alone could not, as a path the store lacks is
  // answered with 200 too.
  for (const auto& c : cases) {
    Result<ServedAsset> served = serveAsset(fixture.store(), c.request, CountingNonces().source());
    ASSERT_TRUE(served) << c.request;
    EXPECT_EQ(served->key, c.served) << c.request;
    EXPECT_EQ(served->status, c.status) << c.request;
  }
  // The entry page standing in for a missing path is a page, with its policy.
  Result<ServedAsset> missing =
      serveAsset(fixture.store(), "/assets/missing.js", CountingNonces().source());
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->contentType, "text/html");
  // Each call has its own counter, so both bodies contain "n1" and can be compared as a whole.
  EXPECT_EQ(missing->body, serveAsset(fixture.store(), "/", CountingNonces().source())->body);
  EXPECT_FALSE(missing->contentPolicy.empty());
}

TEST(AssetStore, DecodesPercentEscapesAndReplacesInvalidUtf8) {
  EXPECT_EQ(decodeRequestPath("/font-pack/Fire%20Font-k.flf"), "/font-pack/Fire Font-k.flf");
  // An escaped slash inside the path is decoded like any other byte; the plain one at the end is
  // dropped first.
  EXPECT_EQ(decodeRequestPath("/a%2Fb/"), "/a/b");
  EXPECT_EQ(decodeRequestPath("/100%"), "/100%");
  // "%zz" has no hex digits and "%4" is one character short, so both are copied unchanged.
  EXPECT_EQ(decodeRequestPath("/%zz%4"), "/%zz%4");
  // C3 A9 is the UTF-8 form of U+00E9. FF cannot occur in UTF-8 and becomes U+FFFD.
  EXPECT_EQ(decodeRequestPath("/%C3%A9%FF"), "/\u00e9\ufffd");
  EXPECT_EQ(decodeRequestPath("//"), "/");
}

TEST(AssetStore, ContentTypeBySignatureThenByExtension) {
  FixtureStore fixture(kFiles, kInlineScripts);
  struct Case {
    const char* request;
    const char* type;
  } cases[] = {
      {"/", "text/html"},
      {"/404", "text/html"},
      {"/assets/app.js", "text/javascript"},
      {"/assets/index.css", "text/css"},
      {"/index.txt", "text/plain"},
      {"/fonts/TopazPlus.woff2", "application/font-woff"},
      {"/fonts/TopazPlus.ttf", "application/font-sfnt"},
      {"/assets/core.wasm", "application/wasm"},
      {"/font-pack/Fire%20Font-k.flf", "text/plain"},
      {"/mislabelled.txt", "image/png"},  // the signature wins over the extension
      {"/blob.bin", "application/octet-stream"},
      {"/assets/missing.js", "text/html"},  // the entry page, which will not run as a script
  };
  // Requests go through serveAsset and not contentTypeFor directly, so the body tested for a
  // signature is the one unpacked from the store.
  for (const auto& c : cases) {
    Result<ServedAsset> served = serveAsset(fixture.store(), c.request, CountingNonces().source());
    ASSERT_TRUE(served) << c.request;
    EXPECT_EQ(served->contentType, c.type) << c.request;
  }
}

TEST(AssetStore, EachPageCarriesTheBasePolicyWithItsHashSourcesAndFreshNonces) {
  FixtureStore fixture(kFiles, kInlineScripts);
  const auto& files = fixture.scriptFileHashes();
  // The two are app.js and core.js; the WebAssembly file is not counted as a script.
  ASSERT_EQ(files.size(), 2u);
  const std::string boot = hashSourceOf("boot()");
  const std::string late = hashSourceOf("late()");
  // Shared by the requests below, so numbering runs on: the entry page takes "n1" and the
  // not-found page "n2".
  CountingNonces nonces;

  Result<ServedAsset> entry = serveAsset(fixture.store(), "/", nonces.source());
  ASSERT_TRUE(entry);
  // The whole string is compared, which also fixes the order within script-src: nonce, hashes of
  // the script files, then the page's inline scripts as they appear. style-src has no nonce
  // because the entry page has no style token.
  EXPECT_EQ(entry->contentPolicy,
            "default-src 'self'; style-src 'self' 'unsafe-inline'; "
            "script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval' 'nonce-n1' " +
                files[0] + " " + files[1] + " " + boot + " " + late +
                "; img-src 'self' data: blob:; font-src 'self' data:");
  // The body must show the nonce that the policy names, or the browser would not match the two.
  EXPECT_NE(entry->body.find("<script nonce=\"n1\">boot()</script>"), std::string::npos);

  // The not-found page: its own inline script, and a style nonce that only style-src gets.
  Result<ServedAsset> notFound = serveAsset(fixture.store(), "/404", nonces.source());
  ASSERT_TRUE(notFound);
  EXPECT_EQ(notFound->contentPolicy,
            "default-src 'self'; style-src 'self' 'unsafe-inline' 'nonce-n2'; "
            "script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval' " +
                files[0] + " " + files[1] + " " + boot +
                "; img-src 'self' data: blob:; font-src 'self' data:");
  EXPECT_NE(notFound->body.find("<style nonce=\"n2\">"), std::string::npos);

  // A script, a text and a font: files that are not pages carry no policy, whatever the store's
  // digests hold.
  for (const char* file : {"/assets/app.js", "/index.txt", "/fonts/TopazPlus.woff2"}) {
    EXPECT_EQ(serveAsset(fixture.store(), file, nonces.source())->contentPolicy, "") << file;
  }
}

TEST(AssetStore, HashSourcesAreCountedPerPage) {
  // The shipped store's shape: 213 script modules, 7 inline scripts in the entry page and 6 in
  // the not-found page (the first of each the same), and a style-nonce token in the latter.
  Files files = {{"index.html", ""},
                 {"404.html", "<style nonce=\"__QUILLON_STYLE_NONCE__\">h1{}</style>"}};
  for (int i = 0; i < 213; ++i) {
    // The number in each body makes the modules differ, so their hashes differ too.
    files["assets/m" + std::to_string(i) + ".js"] = "export const n = " + std::to_string(i);
  }
  PageScripts inlineScripts;
  for (int i = 0; i < 7; ++i) {
    inlineScripts["index.html"].push_back("s" + std::to_string(i) + "()");
  }
  for (int i = 0; i < 6; ++i) {
    // Yields "s0", then "t1" to "t5". The first script is thus shared with the entry page, and the
    // other five belong to this page alone.
    std::string script = i == 0 ? "s0" : std::string(1, 't').append(std::to_string(i));
    inlineScripts["404.html"].push_back(script + "()");
  }
  // The scripts are written into the pages before the fixture packs them, so the HTML agrees with
  // the list given beside it. The not-found page keeps its style element in front.
  for (auto& [page, scripts] : inlineScripts) {
    for (const std::string& script : scripts) {
      files[page] += "<script>" + script + "</script>";
    }
  }
  FixtureStore fixture(files, inlineScripts);
  // Counts by the opening quote and prefix, which each hash source has once. Resuming at at + 1
  // steps past the match just found.
  auto countHashes = [](const std::string& policy) {
    std::size_t count = 0;
    for (std::size_t at = policy.find("'sha256-"); at != std::string::npos;
         at = policy.find("'sha256-", at + 1)) {
      ++count;
    }
    return count;
  };
  Result<ServedAsset> entry = serveAsset(fixture.store(), "/", CountingNonces().source());
  // 213 files + 7 inline scripts = 220. Pooling the inline scripts of both pages would give more,
  // as the not-found page has five that this one lacks.
  EXPECT_EQ(countHashes(entry->contentPolicy), 220u);
  EXPECT_EQ(entry->contentPolicy.find("'nonce-"), std::string::npos);
  // The ";" directly after 'unsafe-inline' shows that no style nonce was added.
  EXPECT_NE(entry->contentPolicy.find("style-src 'self' 'unsafe-inline';"), std::string::npos);

  Result<ServedAsset> notFound = serveAsset(fixture.store(), "/404", CountingNonces().source());
  // 213 files + 6 inline scripts = 219. The script shared with the entry page counts here as well.
  EXPECT_EQ(countHashes(notFound->contentPolicy), 219u);
  EXPECT_NE(notFound->contentPolicy.find("style-src 'self' 'unsafe-inline' 'nonce-n1';"),
            std::string::npos);
}

TEST(AssetStore, EveryServeReplacesTheTokensWithANewNonce) {
  FixtureStore fixture(kFiles, kInlineScripts);
  std::set<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    // Uses the real generator, since a counter would differ from call to call by construction and
    // prove nothing about it.
    Result<ServedAsset> page = serveAsset(fixture.store(), "/index.html", randomNonce);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body.find(kScriptNonceToken), std::string::npos);
    std::size_t at = page->contentPolicy.find("'nonce-");
    ASSERT_NE(at, std::string::npos);
    // The prefix "'nonce-" is 7 characters long. Base64 turns 16 bytes into 6 groups of 4
    // characters, hence 24.
    std::string nonce = page->contentPolicy.substr(at + 7, 24);  // 16 bytes as Base64
    // The closing quote right after 24 characters shows that the nonce is no longer than that.
    EXPECT_EQ(page->contentPolicy[at + 7 + 24], '\'');
    EXPECT_NE(page->body.find("nonce=\"" + nonce + "\""), std::string::npos);
    // insert reports false in second when the value was already in the set.
    EXPECT_TRUE(seen.insert(nonce).second) << "a nonce came twice: " << nonce;
  }
}

// The built-in fonts are read as byte ranges of one file: a range within a found file is
// answered in part, anything else with the whole answer the path gets without a range.
TEST(AssetStore, AnswersOneRangeOfAFileInPart) {
  FixtureStore fixture(kFiles, kInlineScripts);
  struct Case {
    const char* path;
    const char* range;
    int status;
    // Left empty where the answer is the entry page, whose body is not compared; the loop then
    // checks the key instead.
    std::string body;
    // Rows with status 200 leave this empty, which also checks that a whole answer carries no
    // content range.
    const char* contentRange = "";
  } cases[] = {
      {"/index.txt", "bytes=0-3", 206, "page", "bytes 0-3/9"},
      {"/index.txt", "bytes=5-", 206, "data", "bytes 5-8/9"},
      {"/index.txt", "bytes=5-100", 206, "data", "bytes 5-8/9"},
      {"/index.txt", "bytes=8-8", 206, "a", "bytes 8-8/9"},
      {"/font-pack/Fire%20Font-k.flf", "bytes=0-4", 206, "flf2a", "bytes 0-4/18"},
      // Past the end, backwards, from the end, several ranges, another unit, no range.
      {"/index.txt", "bytes=9-", 200, "page data"},
      {"/index.txt", "bytes=3-1", 200, "page data"},
      {"/index.txt", "bytes=-4", 200, "page data"},
      {"/index.txt", "bytes=0-1,3-4", 200, "page data"},
      {"/index.txt", "items=0-3", 200, "page data"},
      {"/index.txt", "bytes=x-3", 200, "page data"},
      {"/index.txt", "", 200, "page data"},
      // Pages and files the store lacks are answered whole.
      {"/about", "bytes=0-2", 200, "<p>about</p>"},
      {"/missing.txt", "bytes=0-2", 200, ""},  // the entry page, with its nonces
  };
  for (const Case& c : cases) {
    Result<ServedAsset> served =
        serveAsset(fixture.store(), c.path, CountingNonces().source(), c.range);
    ASSERT_TRUE(served) << c.path << " " << c.range;
    EXPECT_EQ(served->status, c.status) << c.path << " " << c.range;
    EXPECT_EQ(served->contentRange, c.contentRange) << c.path << " " << c.range;
    if (!c.body.empty()) {
      EXPECT_EQ(served->body, c.body) << c.path << " " << c.range;
    } else {
      EXPECT_EQ(served->key, "/index.html") << c.path << " " << c.range;
    }
    // A part is typed by its extension. The rows with 206 are .txt and .flf files, both
    // "text/plain".
    if (c.status == 206) {
      EXPECT_EQ(served->contentType, "text/plain") << c.path << " " << c.range;
    }
  }
}

TEST(AssetStore, AStoreWithoutItsEntryPageFailsInsteadOfServingNothing) {
  FixtureStore fixture(Files{{"assets/app.js", "x"}});
  // The path matches nothing and the page that would stand in for it is absent, so the lookup ends
  // without an entry.
  Result<ServedAsset> served = serveAsset(fixture.store(), "/missing", randomNonce);
  ASSERT_FALSE(served);
  EXPECT_EQ(served.error().message, "The asset store has no entry page");
  // A file that is found does not need the entry page, so the same store still serves it.
  EXPECT_TRUE(serveAsset(fixture.store(), "/assets/app.js", randomNonce));
}

TEST(AssetStore, OnlyTheHostsOwnOriginIsItsPage) {
  EXPECT_TRUE(isHostPage("quillon://app/"));
  EXPECT_TRUE(isHostPage("quillon://app/index.html"));
  // The first three begin with the origin's text but lack a "/" right after it; the others differ
  // in scheme or host, or have no such origin at all.
  for (const char* uri : {"quillon://app", "quillon://app.evil/", "quillon://apps/", "https://app/",
                          "quillon://other/index.html", "about:blank", ""}) {
    EXPECT_FALSE(isHostPage(uri)) << uri;
  }
}

}  // namespace
}  // namespace quillon::host
