// The overlay settings window offscreen over the real image viewer: opened from the viewer's
// Settings > "Overlay...", every change goes into the viewer's record and the file at once (bytes
// checked against the record's table), the viewer draws with the new font, and a file whose
// object-info mask lacks its bit 0 or that carries another version word loads as the table says.
#include "viewer/windows/wnd_overlay_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <cstdint>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

using namespace testsupport;

constexpr int kOverlayImageSize = 64;

void PutLE32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The file of the record's defaults, written from the table: version word, then the 96 bytes.
std::string DefaultOverlayFile(uint32_t version = 0x20006) {
  std::string bytes(100, '\0');
  PutLE32(bytes, 0, version);
  for (int offset = 0; offset <= 19; ++offset) bytes[4 + offset] = offset == 16 ? 0 : 1;
  bytes[4 + 21] = 1;         // compass
  PutLE32(bytes, 4 + 32, 2);  // magnifier "4x"
  PutLE32(bytes, 4 + 36, 7);  // centre mark "13"
  PutLE32(bytes, 4 + 40, 1);  // compass at the bottom middle
  bytes[4 + 44] = 1;          // Sol
  bytes[4 + 45] = 1;          // Cam
  PutLE32(bytes, 4 + 48, 0xFF);
  PutLE32(bytes, 4 + 52, 1);  // only N-E
  return bytes;
}

class WndOverlaySettingsTest : public windowtest::NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    const std::vector<uint16_t> pixels(kOverlayImageSize * kOverlayImageSize, 1000);
    WriteBinaryFile(dir_ / "flat.fits", UnsignedInt16FitsBytes(kOverlayImageSize, kOverlayImageSize, pixels));
    ASSERT_EQ(harness_.Load((dir_ / "flat.fits").string()), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // Opens the viewer, then its Settings > "Overlay..." item.
  WndOverlaySettings* OpenOverlaySettings() {
    core().ShowDlgImgViewer();
    Flush();
    viewer_ = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
    if (!viewer_) return nullptr;
    viewer_->performMenuAction("onSettingsOverlay");
    Flush();
    return dynamic_cast<WndOverlaySettings*>(viewer_->getCompanion("WndOverlaySettings"));
  }
  std::string FilePath() const { return GetAppDataDir() + "/overlay_settings_conf.dat"; }

  TempDir dir_;
  ImageHarness harness_{kOverlayImageSize, kOverlayImageSize};
  WndImgViewer* viewer_ = nullptr;
};

TEST_F(WndOverlaySettingsTest, EachChangeGoesIntoTheViewersRecordAndTheFile) {
  WndOverlaySettings* wnd = OpenOverlaySettings();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->getParent(), viewer_);
  SETTINGS_IMG_OVERLAY& record = viewer_->getDlgImgViewer()->GetOverlaySettings();
  EXPECT_EQ(wnd->record(), &record);
  EXPECT_TRUE(wnd->button("btnOverlayCompass")->isChecked());
  EXPECT_FALSE(wnd->button("btnObserverImgOrientation")->isChecked());
  EXPECT_TRUE(wnd->button("btnObjectPsAng")->isChecked());
  EXPECT_EQ(wnd->popup("popupMagnifier")->currentText(), "4x");
  EXPECT_EQ(wnd->popup("popupCrosshairs")->currentText(), "13");
  EXPECT_EQ(wnd->popup("popupCompassPos")->currentText(), "Position: Bottom Middle");
  EXPECT_EQ(wnd->popup("popupCompassArrows")->currentText(), "Arrows: Only N-E");
  EXPECT_EQ(wnd->popup("popupFont")->count(), 3);
  EXPECT_EQ(wnd->popup("popupFontSize")->itemText(6), "16 pt");

  // The compass twice: written each time, back at 1.
  wnd->button("btnOverlayCompass")->click();
  EXPECT_EQ(record.overlayCompass, 0);
  EXPECT_EQ(ReadBinaryFile(FilePath())[4 + 21], 0);
  wnd->button("btnOverlayCompass")->click();
  EXPECT_EQ(record.overlayCompass, 1);
  EXPECT_TRUE(wnd->button("btnOverlayCompass")->isChecked());
  EXPECT_EQ(ReadBinaryFile(FilePath()), DefaultOverlayFile());

  // A popup, a line byte and a mask bit: the viewer's font follows, the file holds each change.
  wnd->popup("popupFontSize")->setCurrentIndex(3);
  wnd->popup("popupFont")->setCurrentIndex(1);
  wnd->button("btnObserverImgOrientation")->click();
  wnd->button("btnObjectAltAz")->click();
  float size = 0;
  std::string name;
  viewer_->getDlgImgViewer()->GetOverlayFont(&size, &name);
  EXPECT_EQ(size, 13.0f);
  EXPECT_EQ(name, "Courier New");
  std::string expected = DefaultOverlayFile();
  PutLE32(expected, 4 + 24, 1);
  PutLE32(expected, 4 + 28, 3);
  expected[4 + 16] = 1;
  PutLE32(expected, 4 + 48, 0xFF & ~(1u << 3));
  EXPECT_EQ(ReadBinaryFile(FilePath()), expected);
  EXPECT_FALSE(wnd->button("btnObjectAltAz")->isChecked());

  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "overlay_settings.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);
}

TEST_F(WndOverlaySettingsTest, FilesLoadAsTheTableSays) {
  struct Case {
    const char* what;
    std::string file;
    uint32_t mask;
    int compassPosition;
    int magnifier;
  };
  std::string cleared = DefaultOverlayFile();
  PutLE32(cleared, 4 + 48, 0x06);
  PutLE32(cleared, 4 + 40, 0);
  std::string foreign = DefaultOverlayFile(0x20005);
  PutLE32(foreign, 4 + 32, 5);
  PutLE32(foreign, 4 + 48, 0x06);
  const Case cases[] = {
      {"mask without bit 0", cleared, 0xFF, 0, 2},
      {"version 0x20005", foreign, 0xFF, 1, 2},
  };
  for (const Case& c : cases) {
    WriteBinaryFile(FilePath(), c.file);
    WndOverlaySettings* wnd = OpenOverlaySettings();
    ASSERT_NE(wnd, nullptr) << c.what;
    const SETTINGS_IMG_OVERLAY& record = *wnd->record();
    EXPECT_EQ(record.objectInfoMask, c.mask) << c.what;
    EXPECT_EQ(record.compassPosition, c.compassPosition) << c.what;
    EXPECT_EQ(record.magnifierLevel, c.magnifier) << c.what;
    EXPECT_TRUE(wnd->button("btnOverlayObjectInfo")->isChecked()) << c.what;
    EXPECT_TRUE(wnd->button("btnObjectElongPhase")->isChecked()) << c.what;
    EXPECT_EQ(ReadBinaryFile(FilePath()), c.file) << "opening writes nothing: " << c.what;
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
  }
}

}  // namespace
