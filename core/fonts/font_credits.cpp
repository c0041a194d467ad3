#include "core/fonts/font_credits.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/fonts/font_parser.h"

namespace quillon::fonts {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lower(text[i]) != word[i]) {
      return false;
    }
  }
  return text.size() == word.size() || !std::isalpha(static_cast<unsigned char>(text[word.size()]));
}

// Where a name ends: at an address, a bracket, a date or number, a list mark, or a second
// clause ("based on", "--").
std::string_view nameAt(std::string_view text) {
  std::size_t end = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '<' || c == '(' || c == '[' || c == ',' || c == ';' || c == ':' || c == '@' ||
        c == '/' || c == '"' || std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '-' && i + 1 < text.size() && text[i + 1] == '-') ||
        (c == '.' && (i + 1 == text.size() || text[i + 1] == ' ') && i >= 2 &&
         std::isalpha(static_cast<unsigned char>(text[i - 1])) &&
         std::isalpha(static_cast<unsigned char>(text[i - 2])))) {
      end = i;
      break;
    }
  }
  // An address without brackets takes its local part with it.
  if (end < text.size() && text[end] == '@') {
    std::size_t space = text.substr(0, end).rfind(' ');
    end = space == std::string_view::npos ? 0 : space;
  }
  std::string_view name = trim(text.substr(0, end));
  for (std::string_view stop :
       {" based on", " and others", " from ", " for ", " using ", " at ", " awhile"}) {
    if (std::size_t at = name.find(stop); at != std::string_view::npos) {
      name = trim(name.substr(0, at));
    }
  }
  while (!name.empty() && (name.back() == '.' || name.back() == '-' || name.back() == '\'')) {
    name = trim(name.substr(0, name.size() - 1));
  }
  return name;
}

// Not authors: the programs and people's roles that "by" also introduces.
bool isName(std::string_view name) {
  if (name.size() < 2 || name.size() > 48 || !std::isalpha(static_cast<unsigned char>(name[0]))) {
    return false;
  }
  // Phrases of the licence texts and notes some fonts carry ("to the extent permitted by
  // applicable law", "drawn by someone else").
  constexpr std::array kNotNames = {"figlet",  "figwin",    "jave",       "the ",    "a ",
                                    "an ",     "hand",      "me",         "my ",     "this",
                                    "default", "hardblank", "applicable", "someone", "pwning"};
  for (std::string_view word : kNotNames) {
    if (startsWithWord(name, trim(word)) || (word.back() == ' ' && startsWithWord(name, word))) {
      return false;
    }
  }
  // A name is words that start with a letter, at most five of them.
  return std::count(name.begin(), name.end(), ' ') < 5;
}

void addOne(std::vector<std::string>& names, std::string_view name) {
  if (isName(name) && std::find(names.begin(), names.end(), name) == names.end()) {
    names.emplace_back(name);
  }
}

// "Glenn Chappell & Ian Chai", "A and B": each of them.
void add(std::vector<std::string>& names, std::string_view name) {
  for (std::string_view joiner : {" & ", " and "}) {
    if (std::size_t at = name.find(joiner); at != std::string_view::npos) {
      add(names, trim(name.substr(0, at)));
      add(names, trim(name.substr(at + joiner.size())));
      return;
    }
  }
  addOne(names, name);
}

void lineAuthors(std::string_view line, std::vector<std::string>& names) {
  line = trim(line);
  // "Author : myflix", "Author: Jane Doe"
  if (startsWithWord(line, "author")) {
    std::string_view rest = trim(line.substr(6));
    if (!rest.empty() && rest.front() == 's') {
      rest = trim(rest.substr(1));
    }
    if (!rest.empty() && rest.front() == ':') {
      add(names, nameAt(trim(rest.substr(1))));
      return;
    }
  }
  // "... by Name": every "by" of the line that follows a word and starts a name.
  for (std::size_t at = line.find("by "); at != std::string_view::npos;
       at = line.find("by ", at + 3)) {
    bool ownWord = at == 0 || !std::isalpha(static_cast<unsigned char>(line[at - 1]));
    if (ownWord && at > 0) {
      add(names, nameAt(trim(line.substr(at + 3))));
    }
  }
}

}  // namespace

std::vector<std::string> commentAuthors(std::string_view comment) {
  std::vector<std::string> names;
  while (!comment.empty()) {
    std::size_t end = comment.find('\n');
    lineAuthors(comment.substr(0, end), names);
    if (end == std::string_view::npos) {
      break;
    }
    comment.remove_prefix(end + 1);
  }
  return names;
}

std::vector<std::string> fontAuthors(std::string_view fontText) {
  Result<FontRecord> font = parseFontText(fontText);
  return font ? commentAuthors(font->comment) : std::vector<std::string>{};
}

}  // namespace quillon::fonts
