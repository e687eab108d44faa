#pragma once

// g++ has the standard coroutine header; the web build's libc++ still keeps it under experimental.
#if defined(__clang__) && !__has_include(<coroutine>)
#include <experimental/coroutine>
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace sb::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sb::co
#else
#include <coroutine>
namespace sb::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace sb::co
#endif
