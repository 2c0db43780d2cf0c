// The animated GIF window offscreen over the real image viewer on the sample set: opened from the
// viewer's File > "Create Animated GIF...", it records two seconds of a fake clock while the viewer
// steps through the frames; Pillow decodes the file to the view's size and gifsicle counts its
// frames. The stored settings reappear when the window opens again.
#include "viewer/windows/wnd_animated_gif.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "support/demofield_set.h"
#include "support/gif_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

using namespace testsupport;

class WndAnimatedGifTest : public windowtest::NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    set_ = std::make_unique<DemoFieldSet>();
    core().SetImages(set_->Images());
    core().ShowDlgImgViewer();
    Flush();
    viewer_ = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
    ASSERT_NE(viewer_, nullptr);
    // A small view keeps the recording cheap.
    viewer_->window()->resize(360, 420);
    Flush();
    viewer_->getDlgImgViewer()->GetGifRecorder().SetClock([this] { return now_; });
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  WndAnimatedGif* OpenFromMenu() {
    viewer_->performMenuAction("onFileCreateAnimatedGif");
    Flush();
    return dynamic_cast<WndAnimatedGif*>(viewer_->getCompanion("WndAnimatedGif"));
  }

  std::unique_ptr<DemoFieldSet> set_;
  WndImgViewer* viewer_ = nullptr;
  RecordingMessageBox box_;
  TempDir dir_;
  double now_ = 100000;
};

TEST_F(WndAnimatedGifTest, RecordsTheViewerForTwoSecondsFromItsFileMenu) {
  WndAnimatedGif* wnd = OpenFromMenu();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->getParent(), viewer_);
  EXPECT_TRUE(wnd->isTimerRunning());
  EXPECT_EQ(wnd->popupQuality()->count(), 3);
  EXPECT_EQ(wnd->popupQuality()->currentText(), "High");
  EXPECT_EQ(wnd->txtDuration()->text(), "10");

  // Browse: a save panel for .gif files proposing "animation.gif".
  const std::string path = (dir_ / "viewer.gif").string();
  FileChooserPanel asked;
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) {
    asked = panel;
    return std::optional<std::vector<std::string>>(std::vector<std::string>{path});
  });
  wnd->btnBrowse()->click();
  FileChooser::setPanelRunner({});
  EXPECT_EQ(asked.kind, FileChooserPanel::Kind::kSave);
  EXPECT_EQ(asked.allowedExtensions, std::vector<std::string>{"gif"});
  EXPECT_EQ(asked.proposedName, "animation.gif");
  EXPECT_TRUE(asked.canCreateDirectories);
  EXPECT_EQ(wnd->txtFilePath()->text().toStdString(), path);
  wnd->txtDuration()->setText("2");
  wnd->popupQuality()->setCurrentIndex(1);
  wnd->btnStart()->click();
  ASSERT_EQ(box_.Count(), 0u);
  EXPECT_EQ(wnd->btnStart()->text(), "Stop");
  EXPECT_FALSE(wnd->txtFilePath()->isEnabled());
  EXPECT_FALSE(wnd->btnBrowse()->isEnabled());
  GifRecorder& recorder = viewer_->getDlgImgViewer()->GetGifRecorder();
  ASSERT_TRUE(recorder.IsRecording());
  const QSize view = viewer_->getViewImgViewer()->size();
  EXPECT_EQ(recorder.GetWidth(), view.width());
  EXPECT_EQ(recorder.GetHeight(), view.height());

  // The viewer steps through the frames, a display refresh every 10 ms; the window's timer once a
  // second of the fake clock.
  box_.QueueAnswers({1});  // "No": do not open it
  for (int tick = 1; tick <= 200; ++tick) {
    now_ += 10;
    viewer_->getDlgImgViewer()->ShowFrame((tick / 3) % DemoFieldSet::kFrames, (tick / 3) % DemoFieldSet::kFrames);
    if (tick % 100 == 0) wnd->onTimerAnimation();
    if (tick == 100) {
      EXPECT_EQ(wnd->txtProgress()->text(), "1/2 seconds");
      EXPECT_EQ(wnd->progress()->value() * 2, wnd->progress()->maximum());
    }
  }
  EXPECT_FALSE(recorder.IsRecording());
  EXPECT_EQ(wnd->btnStart()->text(), "Start");
  EXPECT_TRUE(wnd->txtFilePath()->isEnabled());
  ASSERT_EQ(box_.Count(), 1u);
  EXPECT_EQ(box_.Alerts()[0].request.text, "File saved OK\r\nOpen it for viewing?");

  // The first refresh starts the clock; then a frame each 30 ms up to the 2 s mark.
  const int frames = recorder.GetFrameCount();
  EXPECT_EQ(frames, 66);
  const std::string info = GifsicleInfo(path);
  EXPECT_NE(info.find(std::to_string(frames) + " images"), std::string::npos) << info;
  EXPECT_EQ(CountOccurrences(info, "delay 0.03s"), frames);
  const auto decoded = DecodeGifWithPillow(path);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, view.width());
  EXPECT_EQ(decoded->height, view.height());
  EXPECT_EQ(decoded->loop, 0);
  ASSERT_EQ(static_cast<int>(decoded->frames.size()), frames);
  EXPECT_NE(decoded->frames[0].rgb, decoded->frames[frames - 1].rgb) << "the sample's frames differ";

  const QString png = QString::fromStdString((dir_ / "animated_gif_window.png").string());
  ASSERT_TRUE(wnd->window()->grab().save(png, "PNG"));
  EXPECT_FALSE(QImage(png).isNull());

  // Opened again: the stored path, duration and quality.
  viewer_->showCompanion("WndAnimatedGif", false);
  Flush();
  EXPECT_EQ(viewer_->getCompanion("WndAnimatedGif"), nullptr);
  WndAnimatedGif* again = OpenFromMenu();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->txtFilePath()->text().toStdString(), path);
  EXPECT_EQ(again->txtDuration()->text(), "2");
  EXPECT_EQ(again->popupQuality()->currentText(), "Medium");
  EXPECT_EQ(again->txtProgress()->text(), "");
}

}  // namespace
