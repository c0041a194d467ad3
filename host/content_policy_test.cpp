/*
 * Checks the three steps that give a page its Content-Security-Policy. Nonces and script digests
 * are joined into the policy's directives, placeholders in the HTML are swapped for nonces, and
 * the nonces themselves are drawn at random. The nonce source is passed in as a function, so a
 * counter replaces randomness and shows how often it is asked.
 */
#include "host/content_policy.h"

#include <gtest/gtest.h>

namespace quillon::host {
namespace {

TEST(ContentPolicy, DirectivesAreExtendedInPlaceOrAddedWhenMissing) {
  std::string_view scripts[] = {"'sha256-a'", "'sha256-b'"};
  std::string_view inline_[] = {"'sha256-c'"};
  EXPECT_EQ(pagePolicy("default-src 'self'; script-src 'self';", {"n", "m"}, scripts, inline_),
            "default-src 'self'; script-src 'self' 'nonce-n' 'sha256-a' 'sha256-b' 'sha256-c'; "
            "style-src 'self' 'nonce-m'");
  // With no nonces and no digests nothing is appended, and no missing directive is added.
  EXPECT_EQ(pagePolicy("default-src 'none'", {}, {}, {}), "default-src 'none'");
  EXPECT_EQ(pagePolicy(kBasePolicy, {}, {}, {}), kBasePolicy);
}

TEST(ContentPolicy, TokensOfOneKindShareOneNonceAndKindsDiffer) {
  int calls = 0;
  NonceSource counting = [&calls] {
    std::string nonce = "v";
    nonce += std::to_string(++calls);
    return nonce;
  };
  std::string page =
      "<script nonce=\"__QUILLON_SCRIPT_NONCE__\"></script>"
      "<script nonce=\"__QUILLON_SCRIPT_NONCE__\"></script>"
      "<style nonce=\"__QUILLON_STYLE_NONCE__\"></style>";
  PageNonces nonces = replaceNonceTokens(page, counting);
  EXPECT_EQ(nonces.script, "v1");
  EXPECT_EQ(nonces.style, "v2");
  EXPECT_EQ(page,
            "<script nonce=\"v1\"></script><script nonce=\"v1\"></script>"
            "<style nonce=\"v2\"></style>");

  std::string plain = "<p>no tokens</p>";
  PageNonces none = replaceNonceTokens(plain, counting);
  EXPECT_TRUE(none.script.empty() && none.style.empty());
  EXPECT_EQ(calls, 2);  // no nonce is drawn for a page without tokens
}

TEST(ContentPolicy, RandomNoncesAre128BitsOfBase64AndDoNotRepeat) {
  std::string first = randomNonce();
  std::string second = randomNonce();
  // Sixteen bytes fill six Base64 groups of four, 24 characters; the last group holds one byte,
  // hence the two equals signs.
  EXPECT_EQ(first.size(), 24u);
  EXPECT_EQ(first.substr(22), "==");
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace quillon::host
