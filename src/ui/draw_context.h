// The current drawing context: the Cairo context that the view being drawn has made current. CDC
// and the free drawing functions draw on it; without one they draw nothing.
#pragma once

#include <cairo.h>

// The innermost context made current on this thread, or null.
cairo_t* CurrentDrawContext();

// Makes a context current for its lifetime; the one current before comes back when it ends.
class ScopedDrawContext {
 public:
  explicit ScopedDrawContext(cairo_t* cr);
  ~ScopedDrawContext();
  ScopedDrawContext(const ScopedDrawContext&) = delete;
  ScopedDrawContext& operator=(const ScopedDrawContext&) = delete;

 private:
  cairo_t* m_previous;
};
