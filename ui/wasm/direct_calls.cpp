// The two calls the interface makes most often (a render as one types, and a generation per tile
// of the font wall) made without embind's call wrapper: that wrapper, the handles of its
// arguments and of the answer object cost about as much as drawing a short word. direct_calls.js
// writes a call's text and plain options into `room`, calls one of the functions below through
// the module's exports and reads the answer they leave in the module's memory.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fonts/font_cache.h"
#include "core/fonts/font_loader.h"
#include "core/fonts/layout.h"
#include "core/generate/pipeline.h"
#include "ui/wasm/font_source.h"
#include "ui/wasm/generation_values.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

// What a direct call leaves for direct_calls.js, read there at fixed offsets: the answer's UTF-8,
// whether it is the value (1) or the error (0), and the handle of the ids of the fonts the call
// missed (0 when it missed none).
struct Answer {
  const char* text = nullptr;
  std::uint32_t bytes = 0;
  std::int32_t ok = 0;
  emscripten::EM_VAL wanted = nullptr;
};
static_assert(sizeof(Answer) == 16, "direct_calls.js reads the answer as four 32-bit words");

struct DirectCalls {
  std::vector<char> room;
  // Held until the next call, so that the answer's text and list stay readable.
  std::string text;
  val wanted = val::undefined();
  Answer answer;
};

DirectCalls& calls() {
  static DirectCalls state;
  return state;
}

const Answer* answerWith(Result<std::string>&& result, const std::vector<std::string>& wanted) {
  DirectCalls& state = calls();
  // Moved, not copied: the art's buffer becomes the held text. (A conditional expression with
  // the error's message as its other branch would make a copy of the art.)
  if (result.ok()) {
    state.text = std::move(result).value();
  } else {
    state.text = result.error().message;
  }
  state.wanted = wanted.empty() ? val::undefined() : stringArray(wanted);
  state.answer = {state.text.data(), static_cast<std::uint32_t>(state.text.size()),
                  result.ok() ? 1 : 0, wanted.empty() ? nullptr : state.wanted.as_handle()};
  return &state.answer;
}

std::string_view roomText(std::size_t at, std::size_t bytes) {
  return {calls().room.data() + at, bytes};
}

// A width as the object readers take a number: a number outside int's range counts as absent.
std::optional<int> widthFrom(double width) {
  if (!(width >= -2147483648.0 && width <= 2147483647.0)) {
    return std::nullopt;
  }
  return static_cast<int>(width);
}

}  // namespace
}  // namespace quillon::wasm

using quillon::wasm::Answer;

extern "C" {

// Room for at least `bytes` of a call's strings; its address holds until a larger room is asked.
EMSCRIPTEN_KEEPALIVE char* quillonCallRoom(std::uint32_t bytes) {
  std::vector<char>& room = quillon::wasm::calls().room;
  if (room.size() < bytes) {
    room.resize(bytes);
  }
  return room.data();
}

// `renderText`: the room holds the text, then the font, horizontal and vertical layout names
// (empty when the options lack them), one after the other; `width` is NaN when absent.
EMSCRIPTEN_KEEPALIVE const Answer* quillonRenderText(std::uint32_t textBytes,
                                                     std::uint32_t fontBytes,
                                                     std::uint32_t horizontalBytes,
                                                     std::uint32_t verticalBytes,
                                                     double width) {
  using namespace quillon;
  using wasm::roomText;
  const std::string_view font = roomText(textBytes, fontBytes);
  std::size_t at = textBytes + fontBytes;
  fonts::RenderOptions render;
  render.horizontalLayout = roomText(at, horizontalBytes);
  at += horizontalBytes;
  render.verticalLayout = roomText(at, verticalBytes);
  render.width = wasm::widthFrom(width);
  Result<const fonts::FontRecord*> record =
      wasm::figFonts().resolve(font.empty() ? fonts::FallbackFontId : font);
  if (!record) {
    return wasm::answerWith(Result<std::string>(record.error()), {});
  }
  return wasm::answerWith(fonts::renderText(**record, roomText(0, textBytes), render), {});
}

// `generateArt`: the room holds the text; the options and the font texts come as handles, whose
// ownership passes here.
EMSCRIPTEN_KEEPALIVE const Answer* quillonGenerateArt(std::uint32_t textBytes,
                                                      emscripten::EM_VAL options,
                                                      emscripten::EM_VAL texts) {
  using namespace quillon;
  const wasm::val optionsValue = wasm::val::take_ownership(options);
  const wasm::val textsValue = wasm::val::take_ownership(texts);
  std::vector<std::string> wanted;
  Result<std::string> art =
      generate::generateArt(wasm::roomText(0, textBytes), wasm::partialOptionsFromJs(optionsValue),
                            wasm::figFonts(), wasm::sourceFrom(textsValue, wanted));
  return wasm::answerWith(std::move(art), wanted);
}

}  // extern "C"
