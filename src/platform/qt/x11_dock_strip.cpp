// Window properties of the X11 window-manager conventions (EWMH), set through Qt's X11 interface.
#include "platform/qt/x11_dock_strip.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* X11Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

bool IsX11Display() { return X11Connection() != nullptr; }

bool MarkAsX11Dock(QWindow* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window) return false;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t dock = Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                      32, 1, &dock);
  xcb_flush(connection);
  return true;
}

bool ReserveX11TopStrip(QWindow* window, const QRect& strip) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window) return false;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // Struts count from the edge of the whole X screen (the root window), which starts at 0, 0.
  const uint32_t top = strip.isEmpty() ? 0 : static_cast<uint32_t>(strip.y() + strip.height());
  const uint32_t startX = strip.isEmpty() ? 0 : static_cast<uint32_t>(strip.x());
  const uint32_t endX = strip.isEmpty() ? 0 : static_cast<uint32_t>(strip.x() + strip.width() - 1);
  // left, right, top, bottom, then the start and end of each edge's span.
  const std::array<uint32_t, 12> partial{0, 0, top, 0, 0, 0, 0, 0, startX, endX, 0, 0};
  const std::array<uint32_t, 4> full{0, 0, top, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_STRUT_PARTIAL"),
                      XCB_ATOM_CARDINAL, 32, partial.size(), partial.data());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                      full.size(), full.data());
  xcb_flush(connection);
  return true;
}
