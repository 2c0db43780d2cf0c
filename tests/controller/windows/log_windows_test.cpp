/*
 * Feeds text to the status window and to the log file window and reads back what their text views
 * hold. Text enters through the program's own calls, such as AddStatus0 or ShowLogFileText; Flush
 * then lets the pending main-thread work run, and only after it is the view compared. A check
 * placed before Flush sees the view without the new lines, which the first test uses on purpose.
 * Today supplies the local date expected in a stamped line.
 */
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <ctime>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/log_file_dlg.h"
#include "core/windows/my_text_view.h"
#include "core/windows/wnd_log_file.h"
#include "core/windows/wnd_status.h"

namespace windowtest {
namespace {

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The date takes 10 characters, so with its closing zero it needs 11 of the 16 bytes.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

TEST_F(NorvexTest, StatusLinesAreWrittenWithOrWithoutTheirTimeStamp) {
  // Read before the line is written: if midnight passes in between, the stamp may carry this date
  // or the one read at the check.
  const std::string dayBefore = Today();
  AddStatusString("Loaded 12 images");
  AddStatus0("Stacking complete", false);
  auto* status = dynamic_cast<WndStatus*>(norvex().getWndStatus());
  ASSERT_NE(status, nullptr) << "the first line opens the status window";
  EXPECT_EQ(status->window()->frameAutosaveName(), "autosave_wnd_status3");
  EXPECT_EQ(status->txtOutput()->text(), "") << "the lines are appended after the current main-thread work";
  Flush();
  const QString text = QString::fromStdString(status->txtOutput()->text());
  // Anchored at both ends, so a stamp on the second line or any extra line fails the match; group
  // 1 is the date.
  const QRegularExpression form(R"(^\[(\d{4}-\d{2}-\d{2}) \d{2}:\d{2}:\d{2}\]: Loaded 12 images\nStacking complete\n$)");
  const QRegularExpressionMatch match = form.match(text);
  ASSERT_TRUE(match.hasMatch()) << text.toStdString();
  const std::string day = match.captured(1).toStdString();
  EXPECT_TRUE(day == dayBefore || day == Today()) << "the local date of the line: " << day;

  norvex().ClearStatus();
  AddStatus0("after clearing", false);
  Flush();
  EXPECT_EQ(status->txtOutput()->text(), "after clearing\n");
}

TEST_F(NorvexTest, TheStatusLogKeepsEveryLineAndShowsTheLast) {
  auto* status = dynamic_cast<WndStatus*>(norvex().showCatalogWindow("WndStatus", true));
  ASSERT_NE(status, nullptr);
  status->window()->resize(500, 200);
  constexpr int kLines = 10000;
  for (int i = 0; i < kLines; ++i) status->addStatus("line " + std::to_string(i), false);
  Flush();
  MyTextView* view = status->txtOutput();
  EXPECT_EQ(view->document()->blockCount(), kLines + 1) << "every line, then the empty one after the last line end";
  EXPECT_EQ(view->document()->findBlockByNumber(kLines - 1).text(), "line 9999");
  EXPECT_EQ(view->document()->findBlockByNumber(0).text(), "line 0");
  const QScrollBar* bar = view->verticalScrollBar();
  // A text that fits the view would make value and maximum equal without any scrolling, so the
  // range must be above zero first.
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(NorvexTest, EachLogTextOpensAFreshWindowAtThePreviousPlace) {
  // Bytes with no zero at the end; only the counted ones belong to the text.
  const char first[] = {'n', 'o', 'd', 'e', ' ', '1', '\n', 'X'};
  // The count 7 ends at the line feed, so the X in the eighth byte must not show.
  core().ShowLogFileText(first, 7);
  auto* wnd = dynamic_cast<WndLogFile*>(norvex().getWindow("WndLogFile"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_log_file");
  Flush();
  EXPECT_EQ(wnd->txtLogFile()->text(), "node 1\n");
  const QRect frame(120, 140, 500, 320);
  wnd->window()->setFrame(frame, true);

  // Not valid UTF-8: the bad bytes show as replacement characters, the rest as it is.
  const std::string second = "ok \xff\xfe end";
  core().ShowLogFileText(second.data(), second.size());
  auto* again = dynamic_cast<WndLogFile*>(norvex().getWindow("WndLogFile"));
  ASSERT_NE(again, nullptr);
  // The frame was set on the first window only; the second has to come up with it.
  EXPECT_EQ(again->window()->frame(), frame);
  EXPECT_EQ(core().GetDlgLogFile(), again->getDlgLogFile());
  Flush();
  // Each of the two bad bytes yields its own U+FFFD.
  EXPECT_EQ(QString::fromStdString(again->txtLogFile()->text()), QString::fromUtf8("ok \uFFFD\uFFFD end"));

  again->requestClose();
  EXPECT_EQ(core().GetDlgLogFile(), nullptr);
}

}  // namespace
}  // namespace windowtest
