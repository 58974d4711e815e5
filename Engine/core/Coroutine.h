#pragma once
// C++20 coroutine support. The browser build's standard library (Emscripten 3.1.6, libc++ 14)
// still ships it under std::experimental; the names used here are brought into std there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
