// The current drawing context of the thread that draws.
#include "ui/draw_context.h"

namespace {
thread_local cairo_t* g_currentContext = nullptr;
}  // namespace

cairo_t* CurrentDrawContext() { return g_currentContext; }

ScopedDrawContext::ScopedDrawContext(cairo_t* cr) : m_previous(g_currentContext) { g_currentContext = cr; }

ScopedDrawContext::~ScopedDrawContext() { g_currentContext = m_previous; }
