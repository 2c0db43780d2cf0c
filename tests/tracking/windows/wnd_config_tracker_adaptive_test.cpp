// The adaptive tracker configuration window without a loaded set: its controls after opening
// from the stored settings, the toggles that restore values, the limits refused without a plate
// solution, and OK refused while the rates are invalid.
#include "tracking/windows/wnd_config_tracker_adaptive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QThread>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/little_endian.h"
#include "controller/windows/norvex_fixture.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "support/recording_message_box.h"
#include "support/tracker_search_set.h"

namespace windowtest {
namespace {

// Drives the adaptive configuration window through its own controls, with no user present, and
// compares the texts it shows with the values its dialog object holds. A test first prepares what
// the window reads on opening, either a loaded image set or a settings file, then creates it from
// the registry and calls window() before touching a control. The motion count arrives later
// through the event loop, so the test that needs it keeps delivering events until it is there. The
// tests end with doClose(), and those that get as far as pressing OK also check whether the
// settings file was written.
class ConfigTrackerAdaptiveWindowTest : public NorvexTest {
 protected:
  // A stored configuration: forced granularity 90, both limits on, crop off at 45 pixels,
  // multithreading with 5 threads.
  void StoreSettings() {
    // The fields go out back to back with no padding, so their order and widths are the file
    // format; moving or resizing one shifts everything after it.
    ByteWriter w;
    w.Write<uint32_t>(0x20006);
    w.Write<double>(12.5);
    // The stop rate and the step of 1.25 on the next line are stored on purpose with values the
    // opened window does not keep: the test below expects 1e12 and 0.5 instead.
    w.Write<double>(999999);
    w.Write<double>(1.25);
    for (uint8_t flag : {1, 1, 1}) w.Write<uint8_t>(flag);
    w.Write<int32_t>(90);
    for (double value : {0.75, 3.5, 200.0, 300.0}) w.Write<double>(value);
    w.Write<uint8_t>(0);
    w.Write<int32_t>(45);
    w.Write<uint8_t>(1);
    w.Write<int32_t>(5);
    w.Write<uint8_t>(0);
    w.Write<double>(0);
    // Binary mode keeps bytes that look like line ends from being translated on Windows. The
    // stream closes when the function returns, so the file is complete before a window is made.
    std::ofstream out(appData_.File("tracker_conf_adaptive.dat"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(w.Bytes().data()), static_cast<std::streamsize>(w.Bytes().size()));
  }
  // The window as the program makes it: from the main object's registry, over the controller.
  std::unique_ptr<WndConfigTrackerAdaptive> MakeWindow() {
    std::unique_ptr<MyWindowController> made = norvex().windowClasses().Create("WndConfigTrackerAdaptive");
    auto* wnd = dynamic_cast<WndConfigTrackerAdaptive*>(made.get());
    if (wnd == nullptr) return nullptr;
    // Ownership is given up only after the cast has succeeded. If the class is another one, made
    // still owns the object and frees it on the early return.
    made.release();
    return std::unique_ptr<WndConfigTrackerAdaptive>(wnd);
  }
  // Delivers events until done() holds or about ten seconds passed.
  static bool WaitFor(const std::function<bool()>& done) {
    // 1000 passes with a 10 ms sleep make up the ten seconds. processEvents returns at once when
    // nothing is pending, so the sleep keeps the loop from spinning, while sleeping alone would
    // deliver no events.
    for (int i = 0; i < 1000 && !done(); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
    // Asking once more lets a condition that came true during the last pass count as success.
    return done();
  }
};

TEST_F(ConfigTrackerAdaptiveWindowTest, PreviewOfALoadedSetAndOk) {
  testsupport::SearchSetOptions options;
  options.width = 64;
  options.height = 64;
  options.frames = 4;
  options.loadFrames = true;
  options.plate.zeroSip = true;
  testsupport::SearchTestSet set(options);
  // The main object receives a pointer to an image that belongs to set, which is why the list is
  // emptied again at the end of the test.
  core().SetImages({&set.Reference()});
  std::vector<std::string> paths;
  for (int k = 0; k < options.frames; ++k) paths.push_back(set.FramePath(k).string());
  EnterFiles(*core().GetImageManagerDlg(), paths);

  std::unique_ptr<WndConfigTrackerAdaptive> made = MakeWindow();
  ASSERT_NE(made, nullptr);
  WndConfigTrackerAdaptive& wnd = *made;
  wnd.window();
  CConfigTrackerAdaptiveDlg* dlg = wnd.getDlgConfigTrackerAdaptive();
  // 30 s exposures: a quarter is 7.5 s per pixel, 12 arcseconds per minute at 1.5 arcseconds per pixel.
  EXPECT_NEAR(wnd.txtStart()->text().toDouble(), 12.0, 0.01);
  // 64 x 64 pixels, 4 files, no multithreading: 2 x 4096 x 14 bytes.
  EXPECT_EQ(wnd.txtMemUsage()->text().toStdString(), "Estimated memory usage = 112.00 KB");

  // The count is not ready when the window opens; its text starts with "Total" once the refresh
  // has delivered it. The table and the vector count are read only after that.
  ASSERT_TRUE(WaitFor([&] { return wnd.txtNumVectors()->text().startsWith("Total"); }));
  EXPECT_FALSE(wnd.IsRefreshRunning());
  const int rows = wnd.tableVectors()->rowCount();
  ASSERT_GT(rows, 1);
  // The table lists the steps of one axis, and the total covers both axes and their signs: 3 rows
  // would give 4 x 3 x 3 = 36 vectors.
  EXPECT_EQ(wnd.txtNumVectors()->text().toStdString(),
            "Total number of motion vectors = " + std::to_string(4 * rows * rows) + " (4*X*Y)");
  EXPECT_EQ(wnd.tableVectors()->item(0, 0)->text().toStdString(), "1");
  EXPECT_EQ(dlg->GetVectorCount(), 4 * rows * rows);

  // The thread menu changes only the memory estimate.
  wnd.chkEnableMultithreading()->click();
  // 152 KB over 4096 pixels is 38 bytes per pixel, 2 x 15 + 8. The 8 is absent from the
  // single-threaded estimate above.
  EXPECT_EQ(wnd.txtMemUsage()->text().toStdString(), "Estimated memory usage = 152.00 KB");  // k = 15
  wnd.comboMultithreading()->setCurrentIndex(2);
  // Qt does not emit activated when code changes the index, so the handler is called directly to
  // run it as a user's choice would.
  wnd.onComboMultithreading();
  // Four threads come to 58 bytes per pixel, 2 x 25 + 8, and 58 x 4096 / 1024 = 232.
  EXPECT_EQ(wnd.txtMemUsage()->text().toStdString(), "Estimated memory usage = 232.00 KB");  // k = 25
  EXPECT_EQ(wnd.txtNumVectors()->text().toStdString(),
            "Total number of motion vectors = " + std::to_string(4 * rows * rows) + " (4*X*Y)");

  wnd.btnOK()->click();
  // The return code may change only after further events, so the test waits for it before looking
  // at the saved file.
  ASSERT_TRUE(WaitFor([&] { return wnd.getReturnCode() == 1; }));
  EXPECT_TRUE(std::filesystem::exists(appData_.File("tracker_conf_adaptive.dat")));
  // The speed shown goes back to a rate: 12 arcseconds per minute at 1.5 arcseconds per pixel is 8
  // pixels per minute, and 60 / 8 = 7.5 seconds per pixel.
  EXPECT_NEAR(dlg->GetRateStart(), 7.5, 0.01);
  EXPECT_EQ(dlg->GetThreadCount(), 4);
  wnd.doClose();
  // set is destroyed at the end of this test, so the main object must let go of its image first,
  // and the window that works on it is closed before that.
  core().SetImages({});
}

TEST_F(ConfigTrackerAdaptiveWindowTest, OpensWithTheStoredSettingsAndRestoresOnToggles) {
  // The file has to exist before the window opens, since the stored values are expected in the
  // controls right after window().
  StoreSettings();
  std::unique_ptr<WndConfigTrackerAdaptive> made = MakeWindow();
  ASSERT_NE(made, nullptr);
  WndConfigTrackerAdaptive& wnd = *made;
  wnd.window();
  CConfigTrackerAdaptiveDlg* dlg = wnd.getDlgConfigTrackerAdaptive();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(wnd.txtStep()->text().toStdString(), "0.500000") << "the stored step gives way to 0.5";
  // The speeds are padded with zeros to three digits before the point and two after, so 0.75 reads
  // 000.75; the angles below have one decimal.
  EXPECT_EQ(wnd.txtSpeedStart()->text().toStdString(), "000.75");
  EXPECT_EQ(wnd.txtSpeedStop()->text().toStdString(), "003.50");
  EXPECT_EQ(wnd.txtPAStart()->text().toStdString(), "200.0");
  EXPECT_EQ(wnd.txtPAStop()->text().toStdString(), "300.0");
  EXPECT_EQ(wnd.txtCropAmount()->text().toStdString(), "45");
  // The stored crop flag is 0, which disables the field but still shows the stored amount of 45.
  EXPECT_FALSE(wnd.txtCropAmount()->isEnabled());
  EXPECT_EQ(wnd.txtGranularity()->text().toStdString(), "90%");
  EXPECT_TRUE(wnd.sliderGranularity()->isEnabled());
  EXPECT_EQ(wnd.comboMultithreading()->count(), 5);
  EXPECT_EQ(wnd.comboMultithreading()->currentText().toStdString(), "5 threads");
  // Without a plate solution both limits are switched off.
  EXPECT_FALSE(wnd.chkLimitSpeed()->isChecked());
  EXPECT_FALSE(wnd.chkLimitPA()->isChecked());
  EXPECT_FALSE(wnd.txtSpeedStart()->isEnabled());
  // The stored 999999 is not what the dialog holds after opening.
  EXPECT_EQ(dlg->GetRateStop(), 1e12);

  // The stored flag was on, so this click switches forcing off: the 90 gives way to 67 in the
  // dialog, the slider and the label alike, and the slider is locked.
  wnd.chkForceGranularity()->click();
  EXPECT_EQ(dlg->GetGranularity(), 67);
  EXPECT_EQ(wnd.sliderGranularity()->value(), 67);
  EXPECT_EQ(wnd.txtGranularity()->text().toStdString(), "67%");
  EXPECT_FALSE(wnd.sliderGranularity()->isEnabled());

  wnd.chkAdjustImgShift()->click();
  EXPECT_TRUE(wnd.txtStep()->isEnabled());
  wnd.txtStep()->setText("2.0");
  // The second click switches the adjustment off again, which drops the typed 2.0 and brings back
  // 0.5.
  wnd.chkAdjustImgShift()->click();
  EXPECT_EQ(wnd.txtStep()->text().toStdString(), "0.500000");
  EXPECT_FALSE(wnd.txtStep()->isEnabled());

  wnd.comboMultithreading()->setCurrentIndex(0);
  wnd.onComboMultithreading();
  // The menu starts at two threads, so index 0 means 2, just as index 2 meant 4 in the test above.
  EXPECT_EQ(dlg->GetThreadCount(), 2);
  wnd.doClose();
}

TEST_F(ConfigTrackerAdaptiveWindowTest, LimitsAndOkAreRefusedWithoutAPlateSolution) {
  // The recorder is in place before the window exists, so the messages of the clicks below are
  // collected in order and can be compared.
  testsupport::RecordingMessageBox alerts;
  std::unique_ptr<WndConfigTrackerAdaptive> made = MakeWindow();
  ASSERT_NE(made, nullptr);
  WndConfigTrackerAdaptive& wnd = *made;
  wnd.window();
  wnd.chkLimitSpeed()->click();
  wnd.chkLimitPA()->click();
  EXPECT_FALSE(wnd.chkLimitSpeed()->isChecked());
  EXPECT_FALSE(wnd.chkLimitPA()->isChecked());
  // The maximum speed cannot become a rate without a plate scale: OK refuses.
  wnd.btnOK()->click();
  const std::vector<testsupport::RecordingMessageBox::Alert> shown = alerts.Alerts();
  // The checks below index the list, so the count must be exact: one message for each refused
  // limit and one for the refused OK.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].request.text,
            "WCS information is required in order to determine speed in arcsec/min\r\nPlease plate solve at least "
            "the first image to use this feature");
  EXPECT_EQ(shown[1].request.text,
            "WCS information is required in order to determine PA\r\nPlease plate solve at least the first image to "
            "use this feature");
  EXPECT_EQ(shown[2].request.caption, "Error");
  EXPECT_EQ(shown[2].request.text, "Start value must be 0.0001 or greater");
  EXPECT_EQ(shown[2].request.style, MessageBoxStyle::kCritical);
  EXPECT_FALSE(std::filesystem::exists(appData_.File("tracker_conf_adaptive.dat"))) << "nothing saved";
  // The code stays 0, whereas an accepted OK sets it to 1.
  EXPECT_EQ(wnd.getReturnCode(), 0);
  wnd.doClose();
}

}  // namespace
}  // namespace windowtest
