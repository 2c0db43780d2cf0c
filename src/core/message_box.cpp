// MessageBox over a pluggable presenter.
#include "core/message_box.h"

#include <atomic>
#include <cstdio>

#include "core/user_notices.h"
#include "platform/main_thread.h"

namespace {

// Turns a caption, a text and a style into an alert request, runs it on the main thread and maps
// the button's index to a result. The presenter is a shared atomic pointer, read on the main
// thread just before the alert runs, so a worker gets the one installed at that moment. Without a
// presenter the alert is written out and counts as unanswered.
std::atomic<MessageBoxPresenter*> g_presenter{nullptr};

// Nobody can answer: an unattended run keeps the alert in its log, anything else writes it to the
// standard error.
int ShowWithoutPresenter(const MessageBoxRequest& request) {
  std::string text = request.text;
  // Line breaks become spaces to keep the log entry on one line; the standard error gets the text
  // unchanged.
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (!WriteAutoRunLog(request.caption + ": " + text)) {
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
  }
  // No button has index -1, so MessageBox turns this into MB_RESULT_OK, even for a yes/no
  // question.
  return -1;
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter* presenter) { g_presenter.store(presenter); }

MessageBoxPresenter* GetMessageBoxPresenter() { return g_presenter.load(); }

MessageBoxRequest BuildMessageBoxRequest(const char* caption, const char* text, MessageBoxStyle style) {
  MessageBoxRequest request;
  request.caption = caption ? caption : "";
  request.text = text ? text : "";
  request.style = style;
  switch (style) {
    case MessageBoxStyle::kInfo:
      request.kind = AlertKind::kInformational;
      break;
    case MessageBoxStyle::kCritical:
      request.kind = AlertKind::kCritical;
      request.buttons = {"OK"};
      break;
    case MessageBoxStyle::kWarning:
      request.kind = AlertKind::kWarning;
      request.buttons = {"OK"};
      break;
    case MessageBoxStyle::kYesNo:
      request.kind = AlertKind::kInformational;
      request.buttons = {"Yes", "No"};
      break;
    default:
      break;
  }
  return request;
}

int RunAlertRequest(const MessageBoxRequest& request) {
  int button = -1;
  // The lambda may capture locals by reference because the call returns after it has run.
  platform::RunOnMainSync([&] {
    MessageBoxPresenter* presenter = g_presenter.load();
    button = presenter ? presenter->RunAlert(request) : ShowWithoutPresenter(request);
  });
  return button;
}

int MessageBox(const char* caption, const char* text, MessageBoxStyle style) {
  const int button = RunAlertRequest(BuildMessageBoxRequest(caption, text, style));
  // The style is checked too, since index 0 is also the OK button of the other styles.
  return style == MessageBoxStyle::kYesNo && button == 0 ? MB_RESULT_YES : MB_RESULT_OK;
}
