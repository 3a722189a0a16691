#pragma once
// The coroutine library under its standard names. The web build's C++ library (LLVM 14's libc++)
// still keeps it in <experimental/coroutine>, under std::experimental; the compiler accepts it
// there once the names are also reachable from std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
