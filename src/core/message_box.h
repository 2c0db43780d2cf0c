// Modal alerts: MessageBox builds the alert from its style, shows it on the main thread through the
// installed presenter (a Qt dialog in the program, a recording stand-in in tests) and maps the
// button that closed it to the result.
#pragma once

#include <string>
#include <vector>

// Styles of MessageBox; each keeps its number, which callers and records have always used.
enum class MessageBoxStyle : int {
  kInfo = 100,      // informational, OK
  kCritical = 101,  // critical, OK
  kWarning = 102,   // warning, OK
  kYesNo = 103,     // informational, "Yes" (default) and "No"
};
// Results of MessageBox.
constexpr int MB_RESULT_YES = 100;  // "Yes" of style kYesNo
constexpr int MB_RESULT_OK = 101;   // every other answer

enum class AlertKind { kDefault, kInformational, kCritical, kWarning };

struct MessageBoxRequest {
  std::string caption;               // the alert's message text (bold)
  std::string text;                  // its informative text
  MessageBoxStyle style{};           // the style MessageBox was called with
  AlertKind kind = AlertKind::kDefault;
  std::vector<std::string> buttons;  // first is the default; empty: the single standard OK button
};

// Shows alerts; called on the main thread only.
class MessageBoxPresenter {
 public:
  virtual ~MessageBoxPresenter() = default;
  // Runs the alert modally; returns the index of the button that closed it (0 = first).
  virtual int RunAlert(const MessageBoxRequest& request) = 0;
};

// Installs the presenter (not owned); nullptr returns to the default, which writes the alert to
// the standard error and answers as if the alert was closed by anything but its first button.
void SetMessageBoxPresenter(MessageBoxPresenter* presenter);
MessageBoxPresenter* GetMessageBoxPresenter();

// The alert of a style: its kind and buttons.
MessageBoxRequest BuildMessageBoxRequest(const char* caption, const char* text, MessageBoxStyle style);

// Shows the alert and returns MB_RESULT_YES when style kYesNo was answered with "Yes", else
// MB_RESULT_OK. Callable from any thread: a worker waits until the alert has been closed, so the
// main thread must never wait for a worker that may call it. Texts are UTF-8; null counts as "".
int MessageBox(const char* caption, const char* text, MessageBoxStyle style);
// Shows an alert built by the caller (its own kind and buttons) as MessageBox does and returns the
// index of the button that closed it (0 = first), -1 when nobody could answer.
int RunAlertRequest(const MessageBoxRequest& request);
