/*
 * Prepares a page and its policy for one serve. replaceNonceTokens has to run first: it writes
 * fresh nonces into the page and returns them, and pagePolicy then lists the same values, so the
 * browser can match the two. randomNonce has the form of a NonceSource and can supply the values.
 */
#include "host/content_policy.h"

#include <sys/random.h>

#include <cerrno>
#include <random>
#include <vector>

#include "host/base64.h"

namespace quillon::host {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

std::string directiveName(std::string_view directive) {
  return std::string(directive.substr(0, directive.find(' ')));
}

// The search resumes after the inserted value, so the value itself is never scanned for the token.
void replaceAll(std::string& text, std::string_view token, const std::string& value) {
  for (std::size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + value.size())) {
    text.replace(at, token.size(), value);
  }
}

}  // namespace

// The source is called once per kind of token found, so all script tokens of a page share one
// nonce. An absent token leaves its nonce empty, which pagePolicy takes as nothing to add.
PageNonces replaceNonceTokens(std::string& page, const NonceSource& freshNonce) {
  PageNonces nonces;
  if (page.find(kScriptNonceToken) != std::string::npos) {
    nonces.script = freshNonce();
    replaceAll(page, kScriptNonceToken, nonces.script);
  }
  if (page.find(kStyleNonceToken) != std::string::npos) {
    nonces.style = freshNonce();
    replaceAll(page, kStyleNonceToken, nonces.style);
  }
  return nonces;
}

std::string pagePolicy(std::string_view basePolicy,
                       const PageNonces& nonces,
                       std::span<const std::string_view> scriptFileDigests,
                       std::span<const std::string_view> inlineScriptDigests) {
  std::string scriptSources;
  if (!nonces.script.empty()) {
    scriptSources += " 'nonce-" + nonces.script + "'";
  }
  // Digests are appended as they are, so they must already be written as policy sources, quotes
  // included.
  for (auto digests : {scriptFileDigests, inlineScriptDigests}) {
    for (std::string_view digest : digests) {
      scriptSources += ' ';
      scriptSources += digest;
    }
  }
  std::string styleSources = nonces.style.empty() ? "" : " 'nonce-" + nonces.style + "'";

  std::vector<std::string> directives;
  bool hasScript = false;
  bool hasStyle = false;
  // Splits at semicolons. The last piece ends at the text's end, and empty pieces, as after a
  // closing semicolon, are dropped. With nonce "abc", "script-src 'self'" becomes "script-src
  // 'self' 'nonce-abc'".
  for (std::size_t at = 0; at <= basePolicy.size();) {
    std::size_t end = std::min(basePolicy.find(';', at), basePolicy.size());
    std::string directive(trim(basePolicy.substr(at, end - at)));
    at = end + 1;
    if (directive.empty()) {
      continue;
    }
    std::string name = directiveName(directive);
    if (name == "script-src") {
      directive += scriptSources;
      hasScript = true;
    } else if (name == "style-src") {
      directive += styleSources;
      hasStyle = true;
    }
    directives.push_back(std::move(directive));
  }
  // A base without the directive falls back to default-src 'self', which the sources extend.
  if (!hasScript && !scriptSources.empty()) {
    directives.push_back("script-src 'self'" + scriptSources);
  }
  if (!hasStyle && !styleSources.empty()) {
    directives.push_back("style-src 'self'" + styleSources);
  }
  std::string policy;
  for (const std::string& directive : directives) {
    policy += policy.empty() ? "" : "; ";
    policy += directive;
  }
  return policy;
}

std::string randomNonce() {
  char bytes[16];
  std::size_t filled = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
  // continues from what is filled. Other errors leave the rest to the device below.
  while (filled < sizeof bytes) {
    ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (errno != EINTR) {
      break;
    }
  }
  // Kernels without getrandom(): the library's device reads the same generator.
  std::random_device device;
  for (; filled < sizeof bytes; ++filled) {
    bytes[filled] = static_cast<char>(device());
  }
  return base64Encode(std::string_view(bytes, sizeof bytes));
}

}  // namespace quillon::host
