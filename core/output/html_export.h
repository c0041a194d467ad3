// The HTML export: the art as one preformatted block on a near-black page.
#pragma once

#include <string>
#include <string_view>

namespace quillon::output {

// The art with "&", "<" and ">" escaped, each exactly once; quotes stay as they are.
//   escapeHtml("a<&>b") == "a&lt;&amp;&gt;b"
//   escapeHtml("&amp;") == "&amp;amp;"
std::string escapeHtml(std::string_view art);

// The whole HTML document for the art (UTF-8, no final line feed). It carries neither the
// rainbow colouring nor an ANSI theme: the page has one colour of its own.
std::string buildHtml(std::string_view art);

// What comes before and after the escaped art in buildHtml's document, for a caller that writes
// the art a piece at a time.
std::string_view htmlPageHead();
std::string_view htmlPageTail();

}  // namespace quillon::output
