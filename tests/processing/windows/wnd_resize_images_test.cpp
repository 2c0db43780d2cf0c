// The resize settings window as Action > Resize Images opens it over the first six frames of the
// sample field: refused with the controller's busy text while it is busy; its controls for fresh
// settings, the units, a refused negative width, and OK with binning 2x2 writing the 256 x 256
// frames into the run's output folder; after the run the list is reset and, when the output-folder
// settings ask for it, holds the run's output.
#include "processing/windows/wnd_resize_images.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "processing/windows/demofield_frames_test.h"
#include "core/settings_img_dir.h"
#include "support/image_harness.h"

namespace windowtest {
namespace {

using ResizeImagesWindowTest = DemofieldFramesTest;

TEST_F(ResizeImagesWindowTest, BusyRefusalThenBinTwoWritesHalfSizeFrames) {
  ListFrames(6);
  core().SetLoadingCatalog(true);
  Choose("Action", "Resize Images");
  EXPECT_EQ(norvex().getWindow("WndResizeImages"), nullptr) << "refused while busy";
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, core().GetBusyText());
  core().SetLoadingCatalog(false);

  Choose("Action", "Resize Images");
  auto* wnd = dynamic_cast<WndResizeImages*>(norvex().getWindow("WndResizeImages"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  ASSERT_NE(wnd->getDlgResizeImages(), nullptr);
  for (QLineEdit* field : {wnd->txtDesiredWidth(), wnd->txtDesiredHeight(), wnd->txtCropTop(), wnd->txtCropRight(),
                           wnd->txtCropBottom(), wnd->txtCropLeft()}) {
    EXPECT_EQ(field->text().toStdString(), "0");
  }
  EXPECT_EQ(wnd->comboBinning()->currentText().toStdString(), "1x1");
  EXPECT_EQ(wnd->comboBinning()->count(), 4);
  EXPECT_EQ(wnd->comboVertDivisions()->itemText(3).toStdString(), "4");
  EXPECT_TRUE(wnd->chkUnitPixels()->isChecked());
  EXPECT_FALSE(wnd->chkUnitPercent()->isChecked());

  // The unit boxes act as a pair.
  wnd->chkUnitPercent()->click();
  EXPECT_TRUE(wnd->chkUnitPercent()->isChecked());
  EXPECT_FALSE(wnd->chkUnitPixels()->isChecked());
  EXPECT_TRUE(wnd->getDlgResizeImages()->m_settings.unitPercent);
  wnd->chkUnitPixels()->click();
  EXPECT_TRUE(wnd->chkUnitPixels()->isChecked());
  EXPECT_FALSE(wnd->chkUnitPercent()->isChecked());

  // A negative width is refused; the window stays with the text.
  wnd->txtDesiredWidth()->setText("-1");
  wnd->btnOK()->click();
  ASSERT_EQ(alerts_.Count(), 2u);
  EXPECT_EQ(alerts_.Alerts()[1].request.text, "Desired width must be between 0 and 99999");
  EXPECT_EQ(norvex().getWindow("WndResizeImages"), wnd);
  wnd->txtDesiredWidth()->setText("0");

  wnd->comboBinning()->setCurrentIndex(1);
  wnd->onComboBinning();
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "resize_images.png").string()).isNull());
  wnd->btnOK()->click();
  ASSERT_TRUE(PumpUntil([&] { return norvex().getWindow("WndResizeImages") == nullptr; }, 10))
      << "the run closes the window";
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_EQ(alerts_.Count(), 2u);

  const std::filesystem::path out = dir_ / "night_c";
  ASSERT_EQ(FitsFilesIn(out).size(), 6u) << ::testing::PrintToString(testsupport::FolderEntries(out));
  for (const std::string& frame : frames_) {
    testsupport::ImageHarness written(256, 256);
    ASSERT_EQ(written.Load((out / std::filesystem::path(frame).filename()).string()), IMG_LOAD_OK) << frame;
    EXPECT_EQ(written.image().GetWidth(), 256);
    EXPECT_EQ(written.image().GetHeight(), 256);
  }
  SETTINGS_RESIZE stored;
  ASSERT_TRUE(CResizeImagesDlg::LoadSettings(nullptr, &stored));
  EXPECT_EQ(stored.binning, 1);
}

// "Start Express processing automatically": after a completed resize the list holds the frames
// the run wrote; without it the list is empty.
TEST_F(ResizeImagesWindowTest, AfterTheRunTheListIsResetAndLoadsTheOutputWhenAsked) {
  struct Case {
    bool autoExpress;
    size_t listed;
  };
  const Case cases[] = {{false, 0}, {true, 4}};
  ListFrames(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoExpress);
    std::filesystem::remove_all(dir_ / "night_c");
    if (core().GetImageManagerCount() == 0) EnterFiles(*core().GetImageManagerDlg(), frames_);
    SETTINGS_IMG_DIR folders{};
    folders.policy = IMG_DIR_ADJACENT;
    folders.autoExpress = c.autoExpress;
    ASSERT_TRUE(WriteImgDirSettings(folders));
    Choose("Action", "Resize Images");
    auto* wnd = dynamic_cast<WndResizeImages*>(norvex().getWindow("WndResizeImages"));
    ASSERT_NE(wnd, nullptr);
    wnd->comboBinning()->setCurrentIndex(1);
    wnd->onComboBinning();
    wnd->btnOK()->click();
    ASSERT_TRUE(PumpUntil([&] { return norvex().getWindow("WndResizeImages") == nullptr; }, 10));
    WaitIdle();
    // The list held the four input frames before the run: wait for the run's own outcome, the
    // list emptied or holding the frames the run wrote.
    const auto settled = [&] {
      if (static_cast<size_t>(core().GetImageManagerCount()) != c.listed) return false;
      std::string first;
      return c.listed == 0 ||
             (core().GetImageFilename(0, first) && std::filesystem::path(first).parent_path() == dir_ / "night_c");
    };
    ASSERT_TRUE(PumpUntil(settled, 10)) << core().GetImageManagerCount();
    WaitIdle();
    EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
    EXPECT_EQ(core().GetImageCount(), 0) << "the controller was reset";
    EXPECT_EQ(alerts_.Count(), 0u);
    for (int k = 0; k < core().GetImageManagerCount(); ++k) {
      std::string path;
      ASSERT_TRUE(core().GetImageFilename(k, path));
      EXPECT_EQ(std::filesystem::path(path).parent_path(), dir_ / "night_c") << path;
    }
  }
}

}  // namespace
}  // namespace windowtest
