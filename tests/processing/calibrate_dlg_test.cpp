// The calibration settings file against bytes written by hand (current and older layouts, foreign
// versions, unterminated paths) and the window logic: controls, checks, and what OK saves or starts.
#include "processing/calibrate_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "core/window_controller_link.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// A record laid out by hand at the documented offsets: bias file "/b.fit", darks from "/darks",
// calibrate and optimize dark, flat file "/f.fit", pseudo flat, scale 2.5 on, offset 100 on.
std::vector<uint8_t> HandWrittenCalibrateRecord(size_t size) {
  // Bytes that no line below sets stay 0. The tests compare saved files with this image as a
  // whole, so gaps between fields and the tail after a path must be zero in a saved file too.
  std::vector<uint8_t> r(size, 0);
  // Copies the characters without their terminator; the zero fill supplies the NUL after them.
  const auto text = [&r](size_t at, const char* s) { std::memcpy(r.data() + at, s, std::strlen(s)); };
  WriteLE<int32_t>(r.data() + 0, 1);
  text(4, "/b.fit");
  WriteLE<int32_t>(r.data() + 4100, 2);
  text(4104, "/darks");
  r[8200] = 1;
  r[8201] = 1;
  WriteLE<int32_t>(r.data() + 8204, 1);
  text(8208, "/f.fit");
  r[12305] = 1;
  r[12308] = 1;
  WriteLE<double>(r.data() + 12312, 2.5);
  r[12320] = 1;
  // The double covers bytes 12328 to 12335, so a record of 12335 bytes would be overrun by one
  // byte without this check.
  if (size >= 12336) WriteLE<double>(r.data() + 12328, 100.0);  // a short record ends inside it
  // Byte 12336 exists only from a size of 12337 up, so the older record of 12336 bytes ends just
  // before the fix lines flag. The invert pixels flag at 12376 is left out of it the same way.
  if (size > 12336) r[12336] = 1;
  if (size > 12376) r[12376] = 1;
  return r;
}

// The file is a little-endian 4-byte version followed by the record, so offset N of the record is
// offset 4 + N of the file. A 12400-byte record makes a file of 12404 bytes.
std::vector<uint8_t> CalibrateFile(uint32_t version, size_t size) {
  std::vector<uint8_t> bytes(4);
  WriteLE<uint32_t>(bytes.data(), version);
  const std::vector<uint8_t> record = HandWrittenCalibrateRecord(size);
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

std::string CalibratePath() { return BuildSettingsFilePath(kCalibrateSettingsFile, false); }

// Compares whole structs, padding included, so this holds only while InitCalibrateSettings gives
// the same value to every byte and a refused read leaves the struct in that state.
void ExpectCalibrateDefaults(const SETTINGS_CALIBRATE& s) {
  SETTINGS_CALIBRATE d;
  InitCalibrateSettings(&d);
  EXPECT_EQ(std::memcmp(&s, &d, sizeof d), 0);
  // The comparison above only sets one initialised struct against another; this pins an actual
  // default value.
  EXPECT_EQ(s.scale, 1.0);
}

TEST(SettingsCalibrate, CurrentAndOlderLayoutsAgainstHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  testsupport::WriteBytes(CalibratePath(), CalibrateFile(0x20003, 12400));
  SETTINGS_CALIBRATE s;
  ASSERT_TRUE(ReadCalibrateSettings(&s));
  EXPECT_EQ(s.biasMode, 1);
  EXPECT_STREQ(s.biasPath, "/b.fit");
  EXPECT_EQ(s.darkMode, 2);
  EXPECT_STREQ(s.darkPath, "/darks");
  EXPECT_EQ(s.calibrateDark, 1);
  EXPECT_EQ(s.optimizeDark, 1);
  EXPECT_EQ(s.flatMode, 1);
  EXPECT_STREQ(s.flatPath, "/f.fit");
  EXPECT_EQ(s.applyPseudoFlat, 1);
  EXPECT_EQ(s.applyScale, 1);
  EXPECT_EQ(s.scale, 2.5);
  EXPECT_EQ(s.applyOffset, 1);
  EXPECT_EQ(s.offset, 100.0);
  EXPECT_EQ(s.fixLines, 1);
  EXPECT_EQ(s.invertPixels, 1);
  // With the file gone, the bytes compared next can only come from the save.
  std::filesystem::remove(CalibratePath());
  ASSERT_TRUE(SaveCalibrateSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(CalibratePath()), CalibrateFile(0x20003, 12400));

  // The older record: everything up to the offset, fix lines and invert pixels off; saved anew as
  // the current layout.
  testsupport::WriteBytes(CalibratePath(), CalibrateFile(0x20001, 12336));
  // s still holds 1 in fixLines and invertPixels from the first read, so the zeros below show that
  // reading an older record resets them and does not just leave them alone.
  ASSERT_TRUE(ReadCalibrateSettings(&s));
  EXPECT_STREQ(s.darkPath, "/darks");
  EXPECT_EQ(s.offset, 100.0);
  EXPECT_EQ(s.fixLines, 0);
  EXPECT_EQ(s.invertPixels, 0);
  ASSERT_TRUE(SaveCalibrateSettings(s));
  std::vector<uint8_t> expected = CalibrateFile(0x20003, 12400);
  // The saved file has the current version and length, and differs from the full record only in
  // the two flags the older layout lacks. The 4 skips the version.
  expected[4 + 12336] = 0;
  expected[4 + 12376] = 0;
  EXPECT_EQ(testsupport::ReadBytes(CalibratePath()), expected);
}

TEST(SettingsCalibrate, ForeignShortAndMissingFilesKeepTheDefaults) {
  testsupport::ScopedAppData appData;
  SETTINGS_CALIBRATE s;
  // s is uninitialised and no file exists yet: a read that returns false must still fill in the
  // defaults.
  EXPECT_FALSE(ReadCalibrateSettings(&s));
  ExpectCalibrateDefaults(s);
  struct Case {
    uint32_t version;
    size_t size;
  };
  // 0x20002 lies between the two accepted versions and is refused all the same, so versions are
  // matched exactly and not as a range. The last two rows are one byte short of the 12400 and
  // 12336 bytes their versions need.
  const Case cases[] = {{0x20002, 12400}, {0x1FFFF, 12400}, {0x20003, 12399}, {0x20001, 12335}};
  for (const Case& c : cases) {
    testsupport::WriteBytes(CalibratePath(), CalibrateFile(c.version, c.size));
    EXPECT_FALSE(ReadCalibrateSettings(&s)) << std::hex << c.version << " " << std::dec << c.size;
    ExpectCalibrateDefaults(s);
  }
}

TEST(SettingsCalibrate, UnterminatedPathsEndInANul) {
  testsupport::ScopedAppData appData;
  std::vector<uint8_t> bytes = CalibrateFile(0x20003, 12400);
  // Fills the three path fields to their last byte, leaving no NUL inside them; the extra 4 skips
  // the version.
  for (const size_t at : {4u, 4104u, 8208u}) std::memset(bytes.data() + 4 + at, 'a', kCalibratePathSize);
  testsupport::WriteBytes(CalibratePath(), bytes);
  SETTINGS_CALIBRATE s;
  ASSERT_TRUE(ReadCalibrateSettings(&s));
  // The last byte of each field gives way to the terminator, which costs one character. Without it
  // strlen would run on into the fields behind the path.
  for (const char* path : {s.biasPath, s.darkPath, s.flatPath}) EXPECT_EQ(std::strlen(path), kCalibratePathSize - 1);
}

TEST(SettingsCalibrate, TheProfilesCopyIsReadWhenItsFlagIsSet) {
  testsupport::ScopedAppData appData;
  testsupport::WriteBytes(CalibratePath(), CalibrateFile(0x20003, 12400));
  // The two files differ only in the scale, 2.5 against 4.0, so the scale that is read tells which
  // file it came from.
  std::vector<uint8_t> profile = CalibrateFile(0x20003, 12400);
  WriteLE<double>(profile.data() + 4 + 12312, 4.0);
  testsupport::WriteBytes(BuildSettingsFilePath(kCalibrateSettingsFile, true), profile);
  SETTINGS_CALIBRATE s;
  ASSERT_TRUE(ReadCalibrateSettings(&s));
  EXPECT_EQ(s.scale, 2.5) << "flag not set";
  WritePerObservatoryFlag(kCalibrateSettingsFile, 1);
  ASSERT_TRUE(ReadCalibrateSettings(&s));
  EXPECT_EQ(s.scale, 4.0);
  s.scale = 3.0;
  // With the flag set, a save writes both copies, so the shared file also changes from 2.5 to 3.0.
  ASSERT_TRUE(SaveCalibrateSettings(s));
  for (const bool perObservatory : {false, true}) {
    const std::vector<uint8_t> bytes =
        testsupport::ReadBytes(BuildSettingsFilePath(kCalibrateSettingsFile, perObservatory));
    // Stops the test before the read below could go past the end of a short file.
    ASSERT_EQ(bytes.size(), 4u + 12400);
    EXPECT_EQ(ReadLE<double>(bytes.data() + 4 + 12312), 3.0);
  }
}

// Stands in for the window, the host and the controller link in one object. Calls from the dialog
// are stored or counted in the public members, and a test types into a field by assigning to the
// same members.
class FakeCalibrateWindow : public CalibrateView, public CalibrateHost, public WindowControllerLink {
 public:
  void ShowControls(const CALIBRATE_CONTROLS& c) override { controls = c; }
  // Throws for a frame whose text was never set, so the dialog has to fill a path field before it
  // reads it.
  std::string GetPathText(CalibrateFrame frame) const override { return paths.at(frame); }
  void SetPathText(CalibrateFrame frame, const std::string& text) override { paths[frame] = text; }
  std::string GetScaleText() const override { return scale; }
  void SetScaleText(const std::string& text) override { scale = text; }
  std::string GetOffsetText() const override { return offset; }
  void SetOffsetText(const std::string& text) override { offset = text; }
  std::string ChooseFitsFile() override { return "/chosen.fit"; }
  std::string ChooseFolder() override { return "/chosen"; }
  void ShowPseudoFlatSettings() override { ++pseudoFlatShown; }
  int GetImageCount() override { return images; }
  void RunCalibrateResize(int step) override { runs.push_back(step); }
  // Adds 1 for a request to show and 0 for a request to hide.
  void ShowWndLineFixer(bool show) override { lineFixerShown += show; }
  void OrderFront() override {}
  void OrderOut() override {}
  // Only counts; the object stays usable, so a test can press OK several times on one dialog.
  void RequestClose() override { ++closes; }

  CALIBRATE_CONTROLS controls;
  std::map<CalibrateFrame, std::string> paths;
  std::string scale, offset;
  int pseudoFlatShown = 0, lineFixerShown = 0, images = 0, closes = 0;
  std::vector<int> runs;
};

class CalibrateDlgTest : public ::testing::Test {
 protected:
  // The thread is marked and the window linked before OnLoad, which fills the controls and fields
  // that the tests read first.
  void SetUp() override {
    platform::MarkMainThread();
    dlg_.SetWnd(&wnd_);
    dlg_.OnLoad();
  }
  // Reads back from disk, not from the dialog. The result of the read is ignored and a missing
  // file yields defaults, so tests that need to know whether anything was saved check that the
  // file exists.
  SETTINGS_CALIBRATE Stored() const {
    SETTINGS_CALIBRATE s;
    ReadCalibrateSettings(&s);
    return s;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakeCalibrateWindow wnd_;
  // Holds two pointers to wnd_, so it has to be declared after it: members are built in this order
  // and destroyed in reverse.
  CCalibrateDlg dlg_{&wnd_, &wnd_};
};

TEST_F(CalibrateDlgTest, ControlsFollowTheModesAndToggles) {
  EXPECT_EQ(wnd_.scale, "1.00");
  EXPECT_EQ(wnd_.offset, "0.00");
  EXPECT_TRUE(wnd_.controls.skipBias && wnd_.controls.skipDark && wnd_.controls.skipFlat);
  EXPECT_FALSE(wnd_.controls.biasPathEnabled || wnd_.controls.darkPathEnabled || wnd_.controls.flatPathEnabled);
  dlg_.OnApplyBias();
  EXPECT_TRUE(wnd_.controls.applyBias && wnd_.controls.biasPathEnabled && !wnd_.controls.skipBias);
  dlg_.OnAutoSelectDark();
  EXPECT_TRUE(wnd_.controls.autoSelectDark && wnd_.controls.darkPathEnabled);
  dlg_.OnApplyFlat();
  EXPECT_TRUE(wnd_.controls.applyFlat && wnd_.controls.flatPathEnabled);
  dlg_.OnApplyPseudoFlat();
  EXPECT_TRUE(wnd_.controls.pseudoFlatSettingsEnabled);
  dlg_.OnApplyScale();
  dlg_.OnFixLines();
  EXPECT_TRUE(wnd_.controls.scaleEnabled && wnd_.controls.fixLines && !wnd_.controls.offsetEnabled);
  // The handler toggles, so a second call takes the tick away again.
  dlg_.OnFixLines();
  EXPECT_FALSE(wnd_.controls.fixLines);

  // Browsing: a folder chooser for the dark folder, a file chooser for a flat file; the field only.
  dlg_.OnBrowse(CalibrateFrame::kDark);
  dlg_.OnBrowse(CalibrateFrame::kFlat);
  EXPECT_EQ(wnd_.paths[CalibrateFrame::kDark], "/chosen");
  EXPECT_EQ(wnd_.paths[CalibrateFrame::kFlat], "/chosen.fit");
  // Browsing changed the field to "/chosen" while the settings still hold an empty path; field
  // texts reach the settings when they are saved.
  EXPECT_STREQ(dlg_.GetSettings().darkPath, "");

  dlg_.OnPseudoFlatSettings();
  dlg_.OnLineFixerSettings();
  EXPECT_EQ(wnd_.pseudoFlatShown, 1);
  EXPECT_EQ(wnd_.lineFixerShown, 1);

  dlg_.OnMakeUnique();
  EXPECT_TRUE(wnd_.controls.makeUnique);
  EXPECT_EQ(ReadPerObservatoryFlag(kCalibrateSettingsFile), 1);
  dlg_.OnLoadDefaults();
  EXPECT_TRUE(wnd_.controls.skipBias);
  EXPECT_FALSE(std::filesystem::exists(CalibratePath())) << "defaults are not saved";
}

TEST_F(CalibrateDlgTest, MissingPathsAreRefusedInOrder) {
  struct Case {
    // 0 is skip, 1 a single file and 2 a folder; bias has no folder mode.
    int bias, dark, flat;
    const char* message;
  };
  // The first row lacks all three paths and the second lacks two, yet one message is expected for
  // each: the check goes bias, dark, flat and stops at the first missing path.
  const Case cases[] = {
      {1, 2, 2, "Please specify path to bias frame"},
      {0, 2, 1, "Please specify path to a directory of dark frames"},
      {0, 1, 2, "Please specify path to dark frame"},
      {0, 0, 2, "Please specify path to a directory of flat frames"},
      {0, 0, 1, "Please specify path to flat frame"},
  };
  for (const Case& c : cases) {
    // The dialog keeps its modes from one row to the next, so each row sets all three, skips
    // included.
    c.bias ? dlg_.OnApplyBias() : dlg_.OnSkipBias();
    c.dark == 2 ? dlg_.OnAutoSelectDark() : c.dark == 1 ? dlg_.OnApplyDark() : dlg_.OnSkipDark();
    c.flat == 2 ? dlg_.OnAutoSelectFlat() : c.flat == 1 ? dlg_.OnApplyFlat() : dlg_.OnSkipFlat();
    const size_t before = alerts_.Count();
    EXPECT_FALSE(dlg_.OnOK());
    ASSERT_EQ(alerts_.Count(), before + 1);
    const auto alert = alerts_.Alerts().back().request;
    EXPECT_EQ(alert.caption, "Error");
    EXPECT_EQ(alert.text, c.message);
    EXPECT_EQ(alert.style, MessageBoxStyle::kCritical);
  }
  EXPECT_FALSE(std::filesystem::exists(CalibratePath())) << "nothing saved";
  EXPECT_EQ(wnd_.closes, 0);
  EXPECT_TRUE(wnd_.runs.empty());

  // A path longer than the record holds is refused, not cut.
  dlg_.OnSkipFlat();
  // This many characters leave no room for the terminator. The last row left bias on skip, so the
  // length is checked even for a path that is not in use.
  wnd_.paths[CalibrateFrame::kBias] = std::string(kCalibratePathSize, 'p');
  EXPECT_FALSE(dlg_.OnSaveSettings());
  EXPECT_EQ(alerts_.Alerts().back().request.text, "The path to the bias frame is too long");
  EXPECT_FALSE(std::filesystem::exists(CalibratePath()));
  // The longest path the record holds is kept whole.
  wnd_.paths[CalibrateFrame::kBias] = std::string(kCalibratePathSize - 1, 'p');
  EXPECT_TRUE(dlg_.OnSaveSettings());
  EXPECT_EQ(std::string(Stored().biasPath), wnd_.paths[CalibrateFrame::kBias]);
}

TEST_F(CalibrateDlgTest, OkSavesTheFieldsAndStartsTheRunOnlyWithImages) {
  dlg_.OnApplyOffset();
  dlg_.OnApplyScale();
  wnd_.offset = "12.7";
  wnd_.scale = "1.5";
  // The bias mode is still skip; its path is stored anyway.
  wnd_.paths[CalibrateFrame::kBias] = "/bias.fit";
  // No images: saved, told, closed.
  ASSERT_TRUE(dlg_.OnOK());
  // The offset is cut to a whole number, 12.7 to 12, while the scale keeps its fraction.
  EXPECT_EQ(Stored().offset, 12.0);
  EXPECT_EQ(Stored().scale, 1.5);
  EXPECT_STREQ(Stored().biasPath, "/bias.fit");
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(alerts_.Alerts()[0].request.text,
            "Settings saved OK\r\nIf you were intending to perform calibration, please add at least one image to the "
            "image list.");
  EXPECT_EQ(wnd_.closes, 1);
  EXPECT_TRUE(wnd_.runs.empty());

  // With images: the run with step 1, which closes the window itself.
  wnd_.images = 3;
  ASSERT_TRUE(dlg_.OnOK());
  EXPECT_EQ(wnd_.runs, std::vector<int>{1});
  EXPECT_EQ(wnd_.closes, 1);

  // Settings only: saved and closed, never a run.
  dlg_.SetSettingsOnly(true);
  wnd_.offset = "-3";
  // Three images are still in the list, so it is the settings-only switch that prevents the run
  // here. It also keeps the hint about adding images away, and the alert count stays at 1.
  ASSERT_TRUE(dlg_.OnOK());
  EXPECT_EQ(Stored().offset, -3.0);
  EXPECT_EQ(wnd_.runs.size(), 1u);
  EXPECT_EQ(wnd_.closes, 2);
  EXPECT_EQ(alerts_.Count(), 1u);
}

}  // namespace
