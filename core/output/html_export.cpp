#include "core/output/html_export.h"

#include "core/common/utf8.h"

namespace quillon::output {

namespace {

constexpr std::string_view PageHead =
    "<!DOCTYPE html>\n"
    "<html><head><meta charset=\"utf-8\"><title>Quillon</title>\n"
    "<style>body{background:#0c0c0c;margin:0;display:flex;justify-content:center;"
    "padding:32px;}\n"
    "pre{color:#00d4aa;font-family:'Consolas','Courier New',monospace;font-size:14px;"
    "line-height:1.15;}</style>\n"
    "</head><body><pre>";

constexpr std::string_view PageTail = "</pre></body></html>";

void appendEscaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    default:
      out.push_back(c);
  }
}

}  // namespace

std::string escapeHtml(std::string_view art) {
  std::string out;
  out.reserve(art.size());
  // One pass, so an ampersand that an escape writes is never escaped again.
  for (char c : art) {
    appendEscaped(out, c);
  }
  return out;
}

std::string_view htmlPageHead() {
  return PageHead;
}

std::string_view htmlPageTail() {
  return PageTail;
}

std::string buildHtml(std::string_view art) {
  std::string page;
  page.reserve(PageHead.size() + art.size() + PageTail.size());
  page += PageHead;
  // Escaped straight into the page, so that a large art is not copied twice on the way.
  if (isValidUtf8(art)) {
    for (char c : art) {
      appendEscaped(page, c);
    }
  } else {
    // Every invalid byte becomes U+FFFD; the escaped characters are all ASCII.
    for (std::size_t i = 0; i < art.size();) {
      const char32_t c = nextCodePoint(art, i);
      if (c < 0x80) {
        appendEscaped(page, static_cast<char>(c));
      } else {
        appendUtf8(page, c);
      }
    }
  }
  page += PageTail;
  return page;
}

}  // namespace quillon::output
