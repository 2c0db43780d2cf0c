// Carrying a numbered message onto the main thread: at once when the caller is on the main thread,
// otherwise queued there (posted, or sent and waited for).
#pragma once

#include <cstdint>
#include <functional>

#include "core/message_payload.h"

// A message in transit. When `payload` is set its address is in wParam or lParam.
struct MessageEnvelope {
  int code = 0;
  int64_t wParam = 0;
  int64_t lParam = 0;
  MessagePayload payload;

  static MessageEnvelope Plain(int code, int64_t wParam, int64_t lParam);
  static MessageEnvelope WithWParam(int code, MessagePayload wPayload, int64_t lParam);
  static MessageEnvelope WithLParam(int code, int64_t wParam, MessagePayload lPayload);
};

enum class MessageDelivery {
  kPost,  // off the main thread: queue and return
  kSend,  // off the main thread: queue and wait until the handler has run
};

using MessageHandler = std::function<void(int code, int64_t wParam, int64_t lParam)>;

// Delivers `message` to `handle` on the main thread. `receiverAlive` (empty: always alive) is asked
// there right before delivery; when it says no the message is dropped and its payload freed. A delivered message
// hands its payload over to the handler.
void DispatchMessage(MessageEnvelope message, MessageDelivery delivery, std::function<bool()> receiverAlive,
                     MessageHandler handle);
