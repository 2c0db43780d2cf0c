// The logic of the merge window: what OK does with each kind of entry (the two error boxes, or
// the file written and the run started), and the value shown for a stored or foreign file.
#include "processing/merge_images_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "processing/merge_images_dlg_host.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

class FakeMergeImagesDlgHost : public MergeImagesDlgHost {
 public:
  void StartMerge() override { ++starts; }
  int starts = 0;
};

// A settings file: the version word, then maxDeltaTime, the option 4 and zeros to the record's size.
std::string MergeFileBytes(uint32_t version, double maxDeltaTime) {
  // The version takes 4 bytes and the record 16456, so the file is 16460 bytes long.
  std::string bytes(4 + 16456, '\0');
  // Lowest byte first: 0x1FFFF becomes FF FF 01 00.
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((version >> (8 * i)) & 0xFF);
  // Offset 4 is not aligned for a double, so the bytes are copied instead of stored through a cast
  // pointer. The next field then starts at 4 + 8 = 12.
  std::memcpy(bytes.data() + 4, &maxDeltaTime, 8);
  bytes[12] = 4;
  return bytes;
}

TEST(MergeImagesDlg, OkRefusesMissingOrTooSmallValuesAndOtherwiseSavesAndRuns) {
  const struct {
    const char* text;
    const char* error;  // null: accepted
  } cases[] = {
      {"0.01", nullptr},
      {"90", nullptr},
      {"0.009", "Max delta time must be at least 0.01 seconds"},
      {"-5", "Max delta time must be at least 0.01 seconds"},
      {"nan", "Max delta time must be at least 0.01 seconds"},
      {"", "Please specify a maximum delta time"},
  };
  for (const auto& c : cases) {
    // A new data folder for each case, so a file saved by an accepted entry cannot be taken for
    // one written by a refused entry.
    testsupport::ScopedAppData appData;
    testsupport::RecordingMessageBox box;
    FakeMergeImagesDlgHost host;
    CMergeImagesDlg dlg(&host);
    dlg.OnInitDialog();
    const CMergeImagesDlg::Outcome outcome = dlg.OnOK(c.text);
    // Read after OnOK in both branches; an empty string stands for no saved settings.
    const std::string file = testsupport::ReadBinaryFile(appData.File("settings_merge_images.dat"));
    if (c.error) {
      EXPECT_EQ(outcome, CMergeImagesDlg::Outcome::kStay) << c.text;
      ASSERT_EQ(box.Count(), 1u) << c.text;
      EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
      EXPECT_EQ(box.Alerts()[0].request.text, c.error);
      EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kCritical);
      EXPECT_EQ(host.starts, 0);
      EXPECT_TRUE(file.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(outcome, CMergeImagesDlg::Outcome::kClose) << c.text;
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(host.starts, 1);
    // Compares the whole file, so the version, the option and the zeros are checked along with the
    // number.
    EXPECT_EQ(file, MergeFileBytes(0x1FFFF, std::stod(c.text))) << c.text;
  }
}

TEST(MergeImagesDlg, FieldShowsTheStoredValueOrTwoSecondsForAnotherVersion) {
  const struct {
    uint32_t version;
    double stored;
    const char* shown;
  } cases[] = {{0x1FFFF, 7.456, "7.46"}, {0x20000, 7.456, "2.00"}, {0x1FFFE, 0.5, "2.00"}};
  for (const auto& c : cases) {
    testsupport::ScopedAppData appData;
    testsupport::WriteBinaryFile(appData.File("settings_merge_images.dat"), MergeFileBytes(c.version, c.stored));
    CMergeImagesDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.ShownDeltaTime(), c.shown) << std::hex << c.version;
  }
  // With no settings file at all the field shows the same default.
  testsupport::ScopedAppData empty;
  CMergeImagesDlg dlg;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.ShownDeltaTime(), "2.00");
}

}  // namespace
