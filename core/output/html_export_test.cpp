/*
 * Compares whole HTML pages as strings, so a stray line feed or a changed style rule fails as
 * surely as a wrong escape. One test spells out the entire document; the table of escapes wraps
 * its expected art with the helper below.
 */
#include "core/output/html_export.h"

#include <gtest/gtest.h>

namespace quillon::output {
namespace {

// A second copy of the page's fixed text, to be changed together with the one in the exporter. It
// takes art that is already escaped and adds nothing to it.
std::string page(std::string_view escapedArt) {
  return std::string(
             "<!DOCTYPE html>\n"
             "<html><head><meta charset=\"utf-8\"><title>Quillon</title>\n"
             "<style>body{background:#0c0c0c;margin:0;display:flex;justify-content:center;"
             "padding:32px;}\n"
             "pre{color:#00d4aa;font-family:'Consolas','Courier New',monospace;font-size:14px;"
             "line-height:1.15;}</style>\n"
             "</head><body><pre>") +
         std::string(escapedArt) + "</pre></body></html>";
}

TEST(BuildHtml, WholeDocumentAroundTheArtWithoutExtraLineFeeds) {
  EXPECT_EQ(buildHtml(" _\n|_|"),
            "<!DOCTYPE html>\n"
            "<html><head><meta charset=\"utf-8\"><title>Quillon</title>\n"
            "<style>body{background:#0c0c0c;margin:0;display:flex;justify-content:center;"
            "padding:32px;}\n"
            "pre{color:#00d4aa;font-family:'Consolas','Courier New',monospace;font-size:14px;"
            "line-height:1.15;}</style>\n"
            "</head><body><pre> _\n|_|</pre></body></html>");
}

TEST(BuildHtml, EscapesAmpersandLessAndGreaterExactlyOnce) {
  struct Case {
    const char* name;
    std::string art;
    std::string escaped;
  };
  // In "&amp;" only the ampersand is replaced, giving "&amp;amp;", which a browser shows as the
  // five characters typed.
  const Case cases[] = {
      {"each sign", "<&>", "&lt;&amp;&gt;"},
      {"an entity in the art is written as text", "&amp; &lt;", "&amp;amp; &amp;lt;"},
      {"quotes and apostrophes stay", "\"it's\"", "\"it's\""},
      {"signs across lines", "<=>\n/&\\", "&lt;=&gt;\n/&amp;\\"},
      {"other characters stay as UTF-8", "╔█╗ é", "╔█╗ é"},
      {"empty art", "", ""},
      {"a final line feed of the art stays", "a\n", "a\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buildHtml(c.art), page(c.escaped)) << c.name;
  }
}

TEST(BuildHtml, InvalidUtf8BecomesReplacementCharacters) {
  // 0xC3 opens a two-byte sequence, but "<" cannot continue it. Only the lead byte is replaced,
  // and "<" survives to be escaped.
  EXPECT_EQ(buildHtml("a\xc3<"), page("a\xEF\xBF\xBD&lt;"));
}

// Calls the escaping directly, without the page and the UTF-8 repair around it.
TEST(EscapeHtml, EscapesOnlyTheThreeSigns) {
  EXPECT_EQ(escapeHtml("a<&>b"), "a&lt;&amp;&gt;b");
  EXPECT_EQ(escapeHtml("&&"), "&amp;&amp;");
  EXPECT_EQ(escapeHtml("plain 'text' \"here\""), "plain 'text' \"here\"");
}

}  // namespace
}  // namespace quillon::output
