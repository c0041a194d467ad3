// The authors a font's own comment names, for the program's list of credits: the names after
// "Author:" and after "by" in phrases such as "Script by Glenn Chappell 4/93" or "Modified by
// Paul Burton <...>", without addresses, dates and the tools that converted the font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon::fonts {

// The names in a comment (lines joined by line feeds), each once, in the order they come.
std::vector<std::string> commentAuthors(std::string_view comment);

// The names the comment of a whole font text gives; none when the text is no font.
std::vector<std::string> fontAuthors(std::string_view fontText);

}  // namespace quillon::fonts
