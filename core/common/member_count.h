// How many members an aggregate has, for the tables that describe a record's fields and must
// describe every one of them.
#pragma once

#include <cstddef>

namespace quillon::detail {

struct AnyValue {
  template <typename T>
  operator T() const;  // NOLINT: converts to every member's type, never defined
};

// The most initialisers `T` takes.
template <typename T, typename... Args>
consteval std::size_t memberCount() {
  if constexpr (requires { T{Args{}..., AnyValue{}}; }) {
    return memberCount<T, Args..., AnyValue>();
  } else {
    return sizeof...(Args);
  }
}

}  // namespace quillon::detail
