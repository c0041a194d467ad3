// Every function and method the module offers is registered through `checkedFunction` or
// `checkedMethod`, which register it with embind and have its arguments checked in JavaScript
// before the call enters the module (direct_calls.js, `quillonCheckArguments`):
//   - a text must be a string; unpaired surrogates in it become U+FFFD, which this Emscripten's
//     encoder would otherwise join with the next character;
//   - an int must be a number (or a boolean, as embind takes it) within the int range or the
//     limit the registration states (`Limit`), so that nothing wraps;
//   - a double must be a number or a boolean;
//   - a value (val) is left as it is, except that a stated limit bounds an object's `length` and
//     `textArgument` asks for a string.
// A wrong argument throws a TypeError or RangeError naming the call and the argument. The check
// comes before embind's own conversion on purpose: an error thrown once the call has entered the
// module leaves its arguments and anything allocated after them behind for good (exception
// catching is off), and an out-of-range number would otherwise wrap. The argument kinds come from
// the C++ signature, so a binding of a type the check does not know (std::string_view, which
// embind cannot pass) does not compile. ui/scripts/check-bindings.mjs refuses a registration that
// goes around these helpers.
#pragma once

#include <emscripten/bind.h>

#include <array>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace quillon::wasm {

// The range of one int argument, or of a value argument's length (0 is the first argument).
struct Limit {
  int argument;
  double least;
  double most;
  bool text = false;
};

// A value argument that must be a string, read by textFromJs (whose reader refuses anything
// else from inside the call, too late to free the arguments before it).
constexpr Limit textArgument(int argument) {
  return {argument, 0, 0, true};
}

namespace detail {

template <typename T>
constexpr char argumentKind() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, std::string>) {
    return 's';
  } else if constexpr (std::is_same_v<U, bool>) {
    return 'b';
  } else if constexpr (std::is_same_v<U, int>) {
    return 'i';
  } else if constexpr (std::is_same_v<U, double>) {
    return 'd';
  } else if constexpr (std::is_same_v<U, emscripten::val>) {
    return 'v';
  } else {
    static_assert(std::is_same_v<U, std::string>,
                  "a binding's arguments are std::string, bool, int, double or val");
    return '?';
  }
}

template <typename... Args>
std::array<char, sizeof...(Args) + 1> argumentKinds() {
  return {argumentKind<Args>()..., '\0'};
}

// Records the check of `owner`'s (or the module's, for an empty owner) `name`; the checks are put
// in place once embind has made every binding (direct_calls.js).
void recordCheck(const char* owner,
                 const char* name,
                 const char* kinds,
                 std::initializer_list<Limit> limits);

}  // namespace detail

template <typename R, typename... Args>
void checkedFunction(const char* name, R (*fn)(Args...), std::initializer_list<Limit> limits = {}) {
  emscripten::function(name, fn);
  detail::recordCheck("", name, detail::argumentKinds<Args...>().data(), limits);
}

template <typename Class, typename R, typename... Args>
void checkedMethod(emscripten::class_<Class>& owner,
                   const char* className,
                   const char* name,
                   R (Class::*method)(Args...),
                   std::initializer_list<Limit> limits = {}) {
  owner.function(name, method);
  detail::recordCheck(className, name, detail::argumentKinds<Args...>().data(), limits);
}

template <typename Class, typename R, typename... Args>
void checkedMethod(emscripten::class_<Class>& owner,
                   const char* className,
                   const char* name,
                   R (Class::*method)(Args...) const,
                   std::initializer_list<Limit> limits = {}) {
  owner.function(name, method);
  detail::recordCheck(className, name, detail::argumentKinds<Args...>().data(), limits);
}

}  // namespace quillon::wasm
