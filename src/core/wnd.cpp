// Window logic base: live-window enrolment and message delivery.
#include "core/wnd.h"

#include <utility>

#include "core/live_window_list.h"
#include "core/window_controller_link.h"

// Keeps window logic objects enrolled while they live and carries numbered messages to them. The
// message functions pack their parameters into an envelope and pass it to Deliver, which notes the
// receiver's serial number in a WndHandle. That handle gives DispatchMessage two callables, one
// asking whether the receiver still lives and one calling its HandleMessage.
CWnd::CWnd() { LiveWindows().RegisterWnd(this); }

CWnd::~CWnd() { LiveWindows().UnregisterWnd(this); }

void CWnd::Deliver(CWnd* receiver, MessageEnvelope message, MessageDelivery delivery) {
  // The receiver is identified by its address and the serial number of its enrolment, taken now:
  // an object that takes the address of a destroyed receiver before delivery is not the receiver.
  WndHandle(receiver).Deliver(std::move(message), delivery);
}

// A serial of 0 stands for no enrolment. IsAlive and Deliver test it first, so such a handle never
// touches its pointer.
WndHandle::WndHandle(CWnd* wnd) : wnd_(wnd), serial_(LiveWindows().SerialOf(wnd)) {}

// Address and serial must both match: if serial 7 is gone and serial 9 now sits at the same
// address, a handle holding 7 reports false.
bool WndHandle::IsAlive() const { return serial_ != 0 && LiveWindows().IsWndAlive(wnd_, serial_); }

void WndHandle::Deliver(MessageEnvelope message, MessageDelivery delivery) const {
  if (serial_ == 0) return;  // dropped: the envelope frees its payload
  // Copied into locals for the lambdas to capture by value, since the handle may be a temporary,
  // as in CWnd::Deliver, and gone before a queued message runs.
  CWnd* receiver = wnd_;
  const uint64_t serial = serial_;
  DispatchMessage(
      std::move(message), delivery, [receiver, serial] { return LiveWindows().IsWndAlive(receiver, serial); },
      [receiver](int code, int64_t wParam, int64_t lParam) { receiver->HandleMessage(code, wParam, lParam); });
}

void CWnd::PostMessage(int code, int64_t wParam, int64_t lParam) {
  Deliver(this, MessageEnvelope::Plain(code, wParam, lParam), MessageDelivery::kPost);
}
void CWnd::PostMessage(int code, MessagePayload wParam, int64_t lParam) {
  Deliver(this, MessageEnvelope::WithWParam(code, std::move(wParam), lParam), MessageDelivery::kPost);
}
void CWnd::PostMessage(int code, int64_t wParam, MessagePayload lParam) {
  Deliver(this, MessageEnvelope::WithLParam(code, wParam, std::move(lParam)), MessageDelivery::kPost);
}
void CWnd::SendMessage(int code, int64_t wParam, int64_t lParam) {
  Deliver(this, MessageEnvelope::Plain(code, wParam, lParam), MessageDelivery::kSend);
}
void CWnd::SendMessage(int code, MessagePayload wParam, int64_t lParam) {
  Deliver(this, MessageEnvelope::WithWParam(code, std::move(wParam), lParam), MessageDelivery::kSend);
}
void CWnd::SendMessage(int code, int64_t wParam, MessagePayload lParam) {
  Deliver(this, MessageEnvelope::WithLParam(code, wParam, std::move(lParam)), MessageDelivery::kSend);
}

void CWnd::ShowWindow(bool show) {
  if (!m_pWnd) return;
  if (show) {
    m_pWnd->OrderFront();
  } else {
    m_pWnd->OrderOut();
  }
}

void CWnd::CloseWnd() {
  // The controller owns this object and destroys it on closing, so code after this call must not
  // count on the object still being there.
  if (m_pWnd) m_pWnd->RequestClose();
}

// Uses the static Deliver rather than a member call, so a null receiver is never dereferenced.
void PostMessage(CWnd* receiver, int code, int64_t wParam, int64_t lParam) {
  CWnd::Deliver(receiver, MessageEnvelope::Plain(code, wParam, lParam), MessageDelivery::kPost);
}
void SendMessage(CWnd* receiver, int code, int64_t wParam, int64_t lParam) {
  CWnd::Deliver(receiver, MessageEnvelope::Plain(code, wParam, lParam), MessageDelivery::kSend);
}
