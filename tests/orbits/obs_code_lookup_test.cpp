// Looking up a code in the saved list, and the offers to update the list.
#include <gtest/gtest.h>

#include <string>

#include "orbits/obs_code_lookup.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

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
  EXPECT_NEAR(entry.longitude, 249.21128 - 360.0, 1e-12);
  EXPECT_NEAR(entry.latitude, 32.44, 0.01);
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_EQ(host.shown, 0);
}

TEST(ObsCodeLookup, UnknownCodeOrMissingListOffersAnUpdate) {
  testsupport::ScopedAppData appData;
  struct Case {
    const char* what;
    const char* list;  // null: no file
    const char* code;
    int answer;  // 0 "Yes", 1 "No"
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {"no list, yes", nullptr, "G96", 0, "Update", "Observatory codes need to be updated\r\nWould you like to update them now?"},
      {"empty list, no", "Code  Long.   cos      sin    Name\n", "G96", 1, "Update",
       "Observatory codes need to be updated\r\nWould you like to update them now?"},
      {"other letter case, yes", kTwoSites, "g96", 0, "Error",
       "Unable to find observatory with code 'g96'\r\nWould you like to update the observatory code file?"},
      {"unknown code, no", kTwoSites, "XYZ", 1, "Error",
       "Unable to find observatory with code 'XYZ'\r\nWould you like to update the observatory code file?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.list != nullptr) {
      testsupport::WriteBinaryFile(appData.File("obs_codes.txt"), c.list);
    } else {
      std::remove(appData.File("obs_codes.txt").c_str());
    }
    testsupport::RecordingMessageBox alerts;
    alerts.QueueAnswers({c.answer});
    CountingObsCodesHost host;
    OBS_CODE_ENTRY entry;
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
