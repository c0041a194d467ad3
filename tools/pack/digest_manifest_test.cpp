/*
 * Tests the digest manifest from both ends: the parse of its JSON, with the exact message for each
 * refused form, and the check of packed bytes against it. The parse tests build their JSON around
 * two fixed digests. The ManifestCheck tests fill a DigestManifest directly and compute the file
 * digests with sha256Source, so they rest on the first test, which holds that function to known
 * values.
 */
#include "tools/pack/digest_manifest.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::pack {
namespace {

// Both digests contain a "+" and a "/", so accepting them also covers the two characters besides
// letters and digits that the form allows.
const std::string kDigestA = "sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng=";
const std::string kDigestB = "sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=";

TEST(DigestManifest, Sha256SourceIsTheBase64OfTheDigest) {
  struct Case {
    std::string bytes;
    std::string source;
  } cases[] = {
      // The example of the content-policy recommendation, and the empty text.
      {"alert('Hello, world.');", kDigestA},
      {"", kDigestB},
      // More than one block, as a file is.
      {std::string(1000000, 'a'), "sha256-zcduXJkU+5KBocfihNc+Z/GAmkiklyAOBG05zMcRLNA="},
  };
  for (const auto& c : cases) {
    // Prints the size, not the bytes, as one case is a million characters long.
    EXPECT_EQ(sha256Source(c.bytes), c.source) << c.bytes.size() << " bytes";
  }
}

TEST(DigestManifest, ReadsScriptsAndPages) {
  // The quote before each `)"` belongs to the JSON, not to the C++ literal: it opens the string
  // that the digest fills, and the next piece begins with the quote that closes it.
  Result<DigestManifest> manifest = parseDigestManifest(
      R"({"scripts": {"assets/app.js": ")" + kDigestA +
      R"("}, "pages": {"index.html": {"sha256": ")" + kDigestB + R"(", "inlineScripts": [")" +
      kDigestA + R"(", ")" + kDigestB + R"("]}, "404.html": {"sha256": ")" + kDigestA +
      R"(", "inlineScripts": []}}})");
  // Stops the test here on failure, since the lines below read through the result.
  ASSERT_TRUE(manifest) << manifest.error().message;
  EXPECT_EQ(manifest->scripts, (std::map<std::string, std::string>{{"assets/app.js", kDigestA}}));
  ASSERT_EQ(manifest->pages.size(), 2u);
  EXPECT_EQ(manifest->pages.at("index.html").sha256, kDigestB);
  // The list keeps the manifest's order, and an empty one, as in 404.html, is valid.
  EXPECT_EQ(manifest->pages.at("index.html").inlineScripts,
            (std::vector<std::string>{kDigestA, kDigestB}));
  EXPECT_TRUE(manifest->pages.at("404.html").inlineScripts.empty());
}

// What is not in the manifest's form is refused with the reason: its digests end up in string
// literals of the generated source, so nothing but the digest's own characters may pass.
TEST(DigestManifest, RefusesWhatIsNotInItsForm) {
  // Inserts its argument as bare JSON, so the cases bring their own quotes; that lets 42 stand in
  // as a digest that is not a string.
  auto script = [](const std::string& digest) {
    return R"({"scripts": {"a.js": )" + digest + R"(}, "pages": {}})";
  };
  auto page = [](const std::string& body) {
    return R"({"scripts": {}, "pages": {"index.html": )" + body + "}}";
  };
  const std::string badScript = "the digest of the script 'a.js' is not a SHA-256 hash source";
  // The script cases break one rule at a time where they can. Without its "=" the digest has 50
  // characters, with a second one 52. The "sha384-" prefix and the swapped character at index 10
  // keep the length at 51, so the prefix test and the character test have to catch them; the
  // escaped quote is a single character once the JSON is parsed. In the last page case the bad
  // entry follows a good one, which shows that the check does not stop at the first.
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "not JSON"},
      {"{\"scripts\": {}", "not JSON"},
      {"[]", "not an object with \"scripts\" and \"pages\""},
      {R"({"scripts": {}})", "not an object with \"scripts\" and \"pages\""},
      {R"({"scripts": [], "pages": {}})", "\"scripts\" is not an object"},
      {R"({"scripts": {}, "pages": []})", "\"pages\" is not an object"},
      {script("\"" + kDigestA.substr(0, kDigestA.size() - 1) + "\""), badScript},
      {script("\"" + kDigestA + "=\""), badScript},
      {script("\"sha384-" + kDigestA.substr(7) + "\""), badScript},
      {script("\"" + kDigestA.substr(0, 10) + "\\\"" + kDigestA.substr(11) + "\""), badScript},
      {script("\"" + kDigestA.substr(0, 10) + "-" + kDigestA.substr(11) + "\""), badScript},
      {script("\"" + kDigestA.substr(0, 50) + "AA\""), badScript},
      {script("42"), badScript},
      {page(R"({"inlineScripts": []})"),
       "the page 'index.html' needs \"sha256\" and a list \"inlineScripts\""},
      {page(R"({"sha256": ")" + kDigestA + R"(", "inlineScripts": {}})"),
       "the page 'index.html' needs \"sha256\" and a list \"inlineScripts\""},
      {page(R"({"sha256": "x", "inlineScripts": []})"),
       "the digest of the page 'index.html' is not a SHA-256 hash source"},
      {page(R"({"sha256": ")" + kDigestA + R"(", "inlineScripts": [")" + kDigestA +
            R"(", "'unsafe-inline'"]})"),
       "an inline script digest of the page 'index.html' is not a SHA-256 hash source"},
  };
  for (const auto& c : cases) {
    Result<DigestManifest> manifest = parseDigestManifest(c.text);
    ASSERT_FALSE(manifest) << c.text;
    EXPECT_EQ(manifest.error().message, c.error) << c.text;
  }
}

// The packer's side: each script file and page is met with the bytes it packs.
TEST(DigestManifest, EachFileMustBeListedWithItsOwnDigest) {
  // The page has one inline script but is listed with two unrelated digests, so the expected
  // sources show that they come from the manifest and not from the page's content.
  const std::string app = "import('./core.js')";
  const std::string entry = "<script>boot()</script>";
  DigestManifest manifest{
      {{"assets/app.js", sha256Source(app)}},
      {{"index.html", {sha256Source(entry), {kDigestA, kDigestB}}}},
  };
  // An empty `error` marks a case that must succeed; its `sources` may still be empty, as for the
  // style sheet. "late.MJS" shows that the extension is matched without regard to case while the
  // message keeps the key as given.
  struct Case {
    std::string key;
    std::string bytes;
    std::vector<std::string> sources;
    std::string error;
  } cases[] = {
      {"assets/app.js", app, {"'" + sha256Source(app) + "'"}, ""},
      {"index.html", entry, {"'" + kDigestA + "'", "'" + kDigestB + "'"}, ""},
      {"assets/index.css", "body{}", {}, ""},  // not a script: needs no digest
      {"font-pack/Big.flf", "flf2a", {}, ""},
      {"assets/late.js", "export {}", {}, "'assets/late.js' is not in the digest manifest"},
      {"assets/late.MJS", "export {}", {}, "'assets/late.MJS' is not in the digest manifest"},
      {"404.html", "<p>404</p>", {}, "'404.html' is not in the digest manifest"},
      {"assets/app.js", app + " ", {}, "the digest manifest does not match 'assets/app.js'"},
      {"index.html",
       entry + "<script>late()</script>",
       {},
       "the digest manifest does not match 'index.html'"},
  };
  for (const auto& c : cases) {
    // A new check for each case, so no case sees the files another one met.
    ManifestCheck check(manifest);
    Result<std::vector<std::string>> sources = check.hashSources(c.key, c.bytes);
    if (c.error.empty()) {
      ASSERT_TRUE(sources) << c.key << ": " << sources.error().message;
      EXPECT_EQ(*sources, c.sources) << c.key;
    } else {
      ASSERT_FALSE(sources) << c.key;
      EXPECT_EQ(sources.error().message, c.error);
    }
  }
}

TEST(DigestManifest, NamesAListedFileThatWasNotPacked) {
  const std::string app = "app()";
  const std::string entry = "<p>entry</p>";
  DigestManifest manifest{{{"assets/app.js", sha256Source(app)}},
                          {{"index.html", {sha256Source(entry), {}}}}};
  ManifestCheck check(manifest);
  // Nothing is met yet, so the script is named before the page. Once its bytes match, the page is
  // next, and after that nothing is left.
  EXPECT_EQ(check.unmetEntry(), "assets/app.js");
  ASSERT_TRUE(check.hashSources("assets/app.js", app));
  EXPECT_EQ(check.unmetEntry(), "index.html");
  ASSERT_TRUE(check.hashSources("index.html", entry));
  EXPECT_EQ(check.unmetEntry(), std::nullopt);
}

}  // namespace
}  // namespace quillon::pack
