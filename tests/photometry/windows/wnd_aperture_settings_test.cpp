// The aperture settings window offscreen over the real image viewer: opened from the viewer's
// Photometry > "Modify Aperture Settings", typed values are cut to their limits, the save replaces
// the controller's live record and writes the file (bytes checked against the record's table),
// the shared-aperture switch moves the window to the target, and closing keeps a waiting change.
#include "photometry/windows/wnd_aperture_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "photometry/aperture_settings_file.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

using namespace testsupport;

// Drives the aperture window through its widgets and compares three places that have to agree
// afterwards: the dialog's values, the record held by core() and the bytes of the settings file.
// Each test opens the window from the image viewer over one flat frame, types through Type() and
// clicks the check boxes. A typed change first waits in the dialog as a pending save, so the
// file's contents are compared only after a flush or after closing the window. ApertureFile()
// builds the expected bytes from a HandAperture, without using the program's own record type.
constexpr int kApertureImageSize = 64;

// Index 0 of each array is the target and index 1 the comparison star, while the two flags hold
// for both. A shape of 100 is a circle and 101 an ellipse.
struct HandAperture {
  double radius1[2], radius2[2], rotation[2], deadZone[2], skyAnnulus[2];
  int32_t shape[2];
  uint8_t same, large;
};

// Version 0x20001 and the 152 bytes at the offsets of the file's table.
std::string ApertureFile(const HandAperture& a) {
  // The zero fill matters: the tests compare all 156 bytes, so whatever is not set below, such as
  // bytes 93 to 131, has to be zero in the saved file too. The offsets count the version's 4
  // bytes, so radius1 fills bytes 4 to 19 and radius2 starts at 20.
  std::string bytes(4 + 152, '\0');
  const uint32_t version = 0x20001;
  std::memcpy(&bytes[0], &version, 4);
  std::memcpy(&bytes[4], a.radius1, 16);
  std::memcpy(&bytes[20], a.radius2, 16);
  std::memcpy(&bytes[36], a.rotation, 16);
  std::memcpy(&bytes[52], a.deadZone, 16);
  std::memcpy(&bytes[68], a.skyAnnulus, 16);
  std::memcpy(&bytes[84], a.shape, 8);
  bytes[92] = static_cast<char>(a.same);
  bytes[132] = static_cast<char>(a.large);
  return bytes;
}

// Both tests copy this and change only what they edited, so the comparison also proves that the
// other fields kept their values.
constexpr HandAperture kDefaults = {{4, 4}, {4, 4}, {0, 0}, {2, 2}, {9, 9}, {100, 100}, 1, 0};

// Types the text as a user does: the field changes and reports the edit.
void Type(QLineEdit* field, const QString& text) {
  // QLineEdit emits textEdited only for edits made by the user, not for setText(), so the signal
  // has to be sent by hand.
  field->setText(text);
  emit field->textEdited(text);
}

class WndApertureSettingsTest : public windowtest::NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    const std::vector<uint16_t> pixels(kApertureImageSize * kApertureImageSize, 1000);
    WriteBinaryFile(dir_ / "flat.fits", UnsignedInt16FitsBytes(kApertureImageSize, kApertureImageSize, pixels));
    ASSERT_EQ(harness_.Load((dir_ / "flat.fits").string()), IMG_LOAD_OK);
    // core() receives a bare pointer to an image that harness_ owns, which is why TearDown()
    // empties the list before the fixture's members are destroyed.
    core().SetImages({&harness_.image()});
  }
  // The viewer is closed and the events are flushed while its image still exists; only then is the
  // image list emptied. The base class comes last because core() is needed until then.
  void TearDown() override {
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // The settings window is a companion of the viewer, so it is looked up there and not through
  // core(). The result is null if either window is missing or has another type. viewer_ is kept so
  // that a test can close the companion later.
  WndApertureSettings* OpenFromViewer() {
    core().ShowDlgImgViewer();
    Flush();
    viewer_ = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
    if (!viewer_) return nullptr;
    viewer_->performMenuAction("onPhotometryModifyAperture");
    Flush();
    return dynamic_cast<WndApertureSettings*>(viewer_->getCompanion("WndApertureSettings"));
  }

  TempDir dir_;
  ImageHarness harness_{kApertureImageSize, kApertureImageSize};
  WndImgViewer* viewer_ = nullptr;
};

TEST_F(WndApertureSettingsTest, TypedValuesAreCutToTheirLimitsAndTheSaveWritesLiveRecordAndFile) {
  WndApertureSettings* wnd = OpenFromViewer();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  CApertureSettingsDlg* dlg = wnd->getDlgApertureSettings();
  EXPECT_EQ(wnd->window()->windowTitle(), "Aperture -- Target");
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_aperture_settings");
  EXPECT_TRUE(wnd->chkCircle()->isChecked());
  EXPECT_FALSE(wnd->text(ApertureField::kRadius2)->isEnabled()) << "a circle has one radius";
  EXPECT_FALSE(wnd->chkTypeCompStars()->isEnabled()) << "one aperture serves both";
  EXPECT_EQ(wnd->slider(ApertureField::kRadius1)->maximum(), 300);
  // The slider counts in tenths: a radius of 4 stands at 40, and the limit of 30 gives the maximum
  // of 300.
  EXPECT_EQ(wnd->slider(ApertureField::kRadius1)->value(), 40);
  EXPECT_EQ(wnd->text(ApertureField::kDeadZone)->text(), "2.000000");

  // Rows: the typed text, what is stored, what the field then shows.
  struct Row {
    ApertureField field;
    const char* typed;
    double stored;
    const char* shown;
  };
  // The order counts: kRadius1 ends at 6.5, which the check of the second radius after the loop
  // expects, and the 20 and -150 stay in the record until the file is compared.
  const Row rows[] = {
      {ApertureField::kRadius1, "45", 30, "30"},
      {ApertureField::kRadius1, "6.5", 6.5, "6.5"},
      {ApertureField::kSkyAnnulus, "25", 20, "20"},
      {ApertureField::kDeadZone, "-150", -150, "-150"},  // no lower bound: a fixed sky level
  };
  for (const Row& r : rows) {
    Type(wnd->text(r.field), r.typed);
    EXPECT_DOUBLE_EQ(dlg->Value(r.field), r.stored) << r.typed;
    EXPECT_EQ(wnd->text(r.field)->text(), r.shown) << r.typed;
  }
  EXPECT_EQ(wnd->text(ApertureField::kRadius2)->text(), "6.5") << "a circle's second radius follows";
  EXPECT_TRUE(dlg->IsSavePending());
  EXPECT_FALSE(std::filesystem::exists(ApertureSettingsFilePath()))
      << "nothing saved before the delay";

  // Large apertures admit 45; an ellipse's rotation of 300 degrees is saved as -60.
  wnd->chkLargeAperture()->click();
  // The same text was cut to 30 in the rows above, so the switch has to be clicked before it is
  // typed again.
  Type(wnd->text(ApertureField::kRadius1), "45");
  EXPECT_DOUBLE_EQ(dlg->Value(ApertureField::kRadius1), 45);
  wnd->chkEllipse()->click();
  EXPECT_TRUE(wnd->text(ApertureField::kRotation)->isEnabled());
  Type(wnd->text(ApertureField::kRadius2), "12");
  Type(wnd->text(ApertureField::kRotation), "300");
  ASSERT_TRUE(dlg->FlushPendingSave());
  // Only index 0 changes. Although one aperture serves both here, the comparison star's values are
  // still saved with their defaults.
  HandAperture expected = kDefaults;
  expected.radius1[0] = 45;
  expected.radius2[0] = 12;
  expected.rotation[0] = -60;
  expected.deadZone[0] = -150;
  expected.skyAnnulus[0] = 20;
  expected.shape[0] = 101;
  expected.large = 1;
  EXPECT_EQ(ReadBinaryFile(ApertureSettingsFilePath()), ApertureFile(expected));
  const APERTURE_SETTINGS live = core().GetApertureSettings();
  EXPECT_EQ(std::memcmp(&live, dlg->GetSettings(), sizeof live), 0) << "the live record is the saved one";

  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "aperture_settings.png").string());
  EXPECT_GT(grabbed.width(), 100);
}

TEST_F(WndApertureSettingsTest, SharedApertureReturnsToTheTargetAndClosingKeepsAWaitingChange) {
  WndApertureSettings* wnd = OpenFromViewer();
  ASSERT_NE(wnd, nullptr);
  CApertureSettingsDlg* dlg = wnd->getDlgApertureSettings();
  // The switch starts on, so this click separates the two apertures and the second click further
  // down joins them again.
  wnd->chkSameAperture()->click();
  EXPECT_TRUE(wnd->chkTypeCompStars()->isEnabled());
  wnd->chkTypeCompStars()->click();
  EXPECT_EQ(dlg->GetApertureType(), 1);
  EXPECT_EQ(wnd->window()->windowTitle(), "Aperture -- Comp Star");
  Type(wnd->text(ApertureField::kRadius1), "7");
  EXPECT_DOUBLE_EQ(dlg->GetSettings()->radius1[1], 7);
  EXPECT_DOUBLE_EQ(dlg->GetSettings()->radius1[0], 4);
  wnd->chkSameAperture()->click();
  EXPECT_EQ(dlg->GetApertureType(), 0);
  EXPECT_EQ(wnd->window()->windowTitle(), "Aperture -- Target");
  EXPECT_FALSE(wnd->chkTypeCompStars()->isEnabled());
  EXPECT_TRUE(wnd->chkTypeTarget()->isChecked());
  ASSERT_TRUE(dlg->IsSavePending());

  // Closed before the delay ends: the change is saved, not lost.
  viewer_->showCompanion("WndApertureSettings", false);
  Flush();
  // The same flag stays at its default of 1 because it was clicked twice. Joining the apertures
  // again does not copy or reset anything: the comparison star keeps its 7, in both radii because
  // its shape is a circle, and the target keeps its 4.
  HandAperture expected = kDefaults;
  expected.radius1[1] = 7;
  expected.radius2[1] = 7;
  EXPECT_EQ(ReadBinaryFile(ApertureSettingsFilePath()), ApertureFile(expected));
  EXPECT_DOUBLE_EQ(core().GetApertureSettings().radius1[1], 7);
}

}  // namespace
