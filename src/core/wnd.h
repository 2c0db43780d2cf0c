// CWnd, the base of every window logic class: enrolment in the list of live windows for the
// object's whole life and the numbered messages that reach it on the main thread.
#pragma once

#include <cstdint>

#include "core/message_dispatch.h"
#include "core/message_payload.h"

class WindowControllerLink;

class CWnd {
 public:
  // Enrols the object in LiveWindows(). Logic objects are created and destroyed on the main thread.
  CWnd();
  // Removes the object from LiveWindows(): messages still queued for it are dropped.
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Receives a message; always runs on the main thread. A text or record passed by address in a
  // parameter belongs to the handler, which frees it (TakeMessageText, TakeMessageObject).
  virtual void HandleMessage(int code, int64_t wParam, int64_t lParam) = 0;

  // On the main thread HandleMessage runs at once, before the call returns; from any other thread
  // the message is queued for the main thread and the call returns. A message whose receiver has
  // been destroyed by the time of delivery is dropped and its payload freed.
  void PostMessage(int code, int64_t wParam, int64_t lParam);
  void PostMessage(int code, MessagePayload wParam, int64_t lParam);
  void PostMessage(int code, int64_t wParam, MessagePayload lParam);
  // As PostMessage, but a caller off the main thread waits until the message was handled or
  // dropped. A worker that the main thread waits for must post instead.
  void SendMessage(int code, int64_t wParam, int64_t lParam);
  void SendMessage(int code, MessagePayload wParam, int64_t lParam);
  void SendMessage(int code, int64_t wParam, MessagePayload lParam);

  // Shows (to the front) or hides the window; nothing before the controller handed itself over.
  void ShowWindow(bool show);
  // The controller hands itself over after creating this object; CloseWnd asks it to close.
  void SetWnd(WindowControllerLink* wnd) { m_pWnd = wnd; }
  void CloseWnd();
  WindowControllerLink* GetWnd() const { return m_pWnd; }

  // Delivers `message` to `receiver` (which may be null or already destroyed) on the main thread.
  static void Deliver(CWnd* receiver, MessageEnvelope message, MessageDelivery delivery);

 protected:
  WindowControllerLink* m_pWnd = nullptr;  // not owned: the controller owns this object
};

// A window logic object as a worker remembers it: its address and the serial number of its
// enrolment, taken while it was alive. Messages through the handle are dropped unless that same
// object is still alive at delivery, even when a later object has taken its address.
class WndHandle {
 public:
  WndHandle() = default;
  // Takes the serial number now; a null or destroyed object gives a handle that drops everything.
  explicit WndHandle(CWnd* wnd);
  CWnd* Get() const { return wnd_; }
  // Whether that same object is still alive (any thread; it may be gone a moment later unless the
  // caller is on the main thread, where window logic is destroyed).
  bool IsAlive() const;
  void Deliver(MessageEnvelope message, MessageDelivery delivery) const;

 private:
  CWnd* wnd_ = nullptr;
  uint64_t serial_ = 0;
};

// Free forms: the receiver may be null, in which case the message is dropped.
void PostMessage(CWnd* receiver, int code, int64_t wParam, int64_t lParam);
void SendMessage(CWnd* receiver, int code, int64_t wParam, int64_t lParam);
