// The connection-log window offscreen: lines posted from another thread reach it through the
// controller, are recorded in the log file, and show in the window, which is grabbed to PNG.
#include <QImage>
#include <QLabel>
#include <QTextBlock>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cluster/connection_log.h"
#include "cluster/windows/wnd_connection_log.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/my_text_view.h"
#include "support/file_bytes.h"

namespace windowtest {
namespace {

TEST_F(NorvexTest, PostedConnectionLinesShowInTheWindowAndTheLogFile) {
  std::thread poster([] {
    PostConnectionLog("Accepted connection from 127.0.0.1");
    PostConnectionLog("Received ACTION_PING request");
  });
  poster.join();
  Flush();
  auto* wnd = dynamic_cast<WndConnectionLog*>(norvex().getWindow("WndConnectionLog"));
  ASSERT_NE(wnd, nullptr) << "the first line opens the window";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_connection_log");
  Flush();
  const std::string text = wnd->txtConnectionLog()->text();
  EXPECT_NE(text.find("]: Accepted connection from 127.0.0.1"), std::string::npos) << text;
  EXPECT_LT(text.find("Accepted connection"), text.find("Received ACTION_PING request")) << "in posting order";

  const std::string file = testsupport::ReadBinaryFile(appData_.dir() / "worker_node" / "log.txt");
  EXPECT_NE(file.find("]: Received ACTION_PING request\r\n"), std::string::npos) << file;

  wnd->window()->resize(600, 240);
  wnd->showWindow();
  Flush();
  const QString png = QString::fromStdString((appData_.dir() / "connection_log.png").string());
  ASSERT_TRUE(wnd->window()->grab().save(png, "PNG"));
  const QImage grabbed(png);
  ASSERT_FALSE(grabbed.isNull());
  EXPECT_EQ(grabbed.width(), wnd->window()->width() * grabbed.devicePixelRatio());
  // Text was drawn: the view is not one flat colour.
  const QImage view = wnd->txtConnectionLog()->grab().toImage();
  bool varied = false;
  for (int y = 0; y < view.height() && !varied; ++y) {
    for (int x = 0; x < view.width() && !varied; ++x) varied = view.pixel(x, y) != view.pixel(0, 0);
  }
  EXPECT_TRUE(varied);
}

// A flood of lines from the server thread: the queue to the main thread holds a bounded number and
// the log says how many it dropped; the window keeps its newest lines and says how many older ones
// it no longer shows.
TEST_F(NorvexTest, AFloodOfConnectionLinesIsBoundedInTheQueueAndInTheWindow) {
  const size_t flood = kConnectionLogMaxQueued + 500;
  std::thread poster([flood] {
    for (size_t k = 0; k < flood; ++k) PostConnectionLog("Accepted connection from 127.0.0.1 #" + std::to_string(k));
  });
  poster.join();  // the main thread takes none of them meanwhile
  Flush();
  auto* wnd = dynamic_cast<WndConnectionLog*>(norvex().getWindow("WndConnectionLog"));
  ASSERT_NE(wnd, nullptr);
  Flush();
  std::string text = wnd->txtConnectionLog()->text();
  EXPECT_NE(text.find("]: 500 lines were dropped: they came faster than the log could record them"), std::string::npos);
  EXPECT_NE(text.find("#999\n"), std::string::npos) << "the last line that had a place";
  EXPECT_EQ(text.find("#1000\n"), std::string::npos);
  EXPECT_FALSE(wnd->lblDroppedLines()->isVisible());

  // Lines the main thread keeps up with: the window ends at its bound.
  const size_t total = kConnectionLogMaxQueued + 1;  // shown so far: the lines and the count
  for (size_t k = total; k < kConnectionLogViewLines + 25;) {
    std::thread batch([&k] {
      for (size_t n = 0; n < 500 && k < kConnectionLogViewLines + 25; ++n, ++k) PostConnectionLog("line " + std::to_string(k));
    });
    batch.join();
    Flush();
  }
  Flush();
  EXPECT_EQ(static_cast<size_t>(wnd->txtConnectionLog()->document()->blockCount()), kConnectionLogViewLines + 1)
      << "the lines and the empty one after the last line break";
  text = wnd->txtConnectionLog()->text();
  EXPECT_EQ(text.find("#0\n"), std::string::npos) << "the oldest lines left the view";
  EXPECT_NE(text.find("#25\n"), std::string::npos);
  EXPECT_EQ(wnd->lblDroppedLines()->text().toStdString(), "25 older lines are no longer shown; the log file keeps them");
  EXPECT_FALSE(wnd->lblDroppedLines()->isHidden());
  const std::string file = testsupport::ReadBinaryFile(appData_.dir() / "worker_node" / "log.txt");
  EXPECT_NE(file.find("]: Accepted connection from 127.0.0.1 #0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace windowtest
