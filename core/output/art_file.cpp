/*
 * Turns the bytes of an art file into plain text. readArtFile checks the size, takes off the SAUCE
 * record, cuts at the end-of-file byte and decodes the rest to code points; the text then goes
 * either through an AnsiScreen or through plainLines. Decoding comes before both, so that a
 * character fills one cell however many bytes it took in the file.
 */
#include "core/output/art_file.h"

#include <algorithm>
#include <vector>

#include "core/common/utf8.h"
#include "core/output/cp437.h"
#include "core/output/sauce.h"

namespace quillon::output {
namespace {

// Only the text is lowered, and only A to Z, so the ending must be given in lower case: "LOGO.ANS"
// matches ".ans".
bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
  // Without this check the start position below would lie before the text.
  if (text.size() < ending.size()) {
    return false;
  }
  return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
    return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
  });
}

// CR LF and lone CRs become LF; the final line end goes.
std::string plainLines(std::u32string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r') {
      out += U'\n';
      // Skips the LF of a CR LF so that the pair counts once: "a\r\nb" has one line end, "a\r\rb"
      // has two.
      if (i + 1 < text.size() && text[i + 1] == U'\n') {
        ++i;
      }
    } else {
      out += text[i];
    }
  }
  if (!out.empty() && out.back() == U'\n') {
    out.pop_back();
  }
  return encodeUtf8(out);
}

// The screen of ANSI.SYS: a cursor over rows of cells that grow as they are written.
class AnsiScreen {
 public:
  // A width of at least 1 keeps the last column, width_ - 1, from going negative in the cursor
  // moves.
  explicit AnsiScreen(int width) : width_(std::max(1, width)) {}

  void play(std::u32string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (c == U'\x1B' && i + 1 < text.size() && text[i + 1] == U'[') {
        // The answer is the index of the final letter, which the loop's own step then passes; for
        // a sequence cut off by the end of the text it is the text's size, which ends the loop.
        i = escape(text, i + 2);
      } else if (c == U'\r') {
        col_ = 0;
      } else if (c == U'\n') {
        // Moves the cursor without making a row. Rows appear when a character is put, so line ends
        // after the last character leave no empty lines.
        ++row_;
        col_ = 0;
      } else if (c == U'\x1B') {
        // A lone escape byte is no character.
      } else {
        put(c);
      }
    }
  }

  std::string text() const {
    std::u32string out;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      if (r > 0) {
        out += U'\n';
      }
      out += rows_[r];
    }
    return encodeUtf8(out);
  }

 private:
  // Reads the sequence's parameters and final letter from `at`; answers where it ended.
  std::size_t escape(std::u32string_view text, std::size_t at) {
    // -1 marks a parameter left out, so that apply can use its default: "[;5H" gives -1 and 5,
    // which means row 1, column 5.
    std::vector<int> params(1, -1);
    std::size_t i = at;
    for (; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (c >= U'0' && c <= U'9') {
        params.back() = std::max(0, params.back()) * 10 + static_cast<int>(c - U'0');
        // Capped after each digit, so the next step reaches at most 99999 and a long run of digits
        // cannot overflow.
        params.back() = std::min(params.back(), 9999);
      } else if (c == U';') {
        params.push_back(-1);
      } else if (c == U'?' || c == U'=') {
        continue;  // private modes: read and ignored
      } else {
        break;
      }
    }
    if (i < text.size()) {
      apply(text[i], params);
    }
    return i;
  }

  void apply(char32_t final, const std::vector<int>& params) {
    const auto param = [&](std::size_t n, int fallback) {
      return n < params.size() && params[n] >= 0 ? params[n] : fallback;
    };
    // A count of 0 moves by one, like a missing count.
    const int count = std::max(1, param(0, 1));
    switch (final) {
      case U'A':
        row_ = std::max(0, row_ - count);
        break;
      case U'B':
        row_ += count;
        break;
      case U'C':
        col_ = std::min(width_ - 1, col_ + count);
        break;
      case U'D':
        col_ = std::max(0, col_ - count);
        break;
      case U'H':
      case U'f':
        // Positions in the sequence count from 1 and the fields from 0: "2;3H" sets row_ to 1 and
        // col_ to 2.
        row_ = std::max(1, param(0, 1)) - 1;
        col_ = std::min(width_, std::max(1, param(1, 1))) - 1;
        break;
      case U's':
        saved_ = {row_, col_};
        break;
      case U'u':
        row_ = saved_.first;
        col_ = saved_.second;
        break;
      case U'J':
        if (param(0, 0) == 2) {
          rows_.clear();
          row_ = col_ = 0;
        }
        break;
      case U'K':
        // Cuts the row from the cursor on. With the cursor at or past the row's end there is
        // nothing to cut, and resize would lengthen the row instead.
        if (row_ < static_cast<int>(rows_.size()) &&
            col_ < static_cast<int>(rows_[static_cast<std::size_t>(row_)].size())) {
          rows_[static_cast<std::size_t>(row_)].resize(static_cast<std::size_t>(col_));
        }
        break;
      default:
        break;  // colours (m) and everything else leave the text as it is
    }
  }

  void put(char32_t c) {
    // The wrap waits for the next character: after the last column col_ equals width_, so a full
    // line followed by CR LF does not leave an empty line behind it.
    if (col_ >= width_) {
      ++row_;
      col_ = 0;
    }
    if (static_cast<int>(rows_.size()) <= row_) {
      rows_.resize(static_cast<std::size_t>(row_) + 1);
    }
    std::u32string& line = rows_[static_cast<std::size_t>(row_)];
    if (static_cast<int>(line.size()) <= col_) {
      // Cells the cursor jumped over become spaces, and rows it jumped over stay empty.
      line.resize(static_cast<std::size_t>(col_) + 1, U' ');
    }
    line[static_cast<std::size_t>(col_)] = c;
    ++col_;
  }

  const int width_;
  int row_ = 0;
  int col_ = 0;
  std::pair<int, int> saved_{0, 0};
  std::vector<std::u32string> rows_;
};

}  // namespace

Result<OpenedArt> readArtFile(std::string_view fileName, std::string_view bytes) {
  if (bytes.size() > ArtFileMaxBytes) {
    return Error{"The file is larger than " + std::to_string(ArtFileMaxBytes >> 20) +
                 " MiB, more than an art file holds."};
  }
  const SauceSplit split = splitSauce(bytes);
  std::string_view content = split.content;
  // Cut while the text is still bytes, before the CP437 decoding can make a picture of 0x1A.
  // Without such a byte find gives npos and the content is kept whole.
  content = content.substr(0, content.find('\x1A'));
  OpenedArt opened;
  opened.width = split.sauce ? split.sauce->width : 0;
  std::u32string text;
  // SAUCE is the DOS scene's record, and its viewers read CP437 whatever the bytes would make.
  if (!split.sauce && isValidUtf8(content)) {
    opened.encoding = "UTF-8";
    // Left in place, the mark would decode to a character and take the first cell.
    if (content.starts_with("\xEF\xBB\xBF")) {
      content.remove_prefix(3);
    }
    text = decodeUtf8(content);
  } else {
    opened.encoding = "CP437";
    // The code below still looks for CR, LF and ESC in this text, so the decoding has to leave
    // those three as they are.
    text = decodeUtf8(decodeCp437(content, Cp437Controls::Glyphs));
  }
  // A ".ans" file is played even without an escape, so its long lines wrap at the screen's width;
  // other files without one keep their line lengths.
  if (endsWithIgnoringCase(fileName, ".ans") || text.find(U'\x1B') != std::u32string::npos) {
    AnsiScreen screen(opened.width > 0 ? opened.width : AnsiScreenWidth);
    screen.play(text);
    opened.art = screen.text();
  } else {
    opened.art = plainLines(text);
  }
  return opened;
}

}  // namespace quillon::output
