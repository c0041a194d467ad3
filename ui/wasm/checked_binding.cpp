#include "ui/wasm/checked_binding.h"

#include <emscripten/emscripten.h>

#include <vector>

// clang-format off
// One check, kept until direct_calls.js puts the checks in place: [owner, name, kinds, limits]
// with limits as [argument, least, most, text, ...].
EM_JS(void, keepCheck, (const char* owner, const char* name, const char* kinds,
                        const double* limits, int limitCount), {
  var bounds = [];
  for (var i = 0; i < limitCount; i++) bounds.push(HEAPF64[(limits >> 3) + i]);
  (Module.quillonChecks = Module.quillonChecks || []).push(
      [UTF8ToString(owner), UTF8ToString(name), UTF8ToString(kinds), bounds]);
});
// clang-format on

namespace quillon::wasm::detail {

void recordCheck(const char* owner,
                 const char* name,
                 const char* kinds,
                 std::initializer_list<Limit> limits) {
  std::vector<double> bounds;
  for (const Limit& limit : limits) {
    bounds.insert(bounds.end(), {static_cast<double>(limit.argument), limit.least, limit.most,
                                 limit.text ? 1.0 : 0.0});
  }
  keepCheck(owner, name, kinds, bounds.data(), static_cast<int>(bounds.size()));
}

}  // namespace quillon::wasm::detail
