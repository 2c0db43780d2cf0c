/*
 * Replaces the message-box presenter for the life of an object and answers each alert from a
 * queue, or with 0 once the queue is empty. One mutex covers the queue, the callback and the
 * recorded alerts, and the getters hand out copies. Nested objects must be destroyed in reverse
 * order, because each restores the presenter it found.
 */
#include "support/recording_message_box.h"

#include "platform/main_thread.h"

namespace testsupport {

RecordingMessageBox::RecordingMessageBox() : previous_(GetMessageBoxPresenter()) { SetMessageBoxPresenter(this); }

RecordingMessageBox::~RecordingMessageBox() { SetMessageBoxPresenter(previous_); }

void RecordingMessageBox::QueueAnswers(std::vector<int> buttons) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.insert(answers_.end(), buttons.begin(), buttons.end());
}

void RecordingMessageBox::SetOnAlert(std::function<void(const MessageBoxRequest&)> onAlert) {
  std::lock_guard<std::mutex> lock(mutex_);
  onAlert_ = std::move(onAlert);
}

std::vector<RecordingMessageBox::Alert> RecordingMessageBox::Alerts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return alerts_;
}

size_t RecordingMessageBox::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return alerts_.size();
}

std::string RecordingMessageBox::LastAlert() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return alerts_.empty() ? "" : alerts_.back().request.caption + ": " + alerts_.back().request.text;
}

int RecordingMessageBox::RunAlert(const MessageBoxRequest& request) {
  std::function<void(const MessageBoxRequest&)> onAlert;
  int answer = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    alerts_.push_back({request, platform::IsMainThread()});
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    onAlert = onAlert_;
  }
  // Runs after the lock is released, so the callback may call Alerts or QueueAnswers without a
  // deadlock. This alert's answer is already taken by then.
  if (onAlert) onAlert(request);
  return answer;
}

}  // namespace testsupport
