#include "core/log_file_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/main_thread.h"

namespace {

class RecordingLogView : public LogFileView {
 public:
  void ShowLogText(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

TEST(LogFileDlg, ShowsExactlyTheBytesHandedOver) {
  platform::MarkMainThread();
  RecordingLogView view;
  CLogFileDlg dlg;
  dlg.SetView(&view);
  dlg.UpdateText();
  EXPECT_TRUE(view.shown.empty()) << "no text yet: the view stays as it is";

  // A buffer without a final zero: only the counted bytes belong to the text.
  const char bytes[] = {'n', 'o', 'd', 'e', ' ', 'l', 'o', 'g', 'X', 'Y'};
  dlg.SetText(bytes, 8);
  dlg.UpdateText();
  ASSERT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(view.shown[0], "node log");

  const char withZero[] = {'a', '\0', 'b'};
  dlg.SetText(withZero, 3);
  EXPECT_EQ(dlg.Text()->size(), 3u) << "a zero byte inside the count is kept";

  dlg.SetText(bytes, 0);
  dlg.UpdateText();
  EXPECT_EQ(view.shown.back(), "") << "0 bytes give an empty text, and an empty view";
}

}  // namespace
