// The GPU settings window offscreen: opened from Settings > GPU Acceleration with PoCL's device
// listed, OK writing the record, Cancel restoring and rewriting it, and the self-test on small
// sizes, with a PNG grab.
#include "compute/windows/wnd_settings_gpu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// The file as the record of the table lays it out: the version word 0x20000, then 72 bytes.
std::vector<uint8_t> SettingsFileBytes(uint8_t preprocessing, uint8_t backend, uint8_t device, int32_t threads) {
  // Bytes not assigned below stay 0, so comparing with the stored file also requires the rest of
  // the record to be zero and the length to be 76.
  std::vector<uint8_t> bytes(4 + 72, 0);
  bytes[2] = 0x02;                  // version 0x00020000, little-endian
  bytes[4 + 0] = preprocessing;     // offset 0
  // Only the low byte of the int32 is set, so backend 1 is stored as 01 00 00 00; the parameter's
  // type limits values to 0 to 255.
  bytes[4 + 4] = backend;           // offset 4, int32
  bytes[4 + 8] = device;            // offset 8, int32
  // Copies the int in host byte order to file bytes 56 to 59, which matches the little-endian
  // fields above on a little-endian host.
  std::memcpy(&bytes[4 + 52], &threads, 4);  // offset 52, processor threads
  return bytes;
}

class SettingsGpuWindowTest : public MainMenuTest {
 protected:
  // Gives null both when the menu item is missing and when the window registered under that name
  // has another type, so callers assert on the result before using it.
  WndSettingsGPU* Open() {
    QAction* item = FindMenuItem(*menuBar_, "Settings", "GPU Acceleration");
    if (!item) return nullptr;
    item->trigger();
    return dynamic_cast<WndSettingsGPU*>(norvex().getWindow("WndSettingsGPU"));
  }
  // Reads the file anew on each call, so a test can compare its content before and after a button
  // is pressed.
  static std::vector<uint8_t> StoredBytes() {
    return testsupport::ReadBytes(BuildSettingsFilePath(kGpuSettingsFileName, false));
  }
  // The expected bytes take the thread count from the live settings, so no test depends on a fixed
  // number.
  int32_t Threads() { return core().GetGpuSettings()->cpuThreads; }

  testsupport::TempDir pictures_;
};

TEST_F(SettingsGpuWindowTest, MenuOpensTheWindowAndOkWritesTheChosenDevice) {
  testsupport::RecordingMessageBox alerts;
  WndSettingsGPU* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  ASSERT_EQ(wnd->popupAcceleration()->count(), 3);
  EXPECT_EQ(wnd->popupAcceleration()->itemText(0).toStdString(), "Disabled");
  EXPECT_EQ(wnd->popupAcceleration()->itemText(1).toStdString(), "OpenCL");
  EXPECT_EQ(wnd->popupAcceleration()->itemText(2).toStdString(), "Metal");
  EXPECT_EQ(wnd->popupAcceleration()->currentIndex(), 0);
  // Disabled lists the OpenCL devices, greyed.
  ASSERT_GE(wnd->popupDeviceGPU()->count(), 1) << "PoCL's device";
  // Name and memory size differ between machines, so only the fixed parts of the entry are
  // compared: the index in brackets and the MB unit.
  EXPECT_EQ(wnd->popupDeviceGPU()->itemText(0).left(5).toStdString(), "[0] [");
  EXPECT_NE(wnd->popupDeviceGPU()->itemText(0).toStdString().find(" MB] ["), std::string::npos);
  EXPECT_FALSE(wnd->popupDeviceGPU()->isEnabled());
  EXPECT_FALSE(wnd->btnPreprocessing()->isEnabled());

  // QComboBox emits activated only on user interaction, not from setCurrentIndex, so the test
  // emits it by hand; the index reaches the handler as the signal's argument.
  emit wnd->popupAcceleration()->activated(1);
  EXPECT_TRUE(wnd->popupDeviceGPU()->isEnabled());
  EXPECT_TRUE(wnd->btnPreprocessing()->isEnabled());
  wnd->popupDeviceGPU()->setCurrentIndex(0);
  emit wnd->popupDeviceGPU()->activated(0);
  // click() does nothing on a disabled button, so this depends on OpenCL having enabled the box
  // just before.
  wnd->btnPreprocessing()->click();
  // The settings in memory already hold both choices before OK is pressed.
  EXPECT_EQ(core().GetGpuSettings()->backend, GPU_BACKEND_OPENCL);
  EXPECT_EQ(core().GetGpuSettings()->useGpuForPreprocessing, 1);
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(StoredBytes(), SettingsFileBytes(1, 1, 0, Threads()));
  EXPECT_EQ(alerts.Count(), 0u);
}

TEST_F(SettingsGpuWindowTest, CancelAfterAChangeRestoresAndRewritesTheRecord) {
  testsupport::RecordingMessageBox alerts;
  WndSettingsGPU* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  emit wnd->popupAcceleration()->activated(1);
  emit wnd->popupDeviceGPU()->activated(0);
  // Backend 1 is on disk without OK, so Cancel has to rewrite the file as well as restore the
  // memory.
  EXPECT_EQ(StoredBytes(), SettingsFileBytes(0, 1, 0, Threads())) << "a device change writes the file";
  // Metal has no devices here: the list empties and the user is told.
  emit wnd->popupAcceleration()->activated(2);
  EXPECT_EQ(wnd->popupDeviceGPU()->count(), 0);
  // A count of exactly one also shows that the OpenCL steps before raised no alert.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "No GPU devices available.");
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(core().GetGpuSettings()->backend, GPU_BACKEND_NONE);
  EXPECT_EQ(StoredBytes(), SettingsFileBytes(0, 0, 0, Threads()));
}

TEST_F(SettingsGpuWindowTest, SelfTestOnSmallSizesPasses) {
  testsupport::RecordingMessageBox alerts;
  WndSettingsGPU* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  emit wnd->popupAcceleration()->activated(1);
  GpuDeviceTestOptions options;
  options.sizes = {3, 80, 64};
  // Called directly rather than through the button so that the sizes can be passed; the busy state
  // is checked before the events are pumped to the test's end.
  wnd->getDlgSettingsGpu()->OnTestDevice(options);
  EXPECT_FALSE(wnd->btnOK()->isEnabled()) << "the window waits for the test";
  EXPECT_EQ(wnd->btnTest()->text().toStdString(), "Stop Test");
  ASSERT_TRUE(PumpUntil([wnd] { return !wnd->getDlgSettingsGpu()->IsTestRunning(); }, 120));
  const std::string log = wnd->txtOutput()->toPlainText().toStdString();
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(log.rfind("Beginning test...", 0), 0u) << log;
  EXPECT_NE(log.find("Acceleration type: OpenCL"), std::string::npos) << log;
  EXPECT_NE(log.find("[PASSED]"), std::string::npos) << log;
  EXPECT_TRUE(wnd->btnOK()->isEnabled());
  EXPECT_EQ(wnd->btnTest()->text().toStdString(), "Test Device");
  EXPECT_FALSE(GrabWindowToPng(*wnd, (pictures_ / "settings_gpu.png").string()).isNull());
}

}  // namespace
}  // namespace windowtest
