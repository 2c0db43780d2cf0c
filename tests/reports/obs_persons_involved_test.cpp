// The report parameters: their file in both layouts against bytes placed by the table's offsets,
// the per-profile copies, the checks of typed values and the controller's copy.
#include "reports/obs_persons_involved.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/settings_file.h"
#include "report_fixtures.h"
#include "reports/config_report_dlg.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace fs = std::filesystem;

// Builds expected file contents without using the record type, so a shifted field in the struct
// can't hide in both sides of a comparison. Offsets count from the start of the file, and the
// caller must keep each value inside the given size. The type argument of Put sets how many bytes
// are written.
class PersonBytes {
 public:
  explicit PersonBytes(size_t size) : bytes_(size, 0) {}
  template <class T>
  PersonBytes& Put(size_t offset, T value) {
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
    return *this;
  }
  // Copies no terminator; the zero-filled buffer supplies it, as long as the text is shorter than
  // its field.
  PersonBytes& Text(size_t offset, const char* text) {
    std::memcpy(bytes_.data() + offset, text, std::strlen(text));
    return *this;
  }
  const std::vector<uint8_t>& data() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The current file: version word, then the 1680-byte record placed by its table.
PersonBytes CurrentFile() {
  PersonBytes b(4 + 1680);
  b.Put<uint32_t>(0, 0x20003);
  b.Text(4 + 0, "M. Easurer").Text(4 + 400, "O. Bserver, P. Second").Text(4 + 800, "S. Ubmitter");
  b.Text(4 + 1200, "alcdef@example.org").Text(4 + 1300, "ack@example.org");
  // The gaps between these fields, such as 1401 to 1403 after the one-byte flag, stay zero, so a
  // written record must have zeros there as well.
  b.Put<uint8_t>(4 + 1400, 0).Put<int32_t>(4 + 1404, 75).Put<uint8_t>(4 + 1408, 1);
  b.Put<double>(4 + 1416, 0.8).Put<uint8_t>(4 + 1672, 1);
  return b;
}

class ReportParametersTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  std::string Common() const { return BuildSettingsFilePath(kPersonsInvolvedFileName, false); }
  testsupport::ScopedAppData appData_;
};

TEST_F(ReportParametersTest, WritesAndReadsTheCurrentLayoutByteForByte) {
  OBS_PERSONS_INVOLVED r;
  InitReportParameters(r);
  // Clears the defaults together with the padding and the space behind each text. The file and the
  // record are compared byte for byte, and strcpy touches nothing after its terminator.
  std::memset(&r, 0, sizeof r);
  std::strcpy(r.measurers, "M. Easurer");
  std::strcpy(r.observers, "O. Bserver, P. Second");
  std::strcpy(r.submitter, "S. Ubmitter");
  std::strcpy(r.email_alcdef, "alcdef@example.org");
  std::strcpy(r.email_ac2, "ack@example.org");
  r.omit_flux_threshold = 75;
  r.omit_median_mag = 1;
  r.omit_median_mag_threshold = 0.8;
  r.override_observer = 1;
  ASSERT_TRUE(WriteReportParameters(r));
  EXPECT_EQ(ReadBytes(Common()), CurrentFile().data());

  // Replaces the writer's output with the hand-placed bytes, so reading is checked on its own and
  // not as a mere round trip.
  fs::remove(Common());
  WriteBytes(Common(), CurrentFile().data());
  OBS_PERSONS_INVOLVED read;
  ASSERT_TRUE(ReadReportParameters(read));
  EXPECT_EQ(std::memcmp(&read, &r, sizeof r), 0);
}

// The older texts lie 100 bytes apart instead of 400, and the rest does not move by one fixed
// shift: the flags and the flux threshold go from 500, 504 and 508 to 1400, 1404 and 1408, which
// is 900, while the double and the last flag go from 512 and 768 to 1416 and 1672, which is 904.
// Fields must therefore be converted one by one.
TEST_F(ReportParametersTest, ReadsTheOlderLayoutIntoAnOtherwiseZeroRecord) {
  PersonBytes old(4 + 776);
  old.Put<uint32_t>(0, 0x20002);
  old.Text(4 + 0, "M. Easurer").Text(4 + 100, "O. Bserver").Text(4 + 200, "S. Ubmitter");
  old.Text(4 + 300, "alcdef@example.org").Text(4 + 400, "ack@example.org");
  old.Put<uint8_t>(4 + 500, 1).Put<int32_t>(4 + 504, 42).Put<uint8_t>(4 + 508, 0);
  old.Put<double>(4 + 512, 2.5).Put<uint8_t>(4 + 768, 1);
  WriteBytes(Common(), old.data());

  OBS_PERSONS_INVOLVED expected;
  // Zero and not the defaults: a converted record takes nothing from InitReportParameters, and the
  // wider text fields are zero behind the old text.
  std::memset(&expected, 0, sizeof expected);
  std::strcpy(expected.measurers, "M. Easurer");
  std::strcpy(expected.observers, "O. Bserver");
  std::strcpy(expected.submitter, "S. Ubmitter");
  std::strcpy(expected.email_alcdef, "alcdef@example.org");
  std::strcpy(expected.email_ac2, "ack@example.org");
  expected.omit_flux = 1;
  expected.omit_flux_threshold = 42;
  expected.omit_median_mag_threshold = 2.5;
  expected.override_observer = 1;

  OBS_PERSONS_INVOLVED read;
  ASSERT_TRUE(ReadReportParameters(read));
  EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0);
}

TEST_F(ReportParametersTest, ForeignOrShortFilesLeaveTheDefaults) {
  OBS_PERSONS_INVOLVED defaults;
  InitReportParameters(defaults);
  EXPECT_STREQ(defaults.submitter, kPlaceholderPersonName);
  EXPECT_STREQ(defaults.email_ac2, "");
  EXPECT_EQ(defaults.omit_flux_threshold, 50);
  EXPECT_EQ(defaults.omit_median_mag_threshold, 1.25);

  const std::vector<uint8_t> current = CurrentFile().data();
  // Has the right size and a version one higher than the current one, so only the version word can
  // cause the refusal. The two cut files have a known version and lack one byte, 1683 instead of
  // 1684 and 779 instead of 780.
  std::vector<uint8_t> foreign = current;
  foreign[0] = 0x04;  // 0x20004
  const std::vector<uint8_t> cutCurrent(current.begin(), current.end() - 1);
  std::vector<uint8_t> cutOld(4 + 775, 0);
  cutOld[0] = 0x02;
  cutOld[2] = 0x02;  // 0x20002 one byte short
  for (const auto& bytes : {foreign, cutCurrent, cutOld, std::vector<uint8_t>{}}) {
    WriteBytes(Common(), bytes);
    OBS_PERSONS_INVOLVED read;
    EXPECT_FALSE(ReadReportParameters(read));
    // A false return still fills the record with the complete defaults, with nothing left over
    // from the refused file.
    EXPECT_EQ(std::memcmp(&read, &defaults, sizeof read), 0);
  }
}

TEST_F(ReportParametersTest, SavingWritesTheCommonAndTheProfilesFileWhateverTheFlag) {
  SetSettingsObservatoryIdSource([] { return 1004; });
  OBS_PERSONS_INVOLVED r;
  InitReportParameters(r);
  std::strcpy(r.submitter, "Typed For Profile");
  ASSERT_TRUE(WriteReportParameters(r));
  const std::string profileFile = BuildSettingsFilePath(kPersonsInvolvedFileName, true);
  EXPECT_NE(profileFile, Common());
  EXPECT_EQ(ReadBytes(profileFile), ReadBytes(Common()));

  // With the flag set, the profile's own file is the one read.
  WritePerObservatoryFlag(kPersonsInvolvedFileName, 1);
  // Written straight to the common file, because WriteReportParameters would change both files and
  // the read could not show which one was used.
  OBS_PERSONS_INVOLVED other = r;
  std::strcpy(other.submitter, "Only The Common File");
  ASSERT_TRUE(WriteSettingsFile(Common(), kPersonsInvolvedVersion, other));
  OBS_PERSONS_INVOLVED read;
  ASSERT_TRUE(ReadReportParameters(read));
  EXPECT_STREQ(read.submitter, "Typed For Profile");
  // The id source is shared by the whole process, so it is reset for the tests that follow.
  SetSettingsObservatoryIdSource(nullptr);
}

TEST_F(ReportParametersTest, ChecksEachTypedTextAgainstItsLimitsInOrder) {
  const std::string ok = "Abcd";
  const REPORT_PARAMETER_TEXTS valid = {ok, ok, ok, ok, "", "10", "1.5"};
  struct Case {
    const char* what;
    REPORT_PARAMETER_TEXTS texts;
    const char* message;  // null: accepted
  };
  // Changes one text of an otherwise valid set, so a refusal can come only from that text.
  auto with = [&](auto change) {
    REPORT_PARAMETER_TEXTS t = valid;
    change(t);
    return t;
  };
  const Case cases[] = {
      {"all within limits, empty AC2", valid, nullptr},
      {"submitter of three", with([](auto& t) { t.submitter = "Abc"; }),
       "Field 'Submitter' must have at least 4 character(s)"},
      {"observer of 351", with([](auto& t) { t.observers = std::string(351, 'x'); }),
       "Field 'Observer' must not exceed 350 character(s)"},
      {"measurer empty", with([](auto& t) { t.measurers = ""; }),
       "Field 'Measurer' must have at least 4 character(s)"},
      {"ALCDEF address of 100", with([](auto& t) { t.emailALCDEF = std::string(100, 'a'); }),
       "Field 'Contact Email (ALCDEF)' must not exceed 99 character(s)"},
      {"AC2 of 76", with([](auto& t) { t.emailAC2 = std::string(76, 'a'); }),
       "Field 'AC2 Line' must not exceed 75 character(s)"},
      {"AC2 of 75", with([](auto& t) { t.emailAC2 = std::string(75, 'a'); }), nullptr},
      {"observer of 350 characters", with([](auto& t) { t.observers = std::string(350, 'x'); }), nullptr},
      // 300 two-byte characters are within the count but need 600 bytes of a 400-byte field.
      {"observer too long in UTF-8", with([](auto& t) {
         t.observers.clear();
         for (int i = 0; i < 300; ++i) t.observers += "\xC3\xA9";
       }),
       "Field 'Observer' must not exceed 350 character(s)"},
  };
  for (const Case& c : cases) {
    testsupport::RecordingMessageBox box;
    CConfigReportDlg dlg;
    EXPECT_EQ(dlg.ValidateInput(c.texts), c.message == nullptr) << c.what;
    if (c.message == nullptr) {
      EXPECT_EQ(box.Count(), 0u) << c.what;
      continue;
    }
    ASSERT_EQ(box.Count(), 1u) << c.what;
    EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
    EXPECT_EQ(box.Alerts()[0].request.text, c.message) << c.what;
    EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  }
}

// The texts are taken in the order submitter, observer, measurer. "Abc" is one character short, so
// the first two are already in the record while the measurer keeps its default. After a refusal
// the record may thus be partly changed.
TEST_F(ReportParametersTest, StopsAtTheFirstRefusedTextWithTheEarlierOnesTaken) {
  testsupport::RecordingMessageBox box;
  CConfigReportDlg dlg;
  EXPECT_FALSE(dlg.ValidateInput({"New Submitter", "New Observer", "Abc", "a@b.c", "", "0", "0"}));
  EXPECT_STREQ(dlg.Record().submitter, "New Submitter");
  EXPECT_STREQ(dlg.Record().observers, "New Observer");
  EXPECT_STREQ(dlg.Record().measurers, kPlaceholderPersonName);
  EXPECT_EQ(box.Count(), 1u);
}

// Thresholds do not cause a refusal here: text that is no number and negative values become 0, and
// the flux threshold drops its fraction, so "7.9" gives 7.
TEST_F(ReportParametersTest, ReadsTheThresholdsLeniently) {
  const struct {
    const char* flux;
    const char* median;
    int32_t wantFlux;
    double wantMedian;
  } cases[] = {{"120", "0.75", 120, 0.75}, {"-3", "-1.5", 0, 0.0}, {"abc", "x", 0, 0.0}, {"7.9", "2", 7, 2.0}};
  for (const auto& c : cases) {
    CConfigReportDlg dlg;
    ASSERT_TRUE(dlg.ValidateInput({"Abcd", "Abcd", "Abcd", "Abcd", "", c.flux, c.median}));
    EXPECT_EQ(dlg.Record().omit_flux_threshold, c.wantFlux) << c.flux;
    EXPECT_EQ(dlg.Record().omit_median_mag_threshold, c.wantMedian) << c.median;
  }
}

TEST(ReportParametersController, ApplyingSavesAndTheControllerRereads) {
  reporttest::ControllerEnvironment env;
  EXPECT_STREQ(env.core().GetReportParameters()->submitter, kPlaceholderPersonName);
  CConfigReportDlg dlg;
  dlg.SetReportHost(env.reportHost());
  ASSERT_TRUE(dlg.Apply({"Real Submitter", "Real Observer", "Real Measurer", "x@y.z", "ack@y.z", "20", "0.5"}));
  OBS_PERSONS_INVOLVED copy;
  // No reload is called in between, so Apply itself must have made the controller take the new
  // values through the report host.
  env.core().CopyReportParameters(copy);
  EXPECT_STREQ(copy.submitter, "Real Submitter");
  EXPECT_STREQ(copy.email_ac2, "ack@y.z");
  EXPECT_EQ(copy.omit_flux_threshold, 20);

  testsupport::RecordingMessageBox box;
  CConfigReportDlg refused;
  refused.SetReportHost(env.reportHost());
  EXPECT_FALSE(refused.Apply({"Abc", "Real Observer", "Real Measurer", "x@y.z", "", "20", "0.5"}));
  // Forces a fresh read from the file, which shows that the refused Apply saved nothing, not
  // merely that the controller kept its old copy.
  env.core().ReloadReportParameters();
  EXPECT_STREQ(env.core().GetReportParameters()->submitter, "Real Submitter");
}

}  // namespace

namespace {

TEST(ReportParametersController, AProfileChangeBringsThatProfilesPeople) {
  reporttest::ControllerEnvironment env;
  OBS_PERSONS_INVOLVED common, own;
  InitReportParameters(common);
  InitReportParameters(own);
  std::strcpy(common.submitter, "Common Submitter");
  std::strcpy(own.submitter, "Profile Submitter");
  ASSERT_TRUE(WriteSettingsFile(BuildSettingsFilePath(kPersonsInvolvedFileName, false), kPersonsInvolvedVersion, common));
  ASSERT_TRUE(WriteSettingsFile(BuildSettingsFilePath(kPersonsInvolvedFileName, true), kPersonsInvolvedVersion, own));
  WritePerObservatoryFlag(kPersonsInvolvedFileName, 1);
  // The files and the flag are already in place, but the controller still answers from the copy it
  // holds.
  EXPECT_STREQ(env.core().GetReportParameters()->submitter, kPlaceholderPersonName);

  // The change is posted and handled when the main loop runs, so ProcessPending has to come before
  // the new submitter can be expected.
  env.core().PostObservatoryChanged();
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_STREQ(env.core().GetReportParameters()->submitter, "Profile Submitter");
}

}  // namespace
