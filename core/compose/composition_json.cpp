#include "core/compose/composition_json.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/utf8.h"
#include "core/compose/composition_fields.h"
#include "core/generate/border_styles.h"
#include "core/generate/frames.h"

namespace quillon::compose {

namespace {

// Keeps the fields in file order, so the first fault reported is the first one in the file.
using Json = nlohmann::ordered_json;

std::string located(int line, std::string_view path, std::string_view problem) {
  std::string message = "line " + std::to_string(line) + ": ";
  if (!path.empty()) {
    message.append(path).append(": ");
  }
  return message.append(problem);
}

// A character iterator that counts how far the parser has read, so that its events can be placed
// on a line: the JSON library reports positions only with its syntax errors.
class CountingIterator {
 public:
  // The names the standard library's iterator traits look for.
  using iterator_category = std::forward_iterator_tag;  // NOLINT(readability-identifier-naming)
  using value_type = char;                              // NOLINT(readability-identifier-naming)
  using difference_type = std::ptrdiff_t;               // NOLINT(readability-identifier-naming)
  using pointer = const char*;                          // NOLINT(readability-identifier-naming)
  using reference = const char&;                        // NOLINT(readability-identifier-naming)

  CountingIterator() = default;
  CountingIterator(const char* at, std::size_t* consumed) : at_(at), consumed_(consumed) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    ++*consumed_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  std::size_t* consumed_ = nullptr;
};

// Deeper values than a segment's fields are never named: whatever holds them is already wrong.
constexpr std::size_t DeepestNamedLevel = 3;

// Walks the text once to learn the line of every field (the line of its key, or of the value for
// list entries) and to find syntax errors and fields given twice, which the document would hide.
class FieldLines : public nlohmann::json_sax<Json> {
 public:
  explicit FieldLines(std::string_view text) : text_(text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        lineBreaks_.push_back(i);
      }
    }
  }

  // Parses the text; the error names the line and, where it can, the field.
  std::optional<Error> scan() {
    CountingIterator first(text_.data(), &consumed_);
    CountingIterator last(text_.data() + text_.size(), &consumed_);
    if (Json::sax_parse(first, last, this)) {
      return std::nullopt;
    }
    return error_;
  }

  int lineOf(const std::string& path) const {
    auto found = lines_.find(path);
    return found == lines_.end() ? 1 : found->second;
  }

  bool null() override { return primitive(); }
  bool boolean(bool) override { return primitive(); }
  bool number_integer(number_integer_t) override { return primitive(); }
  bool number_unsigned(number_unsigned_t) override { return primitive(); }
  bool number_float(number_float_t, const string_t&) override { return primitive(); }
  bool string(string_t&) override { return primitive(); }
  bool binary(binary_t&) override { return primitive(); }

  bool start_object(std::size_t) override {
    beginValue();
    frames_.push_back({});
    return true;
  }
  bool key(string_t& name) override {
    frames_.back().key = name;
    if (named()) {
      std::string path = currentPath();
      if (!lines_.emplace(path, line()).second) {
        error_ = Error{located(line(), path, "field given twice")};
        return false;
      }
    }
    return true;
  }
  bool end_object() override { return endContainer(); }

  bool start_array(std::size_t) override {
    beginValue();
    Frame list;
    list.list = true;
    frames_.push_back(std::move(list));
    return true;
  }
  bool end_array() override { return endContainer(); }

  bool parse_error(std::size_t,
                   const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // The library's text opens with its own position ("... at line 2, column 7: "); the line is
    // given in our own form instead.
    std::string_view what = ex.what();
    std::size_t detail = what.find("syntax error");
    // In a list the error lies in the entry after the last one begun.
    if (!frames_.empty() && frames_.back().list) {
      ++frames_.back().index;
    }
    std::string path = named() ? currentPath() : "";
    error_ =
        Error{located(line(), path, detail == std::string_view::npos ? what : what.substr(detail))};
    return false;
  }

 private:
  struct Frame {
    bool list = false;
    long long index = -1;
    std::string key;  // empty between the fields of an object
  };

  // The line of the last character read, leaving out the white space a number's end is found by.
  int line() const {
    std::size_t end = std::min(consumed_, text_.size());
    while (end > 0 && (text_[end - 1] == ' ' || text_[end - 1] == '\t' || text_[end - 1] == '\n' ||
                       text_[end - 1] == '\r')) {
      --end;
    }
    auto before = std::lower_bound(lineBreaks_.begin(), lineBreaks_.end(), end);
    return static_cast<int>(before - lineBreaks_.begin()) + 1;
  }

  bool named() const { return frames_.size() <= DeepestNamedLevel; }

  std::string currentPath() const {
    std::string path;
    for (const Frame& frame : frames_) {
      if (frame.list) {
        path.append("[").append(std::to_string(frame.index)).append("]");
      } else if (!frame.key.empty()) {
        if (!path.empty()) {
          path.append(".");
        }
        path.append(frame.key);
      } else {
        break;
      }
    }
    return path;
  }

  // Object fields are placed by their keys; list entries and the document itself when they begin.
  void beginValue() {
    if (frames_.empty()) {
      lines_.emplace("", line());
    } else if (frames_.back().list) {
      ++frames_.back().index;
      if (named()) {
        lines_.emplace(currentPath(), line());
      }
    }
  }
  void endValue() {
    if (!frames_.empty() && !frames_.back().list) {
      frames_.back().key.clear();
    }
  }
  bool primitive() {
    beginValue();
    endValue();
    return true;
  }
  bool endContainer() {
    frames_.pop_back();
    endValue();
    return true;
  }

  std::string_view text_;
  std::vector<std::size_t> lineBreaks_;
  std::size_t consumed_ = 0;
  std::vector<Frame> frames_;
  std::map<std::string, int> lines_;
  Error error_{"the composition could not be read"};
};

// Reads the fields of the document into the records, stopping at the first fault.
class Reader {
 public:
  explicit Reader(const FieldLines& lines) : lines_(lines) {}

  std::optional<Error> fault() const { return fault_; }

  bool fail(const std::string& path, std::string_view problem) {
    fault_ = Error{located(lines_.lineOf(path), path, problem)};
    return false;
  }

  bool readString(const Json& value, const std::string& path, std::string& out) {
    if (!value.is_string()) {
      return fail(path, "expected a string");
    }
    out = value.get<std::string>();
    return true;
  }

  bool readName(const Json& value, const std::string& path, std::string& out) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      return fail(path, "expected a non-empty string");
    }
    out = value.get<std::string>();
    return true;
  }

  bool readOptionalString(const Json& value,
                          const std::string& path,
                          std::optional<std::string>& out) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    if (!value.is_string()) {
      return fail(path, "expected a string or null");
    }
    out = value.get<std::string>();
    return true;
  }

  bool readBool(const Json& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) {
      return fail(path, "expected true or false");
    }
    out = value.get<bool>();
    return true;
  }

  bool readWhole(const Json& value,
                 const std::string& path,
                 const CompositionField& field,
                 int& out) {
    // The rows' ranges start at 0 or more (composition_fields.h checks), so a sign never fits.
    const bool fits = value.is_number_unsigned() &&
                      value.get<std::uint64_t>() >= static_cast<std::uint64_t>(field.least) &&
                      value.get<std::uint64_t>() <= static_cast<std::uint64_t>(field.most);
    if (!fits) {
      return fail(path, "expected a whole number from " + std::to_string(field.least) + " to " +
                            std::to_string(field.most));
    }
    out = static_cast<int>(value.get<std::uint64_t>());
    return true;
  }

  // One field's value into its member, by the row's kind.
  bool readValue(const Json& value,
                 const std::string& path,
                 const CompositionField& field,
                 std::string& out) {
    return field.kind == CompositionFieldKind::Text ? readString(value, path, out)
                                                    : readName(value, path, out);
  }
  bool readValue(const Json& value, const std::string& path, const CompositionField&, bool& out) {
    return readBool(value, path, out);
  }
  bool readValue(const Json& value,
                 const std::string& path,
                 const CompositionField& field,
                 int& out) {
    return readWhole(value, path, field, out);
  }
  bool readValue(const Json& value,
                 const std::string& path,
                 const CompositionField&,
                 std::optional<std::string>& out) {
    return readOptionalString(value, path, out);
  }
  bool readValue(const Json& value,
                 const std::string&,
                 const CompositionField&,
                 std::vector<Segment>& out) {
    return readSegments(value, out);
  }

  // The fields of one object of the file into `record`, in file order. Paths begin with
  // `prefix` ("segments[2]." or nothing).
  template <typename Record>
  bool readFields(const Json& object, const std::string& prefix, Record& record) {
    for (const auto& item : object.items()) {
      // Named, not bound: a structured binding cannot be captured by the visitor here.
      const std::string& name = item.key();
      const Json& value = item.value();
      const std::string at = prefix + name;
      bool known = false;
      bool read = true;
      forEachField(record, [&](const CompositionField& field, auto& member) {
        if (field.name == name) {
          known = true;
          read = readValue(value, at, field, member);
        }
      });
      if (!known) {
        return fail(at, "unknown field");
      }
      if (!read) {
        return false;
      }
    }
    return true;
  }

  bool readSegment(const Json& value, const std::string& path, Segment& segment) {
    if (!value.is_object()) {
      return fail(path, "expected a segment (an object)");
    }
    return readFields(value, path + ".", segment);
  }

  bool readSegments(const Json& value, std::vector<Segment>& segments) {
    if (!value.is_array()) {
      return fail("segments", "expected a list of segments");
    }
    // Each segment may be a large art of its own (a long text at the widest padding), and all
    // of them are held at once while they are stacked.
    if (value.size() > MaxJsonSegments) {
      return fail("segments[" + std::to_string(MaxJsonSegments) + "]",
                  "a composition holds at most " + std::to_string(MaxJsonSegments) +
                      " segments, and this one has " + std::to_string(value.size()));
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
      Segment segment;
      if (!readSegment(value[i], "segments[" + std::to_string(i) + "]", segment)) {
        return false;
      }
      segments.push_back(std::move(segment));
    }
    return true;
  }

  bool readComposition(const Json& root, Composition& composition) {
    if (!root.is_object()) {
      return fail("", "expected an object holding the composition");
    }
    return readFields(root, "", composition);
  }

  // Values outside the lists would be drawn as something else (an unknown frame as "ascii") or
  // not at all (an unknown separator), so they are refused as the command line's flags are. The
  // frames are checked first, the segments' before the composition's, then the other lists.
  bool checkChoices(const Composition& composition) {
    for (std::size_t i = 0; i < composition.segments.size(); ++i) {
      if (!checkFrames(composition.segments[i], "segments[" + std::to_string(i) + "].")) {
        return false;
      }
    }
    if (!checkFrames(composition, "")) {
      return false;
    }
    bool ok = true;
    forEachField(composition, [&](const CompositionField& field, const auto& member) {
      if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::string>) {
        if (ok && field.kind == CompositionFieldKind::Choice) {
          std::vector<std::string_view> ids;
          for (const FieldChoice& choice : field.choices) {
            ids.push_back(choice.id);
          }
          ok = checkOneOf(std::string(field.name), member, ids);
        }
      }
    });
    return ok;
  }

  // Ids given in the file must differ; missing ones are drawn from the counter, skipping any the
  // file already uses.
  bool settleIds(std::vector<Segment>& segments, SegmentIdCounter& ids) {
    std::set<std::string> used;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (!segments[i].id.empty() && !used.insert(segments[i].id).second) {
        return fail("segments[" + std::to_string(i) + "].id", "id used by an earlier segment");
      }
    }
    for (Segment& segment : segments) {
      while (segment.id.empty()) {
        std::string fresh = nextSegmentId(ids);
        if (used.insert(fresh).second) {
          segment.id = std::move(fresh);
        }
      }
    }
    return true;
  }

 private:
  static std::string quotedList(std::span<const std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
      out += (i ? ", \"" : "\"") + std::string(values[i]) + "\"";
    }
    return out;
  }

  bool checkOneOf(const std::string& path,
                  const std::string& value,
                  std::span<const std::string_view> valid) {
    if (std::find(valid.begin(), valid.end(), value) != valid.end()) {
      return true;
    }
    return fail(path, "invalid value '" + value + "'. Use one of " + quotedList(valid) + ".");
  }

  // Every frame field of `record` names a frame of the table, with its custom characters when
  // it is "custom".
  template <typename Record>
  bool checkFrames(const Record& record, const std::string& prefix) {
    bool ok = true;
    forEachField(record, [&](const CompositionField& field, const auto& member) {
      if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::string>) {
        if (ok && field.kind == CompositionFieldKind::Frame) {
          ok = checkFrame(prefix + std::string(field.name), member,
                          prefix + std::string(field.frameCharacters),
                          frameCharactersOf(record, field));
        }
      }
    });
    return ok;
  }

  bool checkFrame(const std::string& path,
                  const std::string& border,
                  const std::string& charsPath,
                  const std::optional<std::string>& chars) {
    std::vector<std::string_view> ids;
    for (const auto& group : generate::BorderGroups) {
      for (const auto& style : group.styles) {
        ids.push_back(style.id);
      }
    }
    if (!checkOneOf(path, border, ids)) {
      return false;
    }
    if (chars &&
        decodeUtf8(*chars).size() != static_cast<std::size_t>(generate::CustomFrameCharacters)) {
      return fail(charsPath,
                  "invalid value '" + *chars +
                      "'. Give exactly six characters: top left, top right, bottom left, "
                      "bottom right, horizontal, vertical.");
    }
    if (border == "custom" && !chars) {
      return fail(path, "the custom frame needs its characters: add " +
                            charsPath.substr(charsPath.rfind('.') + 1) + " with six characters.");
    }
    return true;
  }

  const FieldLines& lines_;
  std::optional<Error> fault_;
};

}  // namespace

Result<Composition> compositionFromJson(std::string_view json, SegmentIdCounter& ids) {
  FieldLines lines(json);
  if (std::optional<Error> error = lines.scan()) {
    return *error;
  }
  // The scan has accepted the text, so this parse cannot fail.
  Json root = Json::parse(json, nullptr, false);

  Reader reader(lines);
  Composition composition;
  if (!reader.readComposition(root, composition) || !reader.checkChoices(composition) ||
      !reader.settleIds(composition.segments, ids)) {
    return *reader.fault();
  }
  return composition;
}

namespace {

// Every field of `record` under its row's name, in the table's order; an absent optional text is
// left out.
template <typename Record>
Json toJson(const Record& record) {
  Json out = Json::object();
  forEachField(record, [&out](const CompositionField& field, const auto& member) {
    using Member = std::decay_t<decltype(member)>;
    const std::string key(field.name);
    if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
      if (member) {
        out[key] = *member;
      }
    } else if constexpr (std::is_same_v<Member, std::vector<Segment>>) {
      Json segments = Json::array();
      for (const Segment& segment : member) {
        segments.push_back(toJson(segment));
      }
      out[key] = std::move(segments);
    } else {
      out[key] = member;
    }
  });
  return out;
}

}  // namespace

std::string compositionToJson(const Composition& composition) {
  // Records built in code may hold invalid UTF-8; it is written as U+FFFD rather than refused.
  return toJson(composition).dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillon::compose
