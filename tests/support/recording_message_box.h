// A message-box stand-in for tests: installed for its lifetime, it records every alert and answers
// with scripted buttons instead of waiting for a user.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/message_box.h"

namespace testsupport {

class RecordingMessageBox : public MessageBoxPresenter {
 public:
  struct Alert {
    MessageBoxRequest request;
    bool onMainThread = false;
  };

  // Installs this object as the presenter.
  RecordingMessageBox();
  // Puts the previous presenter back.
  ~RecordingMessageBox() override;
  RecordingMessageBox(const RecordingMessageBox&) = delete;
  RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

  // The next alerts are closed with these button indexes (0 = first button), in order; once they
  // are used up every alert is closed with its first button.
  void QueueAnswers(std::vector<int> buttons);
  // Called inside every alert while it is "open" (on the main thread).
  void SetOnAlert(std::function<void(const MessageBoxRequest&)> onAlert);

  std::vector<Alert> Alerts() const;
  size_t Count() const;
  // "caption: text" of the last alert; empty when there was none.
  std::string LastAlert() const;

  int RunAlert(const MessageBoxRequest& request) override;

 private:
  mutable std::mutex mutex_;  // guards the fields below
  MessageBoxPresenter* previous_ = nullptr;
  std::deque<int> answers_;
  std::function<void(const MessageBoxRequest&)> onAlert_;
  std::vector<Alert> alerts_;
};

}  // namespace testsupport
