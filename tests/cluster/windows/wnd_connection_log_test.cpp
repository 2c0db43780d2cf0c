// The connection-log window offscreen: lines posted from another thread reach it through the
// controller, are recorded in the log file, and show in the window, which is grabbed to PNG.
#include <QImage>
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

}  // namespace
}  // namespace windowtest
