// GTK layer: nothing may cross into GTK, GLib or WebKit from a callback. An exception
// that reaches one of the layer's callbacks is caught there and written to standard
// error as one line, naming the callback.
#pragma once

#include <cstdio>
#include <exception>
#include <utility>

namespace os::gtk {

inline void ReportException(const char* where) {
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "uncaught exception in %s: %s\n", where, e.what());
  } catch (...) {
    std::fprintf(stderr, "uncaught exception in %s\n", where);
  }
}

// f's result, or `fallback` when f throws (reported).
template <typename F, typename R>
R CallReportingExceptions(const char* where, F&& f, R fallback) {
  try {
    return std::forward<F>(f)();
  } catch (...) {
    ReportException(where);
    return fallback;
  }
}

template <typename F>
void CallReportingExceptions(const char* where, F&& f) {
  try {
    std::forward<F>(f)();
  } catch (...) {
    ReportException(where);
  }
}

}  // namespace os::gtk
