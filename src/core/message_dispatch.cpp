// Main-thread delivery of messages through the platform's main-thread hops.
#include "core/message_dispatch.h"

#include <memory>
#include <utility>

#include "platform/main_thread.h"

MessageEnvelope MessageEnvelope::Plain(int code, int64_t wParam, int64_t lParam) {
  MessageEnvelope m;
  m.code = code;
  m.wParam = wParam;
  m.lParam = lParam;
  return m;
}

MessageEnvelope MessageEnvelope::WithWParam(int code, MessagePayload wPayload, int64_t lParam) {
  MessageEnvelope m = Plain(code, wPayload.Param(), lParam);
  m.payload = std::move(wPayload);
  return m;
}

MessageEnvelope MessageEnvelope::WithLParam(int code, int64_t wParam, MessagePayload lPayload) {
  MessageEnvelope m = Plain(code, wParam, lPayload.Param());
  m.payload = std::move(lPayload);
  return m;
}

namespace {

struct PendingMessage {
  MessageEnvelope message;
  std::function<bool()> receiverAlive;
  MessageHandler handle;

  // Runs on the main thread, once.
  void Deliver() {
    if (receiverAlive && !receiverAlive()) {
      message.payload = MessagePayload();
      return;
    }
    message.payload.Release();
    handle(message.code, message.wParam, message.lParam);
  }
};

}  // namespace

void DispatchMessage(MessageEnvelope message, MessageDelivery delivery, std::function<bool()> receiverAlive,
                     MessageHandler handle) {
  auto pending = std::make_shared<PendingMessage>(
      PendingMessage{std::move(message), std::move(receiverAlive), std::move(handle)});
  if (platform::IsMainThread()) {
    pending->Deliver();
    return;
  }
  // The queued task shares the message, so a task that is never run still frees the payload.
  auto task = [pending] { pending->Deliver(); };
  if (delivery == MessageDelivery::kSend) {
    platform::RunOnMainSync(task);
  } else {
    platform::RunOnMain(task);
  }
}
