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

}  // namespace

std::string escapeHtml(std::string_view art) {
  std::string out;
  out.reserve(art.size());
  // One pass, so an ampersand that an escape writes is never escaped again.
  for (char c : art) {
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
  return out;
}

std::string_view htmlPageHead() {
  return PageHead;
}

std::string_view htmlPageTail() {
  return PageTail;
}

std::string buildHtml(std::string_view art) {
  const std::string escaped = escapeHtml(sanitizeUtf8(art));
  std::string page;
  page.reserve(PageHead.size() + escaped.size() + PageTail.size());
  page += PageHead;
  page += escaped;
  page += PageTail;
  return page;
}

}  // namespace quillon::output
