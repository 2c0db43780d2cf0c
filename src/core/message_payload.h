// A heap text or record carried by a message. The message owns it while it travels to the main
// thread: it is handed over to the receiver when the message is delivered and freed when the
// message is dropped (its receiver closed before delivery).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class MessagePayload {
 public:
  MessagePayload() = default;
  ~MessagePayload() { Free(); }
  MessagePayload(MessagePayload&& other) noexcept;
  MessagePayload& operator=(MessagePayload&& other) noexcept;
  MessagePayload(const MessagePayload&) = delete;
  MessagePayload& operator=(const MessagePayload&) = delete;

  // A new[] copy of the text with a final NUL; the receiver frees it with delete[] (TakeMessageText).
  static MessagePayload Text(std::string_view text);
  // A new[] text buffer the sender allocated; ownership moves into the payload.
  static MessagePayload AdoptText(char* text);
  // An object the receiver frees with delete (TakeMessageObject<T>).
  template <class T>
  static MessagePayload Object(std::unique_ptr<T> object) {
    return MessagePayload(object.release(), [](void* p) { delete static_cast<T*>(p); });
  }

  // The address as a message parameter; 0 when empty.
  int64_t Param() const { return static_cast<int64_t>(reinterpret_cast<intptr_t>(ptr_)); }
  explicit operator bool() const { return ptr_ != nullptr; }
  // Gives up ownership (the message was delivered) and returns the parameter.
  int64_t Release();

 private:
  using Deleter = void (*)(void*);
  MessagePayload(void* ptr, Deleter deleter) : ptr_(ptr), deleter_(deleter) {}
  void Free();

  void* ptr_ = nullptr;
  Deleter deleter_ = nullptr;
};

// The receiver's side: takes over a text or object delivered in a message parameter.
inline std::unique_ptr<char[]> TakeMessageText(int64_t param) {
  return std::unique_ptr<char[]>(reinterpret_cast<char*>(static_cast<intptr_t>(param)));
}
template <class T>
std::unique_ptr<T> TakeMessageObject(int64_t param) {
  return std::unique_ptr<T>(reinterpret_cast<T*>(static_cast<intptr_t>(param)));
}
