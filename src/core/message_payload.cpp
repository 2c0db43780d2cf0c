// Ownership of message payloads in transit.
#include "core/message_payload.h"

#include <cstring>
#include <utility>

// Pairs a heap block with the function that frees it. Moving empties the source and Release
// forgets the block without freeing it, so one owner at most remains to free it.
MessagePayload::MessagePayload(MessagePayload&& other) noexcept
    : ptr_(std::exchange(other.ptr_, nullptr)), deleter_(std::exchange(other.deleter_, nullptr)) {}

MessagePayload& MessagePayload::operator=(MessagePayload&& other) noexcept {
  if (this != &other) {
    // The block held so far is freed before its pointer is overwritten; the self-check keeps a
    // self-move from losing its own block.
    Free();
    ptr_ = std::exchange(other.ptr_, nullptr);
    deleter_ = std::exchange(other.deleter_, nullptr);
  }
  return *this;
}

MessagePayload MessagePayload::Text(std::string_view text) {
  char* copy = new char[text.size() + 1];
  // An empty view may have a null data pointer, which memcpy must not get.
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return AdoptText(copy);
}

MessagePayload MessagePayload::AdoptText(char* text) {
  return MessagePayload(text, [](void* p) { delete[] static_cast<char*>(p); });
}

int64_t MessagePayload::Release() {
  // Read before ptr_ is cleared, since Param computes the address from it.
  const int64_t param = Param();
  ptr_ = nullptr;
  deleter_ = nullptr;
  return param;
}

void MessagePayload::Free() {
  if (ptr_ && deleter_) deleter_(ptr_);
  ptr_ = nullptr;
  deleter_ = nullptr;
}
