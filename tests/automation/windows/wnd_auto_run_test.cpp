// The auto-run settings window offscreen over the real main object: opened from Settings >
// "Auto-Run", it shows the record, refuses a track count or object streak out of range, writes
// the record on OK (bytes checked against the record's table) and nothing on Cancel, opens the
// override template, and its saved settings run the program over a copy of the sample to both
// movers without an override file.
#include "automation/windows/wnd_auto_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "automation/auto_run_settings.h"
#include "automation/windows/wnd_override_file.h"
#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "support/demo_settings.h"
#include "support/file_bytes.h"
#include "support/norvex_program.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/sanitized_build.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBinaryFile;

// Copies the value's raw bytes to a record offset; the 4 added skips the version word at the front
// of the file. Callers name T because it fixes the width written: Put<double>(bytes, 40, 220)
// stores eight bytes of a double, where a deduced int would store four. The string does not grow,
// so 4 + offset + sizeof(T) must stay within its length.
template <class T>
void Put(std::string& bytes, size_t offset, T value) {
  std::memcpy(&bytes[4 + offset], &value, sizeof value);
}

// The settings file of the record's defaults, laid out from the table by hand (version 0x20007).
std::string DefaultAutoRunFile() {
  // Four bytes of version and 144 of record, zeroed first. An offset that gets no Put below is
  // therefore expected to be zero in the file, padding included, since the test compares the whole
  // string.
  std::string bytes(4 + 144, '\0');
  const uint32_t version = 0x20007;
  std::memcpy(&bytes[0], &version, 4);
  Put<uint8_t>(bytes, 0, 1);
  Put<uint8_t>(bytes, 1, 1);
  Put<uint8_t>(bytes, 2, 1);
  Put<int32_t>(bytes, 4, 50);
  Put<double>(bytes, 16, 0.2);
  Put<double>(bytes, 24, 0.8);
  Put<double>(bytes, 40, 220);
  Put<double>(bytes, 48, 340);
  Put<int32_t>(bytes, 60, 67);
  Put<uint8_t>(bytes, 64, 1);
  Put<int32_t>(bytes, 68, 60);
  Put<uint8_t>(bytes, 72, 1);
  Put<int32_t>(bytes, 76, 3);
  Put<int32_t>(bytes, 80, 300);
  Put<int32_t>(bytes, 84, 3);
  Put<double>(bytes, 88, 4.0);
  Put<double>(bytes, 112, -1);
  Put<int32_t>(bytes, 132, -1);
  Put<int32_t>(bytes, 136, 3);
  return bytes;
}

// The event carries the widget's centre in local and in global coordinates. sendEvent delivers it
// before returning and takes no ownership, so the event can live on the stack and the caller can
// check the result on the next line.
void DoubleClick(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent event(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

class WndAutoRunTest : public NorvexTest {
 protected:
  WndAutoRun* OpenFromSettingsMenu() {
    // Built on the first call and kept for the rest of the test, so a test that closes the window
    // and opens it again goes through the same menu bar.
    if (!bar_) {
      bar_ = std::make_unique<QMenuBar>();
      QAction* cluster = BuildMainMenu(bar_.get(), norvex());
      norvex().setMainMenu(bar_.get(), cluster);
    }
    QAction* item = FindMenuItem(*bar_, "Settings", "Auto-Run");
    // A missing menu item comes back as a null window, which the callers' ASSERT_NE reports,
    // instead of a trigger through a null pointer.
    if (!item) return nullptr;
    item->trigger();
    Flush();
    // The cast gives null when no window is registered under the name and also when the window
    // there is of another class, such as a placeholder. One null check in the test covers both.
    return dynamic_cast<WndAutoRun*>(norvex().getWindow("WndAutoRun"));
  }
  void TearDown() override {
    // The runner is static and would outlive the test, while the lambda a test installs refers to
    // that test's local variables. The menu bar was built on norvex(), so it is released before
    // the base fixture tears down.
    FileChooser::setPanelRunner({});
    bar_.reset();
    NorvexTest::TearDown();
  }
  static bool SettingsFileExists() { return fs::exists(AutoRunSettingsPath()); }

  std::unique_ptr<QMenuBar> bar_;
};

TEST_F(WndAutoRunTest, RefusesOutOfRangeFieldsThenOkWritesTheRecordAndCancelWritesNothing) {
  testsupport::RecordingMessageBox alerts;
  WndAutoRun* wnd = OpenFromSettingsMenu();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->getDlgAutoRun(), core().GetAutoRunDlg());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_auto_run");
  EXPECT_EQ(wnd->field("txtNumTracksVerify")->text(), "300");
  EXPECT_EQ(wnd->field("txtMaxObjStreak")->text(), "4.0");
  EXPECT_EQ(wnd->field("txtSpeedStart")->text(), "000.2");
  EXPECT_EQ(wnd->field("txtPAStop")->text(), "340.0");
  // The speed fields are locked while the speed limit is off, which is the default. The test ticks
  // chkLimitSpeed further down before it enters speeds.
  EXPECT_FALSE(wnd->field("txtSpeedStart")->isEnabled());
  EXPECT_EQ(wnd->field("txtGranularity")->text(), "67%");
  EXPECT_EQ(wnd->combo("comboMinConf")->currentText(), "Medium");
  EXPECT_EQ(wnd->combo("comboImgSel")->count(), 15);
  EXPECT_EQ(wnd->combo("comboImgSel")->itemText(14), "First 30");
  EXPECT_EQ(wnd->combo("comboMultithreading")->currentText(), "3");
  EXPECT_TRUE(wnd->check("chkSynthetic")->isChecked());
  EXPECT_FALSE(wnd->check("chkFAST")->isChecked());

  // Unticking observations unticks and disables snapshots; ticking again leaves them off.
  wnd->check("chkCreateObs")->click();
  EXPECT_FALSE(wnd->check("chkCreateSnapshots")->isChecked());
  EXPECT_FALSE(wnd->check("chkCreateSnapshots")->isEnabled());
  wnd->check("chkCreateObs")->click();
  EXPECT_TRUE(wnd->check("chkCreateSnapshots")->isEnabled());
  EXPECT_FALSE(wnd->check("chkCreateSnapshots")->isChecked());
  // Puts the snapshots box back to its default of ticked. The file comparison at the end relies on
  // this, because it expects the bytes at offsets 1 and 2 unchanged.
  wnd->check("chkCreateSnapshots")->click();

  // The granularity slider: moved, then put back to 67 by a double click.
  wnd->check("chkForceGranularity")->click();
  wnd->sliderGranularity()->setValue(30);
  EXPECT_EQ(wnd->field("txtGranularity")->text(), "30%");
  DoubleClick(wnd->sliderGranularity());
  EXPECT_EQ(wnd->sliderGranularity()->value(), 67);
  EXPECT_EQ(wnd->field("txtGranularity")->text(), "67%");

  struct Refusal {
    const char* field;
    const char* text;
    const char* message;
  };
  // The refused values lie just under the limits, 0 and 0.9, with one negative count. The limits
  // themselves, 1 and 1.0, are entered later and must be accepted, so both sides of each bound are
  // covered.
  const Refusal refusals[] = {
      {"txtNumTracksVerify", "0", "Number of tracks to verify must be at least 1"},
      {"txtNumTracksVerify", "-5", "Number of tracks to verify must be at least 1"},
      {"txtMaxObjStreak", "0.9", "Max object streak must be at least 1.0 pixel"},
  };
  for (const Refusal& r : refusals) {
    // The accepted text is put back at the end of each round, so that a round has one bad field
    // only. With "-5" left in the track count, the round for the object streak could be refused
    // for the wrong field.
    const QString kept = wnd->field(r.field)->text();
    wnd->field(r.field)->setText(r.text);
    wnd->button("btnOK")->click();
    Flush();
    // Stops the test before back() is called on an empty list.
    ASSERT_GE(alerts.Count(), 1u);
    EXPECT_EQ(alerts.Alerts().back().request.caption, "Error");
    EXPECT_EQ(alerts.Alerts().back().request.text, r.message);
    EXPECT_NE(norvex().getWindow("WndAutoRun"), nullptr) << "the window stays open";
    EXPECT_FALSE(SettingsFileExists()) << r.text;
    wnd->field(r.field)->setText(kept);
  }
  // One box for each refused OK, three in all: a second message for the same press would show up
  // here.
  EXPECT_EQ(alerts.Count(), std::size(refusals));

  // Accepted values: each field, pop-up and box lands at its offset.
  wnd->check("chkPerformExpress")->click();
  wnd->check("chkLimitSpeed")->click();
  wnd->field("txtSpeedStart")->setText("1.5");
  wnd->field("txtSpeedStop")->setText("6");
  wnd->field("txtNumTracksVerify")->setText("1");
  wnd->field("txtMaxObjStreak")->setText("1.0");
  wnd->field("txtDetectionThreshold")->setText("42");
  // In Qt, setCurrentIndex changes the selection but does not emit activated, which is kept for a
  // choice by the user. The test emits it by hand, so a handler connected to that signal runs as
  // it would for a real choice.
  wnd->combo("comboMinConf")->setCurrentIndex(4);
  emit wnd->combo("comboMinConf")->activated(4);
  wnd->combo("comboImgSel")->setCurrentIndex(11);
  emit wnd->combo("comboImgSel")->activated(11);
  wnd->combo("comboMultithreading")->setCurrentIndex(5);
  emit wnd->combo("comboMultithreading")->activated(5);
  wnd->check("chkFAST")->click();
  // Ticking FAST has unticked synthetic: the two boxes exclude each other. This is why bit 2 is
  // absent from the flags expected at offset 136.
  EXPECT_FALSE(wnd->check("chkSynthetic")->isChecked());
  wnd->check("chkOperateInBackground")->click();
  testsupport::TempDir dir;
  // Grabbed before OK is pressed, because OK closes the window and wnd must not be used after
  // that.
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "auto_run.png").string()).width(), 100);
  wnd->button("btnOK")->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndAutoRun"), nullptr) << "OK closes the window";
  // Starts from the defaults and changes only what the test changed, so the comparison also proves
  // that the other bytes kept their values.
  std::string expected = DefaultAutoRunFile();
  Put<uint8_t>(expected, 0, 0);
  Put<uint8_t>(expected, 8, 1);
  Put<double>(expected, 16, 1.5);
  Put<double>(expected, 24, 6.0);
  // Two bytes go from 0 to 1, this one and the one at offset 8, for two boxes that were ticked:
  // the speed limit and the forced granularity. The second was ticked back in the slider part,
  // before the refusals.
  Put<uint8_t>(expected, 56, 1);
  Put<int32_t>(expected, 4, 42);
  Put<int32_t>(expected, 80, 1);
  Put<double>(expected, 88, 1.0);
  Put<int32_t>(expected, 84, 4);
  Put<int32_t>(expected, 104, 11);
  // The stored number is not the index of the pop-up: index 5 is written as 7. The confidence and
  // image pop-ups above do store their index, 4 and 11.
  Put<int32_t>(expected, 76, 7);
  // The default flags are 3, that is 1 | 2. Bit 2 goes with the synthetic box, and FAST and
  // background operation add 4 and 8, so 13 is expected.
  Put<int32_t>(expected, 136, 1 | 4 | 8);
  EXPECT_EQ(ReadBinaryFile(AutoRunSettingsPath()), expected);
}

TEST_F(WndAutoRunTest, CancelWritesNothingAndCreateOverrideShowsTheTemplateOfTheShownValues) {
  testsupport::RecordingMessageBox alerts;
  WndAutoRun* wnd = OpenFromSettingsMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->check("chkTracker")->click();
  EXPECT_FALSE(wnd->check("chkCreateObs")->isEnabled());
  EXPECT_FALSE(wnd->check("chkSynthetic")->isEnabled());
  wnd->button("btnCancel")->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndAutoRun"), nullptr);
  EXPECT_FALSE(SettingsFileExists()) << "Cancel writes nothing";

  wnd = OpenFromSettingsMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->check("chkTracker")->isChecked()) << "Cancel leaves the change in memory, only not in the file";
  // Ticks the tracker again, since the cancelled change is still in memory; the template is
  // expected to say RUN_TRACKER=TRUE.
  wnd->check("chkTracker")->click();
  wnd->field("txtDetectionThreshold")->setText("61");
  wnd->button("btnCreateOverride")->click();
  Flush();
  auto* over = dynamic_cast<WndOverrideFile*>(norvex().getWindow("WndOverrideFile"));
  ASSERT_NE(over, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(over->window()->frameAutosaveName(), "autosave_wnd_override_file");
  const std::string shown = over->txtOverride()->toPlainText().toStdString();
  // The line breaks at both ends make each search match a whole line, so SENSITIVITY_LEVEL=61
  // would not be found inside a longer value or behind a comment sign.
  for (const char* line : {"\nRUN_TRACKER=TRUE\n", "\nSENSITIVITY_LEVEL=61\n", "\nSPEED_START=0.200000\n",
                           "\nOBJ_MATCH_PA=CURRENT_VALUE\n"}) {
    EXPECT_NE(shown.find(line), std::string::npos) << line << shown;
  }
  // The two comparisons work as a pair. If the heading were missing, find would return npos, the
  // largest value: this line would still pass, but the next would fail.
  EXPECT_LT(shown.find("SENSITIVITY_LEVEL"), shown.find("# Optional items"));
  EXPECT_GT(shown.find("OBJ_MATCH_PA"), shown.find("# Optional items"));
  EXPECT_FALSE(SettingsFileExists()) << "the template saves no settings";

  // Save: the edited text with CR LF line ends; a path that cannot be written is refused.
  testsupport::TempDir dir;
  over->txtOverride()->setPlainText("RUN_TRACKER=FALSE\nCLOSE_ON_FINISH=TRUE");
  std::string chosen = (dir / "override.txt").string();
  // The lambda holds chosen by reference, so assigning a new path later redirects the second save
  // without installing another runner.
  FileChooser::setPanelRunner(
      [&](const FileChooserPanel&) { return std::optional<std::vector<std::string>>(std::vector<std::string>{chosen}); });
  over->btnSave()->click();
  // Both line ends are checked: the one between the lines becomes CR LF, and the last line gets a
  // CR LF that the edited text did not have.
  EXPECT_EQ(ReadBinaryFile(chosen), "RUN_TRACKER=FALSE\r\nCLOSE_ON_FINISH=TRUE\r\n");
  EXPECT_EQ(alerts.Count(), 0u);
  // The folder "missing" is never created, so the file cannot be opened for writing.
  chosen = (dir / "missing" / "override.txt").string();
  over->btnSave()->click();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Unable to open file for writing");
  EXPECT_GT(GrabWindowToPng(*over, (dir / "override_file.png").string()).width(), 100);
}

// The settings chosen in the window, with no override file and nothing written by tools/, run the
// program over a copy of the sample: both movers are found with their motions.
TEST_F(WndAutoRunTest, SavedSettingsRunTheSampleToBothMovers) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the sample run is checked by the program tests there");
  WndAutoRun* wnd = OpenFromSettingsMenu();
  ASSERT_NE(wnd, nullptr);
  // Express off, and the trial speeds limited to the span around the sample's movers (3 and 4.2
  // arcsec/min) to keep the run short.
  wnd->check("chkPerformExpress")->click();
  wnd->check("chkLimitSpeed")->click();
  wnd->field("txtSpeedStart")->setText("2");
  wnd->field("txtSpeedStop")->setText("6");
  wnd->button("btnOK")->click();
  Flush();
  ASSERT_TRUE(SettingsFileExists());

  testsupport::TempDir temp;
  const fs::path dataset = temp / "demofield";
  // The program runs over a copy, because its output folder and log are written next to the
  // dataset; in the temporary folder they go away with it.
  fs::copy(testsupport::SamplesDir() / "demofield", dataset, fs::copy_options::recursive);
  std::string error;
  ASSERT_TRUE(testsupport::WriteDemoSettings((testsupport::SamplesDir() / "catalog" / "gaia_edr3").string(), &error))
      << error;
  const platform::ChildResult result = testsupport::RunNorvex({"1", dataset.string()});
  SCOPED_TRACE(result.err);
  // Asserted before the exit status, which means something only for a child that ended by itself.
  ASSERT_TRUE(result.exited) << result.error;
  ASSERT_EQ(result.exitStatus, 0);
  const std::string log = ReadBinaryFile(temp / "log_norvex.txt");
  // Proves from the program's own log that no override file took part, so the run rests on the
  // settings saved in the window.
  EXPECT_NE(log.find("LoadOverrideFile: Unable to load override file"), std::string::npos) << log;
  const fs::path out = temp / "demofield_o";
  // rfind with position 0 can match only at the start of the text, so a result of 0 means "begins
  // with".
  EXPECT_EQ(ReadBinaryFile(out / "done.txt").rfind("Autorun complete.", 0), 0u);

  std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  std::istringstream csv(ReadBinaryFile(out / "tracks_ascii_all.csv"));
  std::string row;
  // Reads the heading row and drops it; the loop then sees tracks only.
  std::getline(csv, row);
  std::set<size_t> found;
  while (std::getline(csv, row)) {
    std::vector<std::string> fields;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    // The motion is read from the second and third cells, so a shorter row has to stop the test
    // before they are indexed.
    ASSERT_GE(fields.size(), 3u) << row;
    const int mover = testsupport::SampleMoverWithMotion(truth, std::stod(fields[1]), std::stod(fields[2]));
    // A set, so two tracks on the same mover count once: 0, 0, 1 gives a size of 2. A track that
    // matches no mover gives a negative number and is passed over, so extra tracks do not fail the
    // test.
    if (mover >= 0) found.insert(static_cast<size_t>(mover));
  }
  EXPECT_EQ(found.size(), truth["movers"].size()) << "both movers in the track list";
}

}  // namespace
}  // namespace windowtest
