#pragma once
// The one place that includes the coroutine header, so libc++ 13 (web build) and libstdc++ 12 both work.
#if __has_include(<coroutine>)
#include <coroutine>
namespace lumo::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace lumo::co
#else
#include <experimental/coroutine>
namespace lumo::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace lumo::co
#endif
