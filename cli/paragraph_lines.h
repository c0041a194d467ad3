// Paragraph mode (figlet's -p) a line at a time: the line breaks inside a paragraph become
// spaces, and each joined line is handed on as soon as the next input line shows that it is
// complete, so that a long input never needs to be held whole.
#pragma once

#include <string>
#include <string_view>

namespace quillon::cli {

class ParagraphLines {
 public:
  // Takes the next piece of input, without its LF (`ended`: an LF followed it). `each` is called
  // with every joined line now complete and whether an LF ended it.
  template <typename Each>
  void add(std::string_view piece, bool ended, Each&& each) {
    if (open_) {
      // A break joins a line that has text to one that starts with text.
      if (lastHasText_ && !piece.empty() && !startsBlank(piece)) {
        line_ += ' ';
      } else {
        each(std::string_view(line_), true);
        line_.clear();
      }
    }
    line_ += piece;
    open_ = true;
    lastHasText_ = !piece.empty();
    lastEnded_ = ended;
  }

  // Hands on the line still open when it is empty: no later piece joins an empty line, so it
  // is complete already, and so is the paragraph before it. Answers whether it did.
  template <typename Each>
  bool passEmptyLine(Each&& each) {
    if (!open_ || !line_.empty()) {
      return false;
    }
    each(std::string_view(line_), true);
    open_ = false;
    return true;
  }

  // The end of the input: the last line is handed on. After a final line break the last line
  // ends in a space, as every other line of a paragraph does.
  template <typename Each>
  void finish(Each&& each) {
    if (!open_) {
      return;
    }
    if (lastEnded_) {
      // The final CR LF is dropped. A last piece that is empty or a lone CR was never joined,
      // so the line is then empty and takes no space.
      if (!line_.empty() && line_.back() == '\r') {
        line_.pop_back();
      }
      if (!line_.empty()) {
        line_ += ' ';
      }
    }
    each(std::string_view(line_), false);
    line_.clear();
    open_ = false;
  }

 private:
  static bool startsBlank(std::string_view piece) {
    const char c = piece.front();
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
  }

  std::string line_;
  bool open_ = false;
  bool lastHasText_ = false;
  bool lastEnded_ = false;
};

}  // namespace quillon::cli
