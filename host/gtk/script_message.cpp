/*
 * Turns the script value a page posts into a Message: a text alone, or an array of a text and
 * Base64 bytes. Each part is checked for type and length before it is copied out of the script
 * engine, and the bytes are then decoded within their own copy. A part that fails a check ends the
 * reading with an Error, while the holders drop their references on each way out.
 */
#include "host/gtk/script_message.h"

#include <cstring>
#include <memory>
#include <utility>

#include "host/base64.h"

namespace quillon::host::bridge {
namespace {

// Holds a reference to a script value (or, unowned, borrows one) until it goes.
class HeldValue {
 public:
  explicit HeldValue(JSCValue* value = nullptr, bool owned = true) : value_(value), owned_(owned) {}
  HeldValue(HeldValue&& other) noexcept
      : value_(std::exchange(other.value_, nullptr)), owned_(other.owned_) {}
  HeldValue& operator=(HeldValue&& other) noexcept {
    // Without this check a self-assignment would release the value and keep null.
    if (this != &other) {
      release();
      value_ = std::exchange(other.value_, nullptr);
      owned_ = other.owned_;
    }
    return *this;
  }
  HeldValue(const HeldValue&) = delete;
  HeldValue& operator=(const HeldValue&) = delete;
  ~HeldValue() { release(); }
  JSCValue* get() const { return value_; }
  explicit operator bool() const { return value_ != nullptr; }

 private:
  void release() {
    if (value_ && owned_) {
      g_object_unref(value_);
    }
    value_ = nullptr;
  }
  JSCValue* value_;
  bool owned_;
};

// The length of a JavaScript text, asked of the script engine so that an over-long one is
// refused before it is copied out.
double textLength(JSCValue* text) {
  JSCContext* context = jsc_value_get_context(text);
  JSCValue* measure = jsc_context_evaluate(context, "(function (s) { return s.length; })", -1);
  JSCValue* length = jsc_value_function_call(measure, JSC_TYPE_VALUE, text, G_TYPE_NONE);
  // JavaScript counts UTF-16 units, so a character outside the basic plane counts as 2.
  double units = jsc_value_to_double(length);
  g_object_unref(length);
  g_object_unref(measure);
  return units;
}

// A script text copied out, refused before copying when it is longer than `limit`.
Result<std::shared_ptr<char>> copyText(JSCValue* text, std::size_t limit) {
  if (textLength(text) > static_cast<double>(limit)) {
    return Error{std::string(kTooLargeText)};
  }
  return std::shared_ptr<char>(jsc_value_to_string(text), g_free);
}

}  // namespace

Result<Message> readMessage(JSCValue* message) {
  // The message stays the caller's, so it is borrowed and not unreferenced here.
  HeldValue text(message, false);
  HeldValue bytes;
  if (jsc_value_is_array(message)) {
    HeldValue count(jsc_value_object_get_property(message, "length"));
    if (jsc_value_to_int32(count.get()) != 2) {
      return Error{"malformed request: not a text, nor a text and its bytes"};
    }
    // Replaces the borrowed array with its first element, which comes with a reference of its own
    // to drop.
    text = HeldValue(jsc_value_object_get_property_at_index(message, 0));
    bytes = HeldValue(jsc_value_object_get_property_at_index(message, 1));
    if (!jsc_value_is_string(bytes.get())) {
      return Error{"malformed request: the bytes must be Base64 text"};
    }
  }
  if (!jsc_value_is_string(text.get())) {
    return Error{"malformed request: not a text"};
  }
  Result<std::shared_ptr<char>> copied = copyText(text.get(), kMaxMessageBytes);
  if (!copied) {
    return copied.error();
  }
  Message read{copied->get(), std::nullopt};
  if (bytes) {
    Result<std::shared_ptr<char>> encoded = copyText(bytes.get(), kMaxBase64Chars);
    if (!encoded) {
      return encoded.error();
    }
    char* data = encoded->get();
    // Decoding fits in place because 4 characters give at most 3 bytes: "QUJD" becomes "ABC".
    std::optional<std::size_t> size = decodeBase64InPlace(data, std::strlen(data));
    if (!size) {
      return Error{"malformed request: the bytes are not Base64"};
    }
    // The view points into the copied buffer, so the body takes the buffer's ownership along;
    // moving the shared pointer leaves the bytes where they are.
    read.body = ByteBody{std::string_view(data, *size), std::move(*encoded)};
  }
  return read;
}

}  // namespace quillon::host::bridge
