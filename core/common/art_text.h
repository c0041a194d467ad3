// ArtText helpers: art is UTF-8 text whose lines are joined by single LFs, with no trailing LF.
// Inside the core it is worked on as lines of code points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

using Lines = std::vector<std::u32string>;

// Splits at every LF; "" gives one empty line and "a\n" gives "a" and "".
Lines splitLines(std::u32string_view text);
Lines toLines(std::string_view art);  // decodes UTF-8 first
std::u32string joinLines(const Lines& lines);
std::string fromLines(const Lines& lines);  // joined and encoded as UTF-8

// The length of the longest line, in code points.
std::size_t longestLine(const Lines& lines);
// Every line padded on the right with spaces to `width` (longer lines are kept).
void padLines(Lines& lines, std::size_t width);

// A large art worked on a line at a time, so that it is never held as lines as well as text:
// `each` is called with every line of `art`, split as `toLines` splits it, decoded into one
// buffer that the next line reuses.
class ArtLines {
 public:
  explicit ArtLines(std::string_view art) : art_(art) {}

  // The longest line, in code points.
  std::size_t longest() const;
  std::size_t count() const;

  template <typename Each>
  void each(Each&& call) const {
    std::u32string line;
    std::size_t from = 0;
    while (true) {
      const std::size_t lf = art_.find('\n', from);
      decodeInto(art_.substr(from, lf == std::string_view::npos ? lf : lf - from), line);
      call(static_cast<const std::u32string&>(line));
      if (lf == std::string_view::npos) {
        return;
      }
      from = lf + 1;
    }
  }

  // `call` with the length in code points of every line, in order, without decoding them.
  template <typename Each>
  void eachLength(Each&& call) const {
    std::size_t from = 0;
    while (true) {
      const std::size_t lf = art_.find('\n', from);
      call(lengthOf(art_.substr(from, lf == std::string_view::npos ? lf : lf - from)));
      if (lf == std::string_view::npos) {
        return;
      }
      from = lf + 1;
    }
  }

  // The art's size in bytes once every line shorter than `width` is padded with spaces to it:
  // what an output text of the padded lines reserves.
  std::size_t paddedBytes(std::size_t width) const;

  // As `each`, from the last line to the first.
  template <typename Each>
  void eachFromLast(Each&& call) const {
    std::u32string line;
    std::size_t end = art_.size();
    while (true) {
      const std::size_t lf = end == 0 ? std::string_view::npos : art_.rfind('\n', end - 1);
      const std::size_t from = lf == std::string_view::npos ? 0 : lf + 1;
      decodeInto(art_.substr(from, end - from), line);
      call(static_cast<const std::u32string&>(line));
      if (lf == std::string_view::npos) {
        return;
      }
      end = lf;
    }
  }

 private:
  static void decodeInto(std::string_view bytes, std::u32string& line);
  static std::size_t lengthOf(std::string_view bytes);

  std::string_view art_;
};

// Appends `line` encoded as UTF-8 (plain ASCII copied as it is).
void appendLine(std::string& out, std::u32string_view line);

}  // namespace quillon
