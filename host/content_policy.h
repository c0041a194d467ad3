// The content security policy sent with every page of the asset store: a base policy whose
// script-src carries the build's script digests, and one-time nonces for the pages that ask
// for them with a token.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quillon::host {

// The core runs as WebAssembly, which script-src must allow with 'wasm-unsafe-eval'.
inline constexpr std::string_view kBasePolicy =
    "default-src 'self'; style-src 'self' 'unsafe-inline'; "
    "script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; img-src 'self' data: blob:; "
    "font-src 'self' data:";

// Placeholders a page may carry (in a nonce attribute); each serve replaces them.
inline constexpr std::string_view kScriptNonceToken = "__QUILLON_SCRIPT_NONCE__";
inline constexpr std::string_view kStyleNonceToken = "__QUILLON_STYLE_NONCE__";

// The nonces one serve put into a page; empty where the page had no token of that kind.
struct PageNonces {
  std::string script;
  std::string style;
};

using NonceSource = std::function<std::string()>;

// Replaces every script token by one fresh nonce and every style token by another.
PageNonces replaceNonceTokens(std::string& page, const NonceSource& freshNonce);

// The base policy with script-src extended by the script nonce, the store's script-file
// digests and the page's inline-script digests, and style-src by the style nonce.
std::string pagePolicy(std::string_view basePolicy,
                       const PageNonces& nonces,
                       std::span<const std::string_view> scriptFileDigests,
                       std::span<const std::string_view> inlineScriptDigests);

// 128 random bits from the system's generator, as Base64.
std::string randomNonce();

}  // namespace quillon::host
