// The request a page posts to the bridge, read out of the script engine's value: a text
// alone, or a text and the Base64 text of its bytes, each refused before it is copied when
// it is longer than the bridge takes.
#pragma once

#include <jsc/jsc.h>

#include <optional>
#include <string>

#include "core/common/result.h"
#include "host/bridge_request.h"

namespace quillon::host::bridge {

// The request's text and, for a byte body, its bytes: a text alone, or [text, Base64 text]
// whose bytes are decoded over the copy of the Base64 text, with no further whole copy.
struct Message {
  std::string text;
  std::optional<ByteBody> body;
};

Result<Message> readMessage(JSCValue* message);

}  // namespace quillon::host::bridge
