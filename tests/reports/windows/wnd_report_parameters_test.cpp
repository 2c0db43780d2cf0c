// The report parameters window offscreen over the real main object: opened from Settings >
// "Report Parameters", it shows the saved record, refuses each text out of its limits with its
// message and writes nothing, OK writes the record (bytes checked against the record's table) and
// the controller re-reads it, and Cancel writes nothing.
#include "reports/windows/wnd_report_parameters.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// The values a record file is built from by RecordFile. The member order is the order of kSaved's
// initialiser list, not the byte order: measurers come first in the file, though third here.
struct HandRecord {
  std::string submitter, observers, measurers, alcdef, ac2;
  uint8_t omitFlux;
  int32_t fluxThreshold;
  uint8_t omitMedian;
  double medianThreshold;
  uint8_t overrideObserver;
};

// Version word 0x20003 and the 1680-byte record, laid out from the table by hand.
std::string RecordFile(const HandRecord& r) {
  // Starting from zeros gives every text its terminator and leaves padding and unlisted bytes at
  // 0. The tests compare whole files, so a leftover byte behind a shortened text would show up as
  // a difference.
  std::string bytes(4 + 1680, '\0');
  const uint32_t version = 0x20003;
  std::memcpy(&bytes[0], &version, 4);
  // Replacing as many bytes as the value holds keeps the file size unchanged. Nothing stops a long
  // value from running into its neighbour, so a text must fit its slot: 398 bytes of observers at
  // 400 end at 797 and leave two zeros before the submitter at 800.
  auto text = [&](size_t offset, const std::string& value) { bytes.replace(4 + offset, value.size(), value); };
  text(0, r.measurers);
  text(400, r.observers);
  text(800, r.submitter);
  text(1200, r.alcdef);
  text(1300, r.ac2);
  bytes[4 + 1400] = static_cast<char>(r.omitFlux);
  // The one-byte switch at 1400 is followed by three zero bytes, so the 32-bit number starts at
  // 1404. In the same way seven zero bytes follow the switch at 1408 before the 8-byte double at
  // 1416.
  std::memcpy(&bytes[4 + 1404], &r.fluxThreshold, 4);
  bytes[4 + 1408] = static_cast<char>(r.omitMedian);
  std::memcpy(&bytes[4 + 1416], &r.medianThreshold, 8);
  bytes[4 + 1672] = static_cast<char>(r.overrideObserver);
  return bytes;
}

class WndReportParametersTest : public NorvexTest {
 protected:
  // Opens the window through the menu action, as a user would. The bar is built once and kept, so
  // a test can call this again after closing the window. Returns null when the menu item is
  // missing or the window has another type, so callers assert on the result first.
  WndReportParameters* OpenFromSettingsMenu() {
    if (!bar_) {
      bar_ = std::make_unique<QMenuBar>();
      QAction* cluster = BuildMainMenu(bar_.get(), norvex());
      norvex().setMainMenu(bar_.get(), cluster);
    }
    QAction* item = FindMenuItem(*bar_, "Settings", "Report Parameters");
    if (!item) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndReportParameters*>(norvex().getWindow("WndReportParameters"));
  }
  std::string CommonFile() const { return BuildSettingsFilePath("settings_persons_involved.dat", false); }

  // The bar was built against the fixture's main object, so it goes before the base class tears
  // down. Left to the destructor, it would outlive that step, because gtest destroys the fixture
  // after TearDown.
  void TearDown() override {
    bar_.reset();
    NorvexTest::TearDown();
  }
  std::unique_ptr<QMenuBar> bar_;
};

const HandRecord kSaved = {"J. Submitter", "A. Observer, B. Observer", "M. Measurer", "lc@example.org", "", 1, 50, 1,
                           1.25, 0};

TEST_F(WndReportParametersTest, RefusesEachTextOutOfItsLimitsThenOkSavesAndTheControllerRereads) {
  // The record has to be on disk before the window opens, since the first checks expect the fields
  // to show it.
  WriteBinaryFile(CommonFile(), RecordFile(kSaved));
  testsupport::RecordingMessageBox alerts;
  WndReportParameters* wnd = OpenFromSettingsMenu();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->txtSubmitter()->text(), "J. Submitter");
  EXPECT_EQ(wnd->txtObserver()->text(), "A. Observer, B. Observer");
  EXPECT_EQ(wnd->txtOmitFlux()->text(), "50");
  EXPECT_EQ(wnd->txtOmitMedianMag()->text(), "1.25");
  EXPECT_TRUE(wnd->chkOmitFlux()->isChecked());
  EXPECT_TRUE(wnd->txtOmitFlux()->isEnabled());
  EXPECT_FALSE(wnd->chkOverrideObserver()->isChecked());
  EXPECT_FALSE(wnd->chkMakeUnique()->isChecked());

  // Holds pointers into the open window, which is valid only because a refused OK leaves that
  // window open.
  struct Refusal {
    QLineEdit* field;
    QString text;
    const char* message;
  };
  // Each row breaks one limit while the other fields keep accepted values, so the message can come
  // from that field alone. Lengths sit just past the limit: 3 for a minimum of 4, 351 for 350, 100
  // for 99, 76 for 75.
  const Refusal refusals[] = {
      {wnd->txtSubmitter(), "Abc", "Field 'Submitter' must have at least 4 character(s)"},
      {wnd->txtObserver(), QString(351, 'o'), "Field 'Observer' must not exceed 350 character(s)"},
      // 350 characters whose UTF-8 form (700 bytes) does not fit the 400-byte field.
      {wnd->txtObserver(), QString(350, QChar(0x00E9)), "Field 'Observer' must not exceed 350 character(s)"},
      {wnd->txtMeasurer(), "", "Field 'Measurer' must have at least 4 character(s)"},
      {wnd->txtEmailALCDEF(), QString(100, 'e'), "Field 'Contact Email (ALCDEF)' must not exceed 99 character(s)"},
      {wnd->txtEmailAC2(), QString(76, 'a'), "Field 'AC2 Line' must not exceed 75 character(s)"},
  };
  for (const Refusal& r : refusals) {
    // The good text is put back at the end of the round; otherwise this field's refusal could hide
    // the one the next row expects.
    const QString kept = r.field->text();
    r.field->setText(r.text);
    wnd->btnOK()->click();
    Flush();
    // Guards the back() calls below, which are undefined on an empty list.
    ASSERT_GE(alerts.Count(), 1u);
    EXPECT_EQ(alerts.Alerts().back().request.caption, "Error");
    EXPECT_EQ(alerts.Alerts().back().request.text, r.message);
    EXPECT_NE(norvex().getWindow("WndReportParameters"), nullptr) << "the window stays open";
    EXPECT_EQ(ReadBinaryFile(CommonFile()), RecordFile(kSaved)) << "nothing written: " << r.message;
    r.field->setText(kept);
  }
  // The loop looks at the last alert only; the total proves that each refusal raised exactly one.
  EXPECT_EQ(alerts.Count(), std::size(refusals));

  // Accepted: 350 characters in 398 bytes count as characters, not bytes.
  const QString observers = QString(48, QChar(0x00E9)) + QString(302, 'o');
  wnd->txtSubmitter()->setText("Jane Doe");
  wnd->txtObserver()->setText(observers);
  wnd->txtEmailAC2()->setText("ack@example.org");
  // The record has this switch on, so the click turns it off and disables the threshold field.
  // Text set from code still goes in, and the 120 typed below is saved although the switch is off.
  wnd->chkOmitFlux()->click();
  EXPECT_FALSE(wnd->txtOmitFlux()->isEnabled());
  wnd->chkOverrideObserver()->click();
  wnd->txtOmitFlux()->setText("120");
  // A negative threshold raises no message: -3 is accepted and the record gets 0, as the expected
  // medianThreshold shows.
  wnd->txtOmitMedianMag()->setText("-3");
  EXPECT_EQ(ReadBinaryFile(CommonFile()), RecordFile(kSaved)) << "the boxes save nothing before OK";
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "report_parameters.png").string()).width(), 100);
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(alerts.Count(), std::size(refusals));
  EXPECT_EQ(norvex().getWindow("WndReportParameters"), nullptr) << "OK closes the window";
  // Copying the old record makes the untouched fields part of the check: measurers, the ALCDEF
  // address and the median switch must survive the save unchanged.
  HandRecord saved = kSaved;
  saved.submitter = "Jane Doe";
  saved.observers = observers.toStdString();
  saved.ac2 = "ack@example.org";
  saved.omitFlux = 0;
  saved.fluxThreshold = 120;
  saved.medianThreshold = 0;
  saved.overrideObserver = 1;
  EXPECT_EQ(ReadBinaryFile(CommonFile()), RecordFile(saved));
  EXPECT_EQ(std::string(core().GetReportParameters()->submitter), "Jane Doe") << "the controller re-read its copy";
  EXPECT_EQ(core().GetReportParameters()->override_observer, 1);
}

TEST_F(WndReportParametersTest, CancelWritesNothingAndTheProfileFlagIsWrittenAtOnce) {
  WriteBinaryFile(CommonFile(), RecordFile(kSaved));
  WndReportParameters* wnd = OpenFromSettingsMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->txtSubmitter()->setText("Someone Else");
  wnd->chkOmitMedianMag()->click();
  // Unlike the edits above, which wait for OK, this click writes its flag straight away, so the
  // flag reads 1 before the window is closed.
  wnd->chkMakeUnique()->click();
  EXPECT_TRUE(wnd->chkMakeUnique()->isChecked());
  EXPECT_EQ(ReadPerObservatoryFlag("settings_persons_involved.dat"), 1);
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndReportParameters"), nullptr);
  EXPECT_EQ(ReadBinaryFile(CommonFile()), RecordFile(kSaved));
  EXPECT_EQ(ReadPerObservatoryFlag("settings_persons_involved.dat"), 1) << "Cancel does not undo the flag";
  // A fresh opening drops the cancelled name and shows the file's record again, while the box
  // follows the stored flag.
  wnd = OpenFromSettingsMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtSubmitter()->text(), "J. Submitter");
  EXPECT_TRUE(wnd->chkMakeUnique()->isChecked());

  // Another observatory profile: the open window shows the record the files now give.
  HandRecord other = kSaved;
  other.submitter = "Other Profile";
  WriteBinaryFile(CommonFile(), RecordFile(other));
  core().PostObservatoryChanged();
  // The change is posted, not handled inside the call, so the test pumps events until the field
  // follows or the limit of 10 runs out.
  EXPECT_TRUE(PumpUntil([&] { return wnd->txtSubmitter()->text() == "Other Profile"; }, 10));
}

}  // namespace
}  // namespace windowtest
