// Text kept as runs of equal pieces: a long run of blank lines, or of the blank rows they draw,
// costs one piece and a count however long it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon::cli {

class PieceRuns {
 public:
  // Appends `piece` as one unit, counted with the last one when they are equal.
  void add(std::string_view piece);
  // Appends each LF-ended row of `rows` (and a last row without an LF) as a unit.
  void addRows(std::string_view rows);

  bool empty() const { return runs_.empty(); }
  // The total length in bytes of the text the runs stand for.
  std::size_t size() const { return size_; }

  // Calls `each` with every piece in order, once per repetition.
  template <typename Each>
  void replay(Each&& each) const {
    for (const auto& [piece, count] : runs_) {
      for (std::size_t i = 0; i < count; ++i) {
        each(std::string_view(piece));
      }
    }
  }

  std::string joined() const;

 private:
  std::vector<std::pair<std::string, std::size_t>> runs_;
  std::size_t size_ = 0;
};

}  // namespace quillon::cli
