// SendReportView: what the submission window's logic asks of its window — the log, the two
// acknowledgement fields, the target and mode pop-ups and the Send button.
#pragma once

#include <string>
#include <vector>

class SendReportView {
 public:
  virtual ~SendReportView() = default;
  virtual void AppendLogText(const std::string& text) = 0;
  virtual void ScrollLogToEnd() = 0;
  virtual std::string GetAckEmail() const = 0;
  virtual void SetAckEmail(const std::string& text) = 0;
  virtual std::string GetAckMessage() const = 0;
  virtual void SetAckMessage(const std::string& text) = 0;
  virtual void SetTargetItems(const std::vector<std::string>& items, int selected) = 0;
  virtual void SetModeItems(const std::vector<std::string>& items, int selected) = 0;
  virtual void EnableSend(bool enable) = 0;
};
