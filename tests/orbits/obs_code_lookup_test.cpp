// Looking up a code in the saved list, and the offers to update the list.
#include <gtest/gtest.h>

#include <string>

#include "core/file_utils.h"
#include "orbits/obs_code_lookup.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Looks observatory codes up in a saved list, in the shipped list when none is saved, and in lists
// that cannot answer. A successful lookup fills the entry without any message. A failed one leaves
// the entry alone and asks whether to update; only "Yes" makes it call the host, whose counter
// stands in for the codes window.
class CountingObsCodesHost : public ObsCodesWindowHost {
 public:
  void ShowWndObsCodes() override { ++shown; }
  int shown = 0;
};

constexpr const char* kTwoSites =
    "Code  Long.   cos      sin    Name\n"
    "G96 249.211280.845107+0.533611Mt. Lemmon Survey\n"
    "005   2.231000.659891+0.748875Meudon\n";

TEST(ObsCodeLookup, FoundCodeCopiesItsEntry) {
  testsupport::ScopedAppData appData;
  testsupport::WriteBinaryFile(appData.File("obs_codes.txt"), kTwoSites);
  testsupport::RecordingMessageBox alerts;
  CountingObsCodesHost host;
  OBS_CODE_ENTRY entry;
  ASSERT_TRUE(LookupObservatoryCode("G96", &entry, &host));
  EXPECT_EQ(entry.name, "Mt. Lemmon Survey");
  // The list counts longitude eastward up to 360 degrees, while the entry is signed: 249.21128
  // becomes -110.78872.
  EXPECT_NEAR(entry.longitude, 249.21128 - 360.0, 1e-12);
  // The plain arc tangent of 0.533611 / 0.845107 is about 32.27 degrees, the geocentric value. The
  // expected 32.44 is the geodetic latitude, which allows for the Earth's flattening, and the
  // tolerance tells the two apart.
  EXPECT_NEAR(entry.latitude, 32.44, 0.01);
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_EQ(host.shown, 0);
}

TEST(ObsCodeLookup, WithoutADownloadedListTheShippedOneAnswers) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  CountingObsCodesHost host;
  OBS_CODE_ENTRY entry;
  // The Minor Planet Center's list of the resources, without any network.
  ASSERT_TRUE(LookupObservatoryCode("X05", &entry, &host));
  EXPECT_EQ(entry.name, "Simonyi Survey Telescope, Rubin Observatory");
  EXPECT_NEAR(entry.longitude, 289.25058 - 360.0, 1e-9);
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_EQ(host.shown, 0);
  EXPECT_FALSE(FileExists(appData.File("obs_codes.txt"))) << "nothing is written for it";
}

// A saved file without entries is not the same as no file: it leads to the offer to update, not to
// the shipped list.
TEST(ObsCodeLookup, UnknownCodeOrEmptyListOffersAnUpdate) {
  testsupport::ScopedAppData appData;
  struct Case {
    const char* what;
    const char* list;
    const char* code;
    int answer;  // 0 "Yes", 1 "No"
    const char* caption;
    const char* text;
  };
  // A header alone counts as empty. Codes match by exact letter case, so "g96" misses G96, and the
  // message quotes the code as it was given.
  const Case cases[] = {
      {"empty list, yes", "", "G96", 0, "Update", "Observatory codes need to be updated\r\nWould you like to update them now?"},
      {"header only, no", "Code  Long.   cos      sin    Name\n", "G96", 1, "Update",
       "Observatory codes need to be updated\r\nWould you like to update them now?"},
      {"other letter case, yes", kTwoSites, "g96", 0, "Error",
       "Unable to find observatory with code 'g96'\r\nWould you like to update the observatory code file?"},
      {"unknown code, no", kTwoSites, "XYZ", 1, "Error",
       "Unable to find observatory with code 'XYZ'\r\nWould you like to update the observatory code file?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteBinaryFile(appData.File("obs_codes.txt"), c.list);
    // A new recorder and host for each case let the counts below be absolute.
    testsupport::RecordingMessageBox alerts;
    alerts.QueueAnswers({c.answer});
    CountingObsCodesHost host;
    OBS_CODE_ENTRY entry;
    // A marker value shows whether a failed lookup wrote to the caller's entry.
    entry.name = "unchanged";
    EXPECT_FALSE(LookupObservatoryCode(c.code, &entry, &host));
    EXPECT_EQ(entry.name, "unchanged");
    ASSERT_EQ(alerts.Count(), 1u);
    const MessageBoxRequest alert = alerts.Alerts()[0].request;
    EXPECT_EQ(alert.caption, c.caption);
    EXPECT_EQ(alert.text, c.text);
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(host.shown, c.answer == 0 ? 1 : 0);
  }
}

}  // namespace
