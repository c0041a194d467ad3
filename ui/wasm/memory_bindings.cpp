// What the module holds, for the tests that call every binding with hostile values: whatever a
// call leaves behind shows as heap bytes or JavaScript handles that stay in use.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <malloc.h>

#include "ui/wasm/checked_binding.h"
#include "ui/wasm/js_values.h"

// The handles embind keeps for values the module holds.
EM_JS(int, handlesInUse, (), { return count_emval_handles(); });

namespace quillon::wasm {
namespace {

val memoryCountsJs() {
  const int handles = handlesInUse();
  val out = val::object();
  out.set("heapBytes", static_cast<double>(mallinfo().uordblks));
  out.set("handles", handles);
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_memory) {
  checkedFunction("memoryCounts", &memoryCountsJs);
}

}  // namespace quillon::wasm
