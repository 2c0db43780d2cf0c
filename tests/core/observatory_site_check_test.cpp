/*
 * Runs the observatory form's validator and the two helpers for its code field against known
 * inputs. Validation tests start from one set of acceptable texts, change a field or two, and pass
 * them with a freshly initialised record to ValidateObservatorySite. A recording message box is
 * created before that call, so it supplies the button presses and keeps the alerts for inspection.
 * The results are then judged by the return value, the alerts and what was written into the
 * record.
 */
#include "core/observatory_site_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/recording_message_box.h"

namespace {

// The values are matched to the struct's members by position: code, name, longitude, latitude,
// height, design, aperture, focal ratio, label. Reordering those members would silently put texts
// into the wrong fields, since they are all strings. Every value must pass its rule, so that a
// failing case can be blamed on its own edit.
ObservatorySiteTexts GoodSiteTexts() {
  return {"Z99", "Backyard Obs", "70.5", "33.25", "1200", "reflector", "0.36", "f/2.2", "Home"};
}

TEST(ObservatorySiteCheck, RulesInOrderWithTheirMessages) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; one with a
    // capture would not convert.
    void (*edit)(ObservatorySiteTexts&);
    // Zero-based button positions: 0 presses Yes and 1 presses No in the lower-case question.
    std::vector<int> answers;  // buttons pressed in the alerts
    bool passes;
    const char* alert;         // the first alert's text ("" when none is expected)
  };
  // Limits are probed from both sides where it matters: 180 and 90 degrees pass while 180.5 and
  // 90.5 fail, and a label of 100 characters passes while 101 fails. An aperture that is not a
  // number gets the same message as one that is too small, 0.005.
  const Case cases[] = {
      {"all good", [](ObservatorySiteTexts&) {}, {}, true, ""},
      {"lower-case code, No", [](ObservatorySiteTexts& t) { t.code = "abc"; }, {1}, false, "Warning"},
      {"lower-case code, Yes", [](ObservatorySiteTexts& t) { t.code = "abc"; }, {0}, true, "Warning"},
      {"code too long", [](ObservatorySiteTexts& t) { t.code = "ABCDEF"; }, {}, false,
       "Field 'MPC (Observatory) Code' must be no more than 5 character(s) in length"},
      {"no code", [](ObservatorySiteTexts& t) { t.code = ""; }, {}, false,
       "Field 'MPC (Observatory) Code' must have at least 1 character(s)"},
      {"no name", [](ObservatorySiteTexts& t) { t.name = ""; }, {}, false,
       "Field 'Observatory Name' must have at least 1 character(s)"},
      {"longitude 180", [](ObservatorySiteTexts& t) { t.longitude = "180"; }, {}, true, ""},
      {"longitude 180.5", [](ObservatorySiteTexts& t) { t.longitude = "180.5"; }, {}, false,
       "Longitude must be < 180.0"},
      {"negative longitude", [](ObservatorySiteTexts& t) { t.longitude = "-0.5"; }, {}, false,
       "Longitude must be >= '0'\r\nIf you wish to specify a negative longitude, choose 'WEST'"},
      {"latitude 90", [](ObservatorySiteTexts& t) { t.latitude = "90"; }, {}, true, ""},
      {"latitude 90.5", [](ObservatorySiteTexts& t) { t.latitude = "90.5"; }, {}, false, "Latitude must be < 90.0"},
      {"negative latitude", [](ObservatorySiteTexts& t) { t.latitude = "-3"; }, {}, false,
       "Latitude must be >= '0'\r\nIf you wish to specify a negative latitude, choose 'SOUTH'"},
      {"height too high", [](ObservatorySiteTexts& t) { t.height = "1000000"; }, {}, false,
       "Please specify a realistic height, in meters"},
      {"negative height", [](ObservatorySiteTexts& t) { t.height = "-1"; }, {}, false, "Height must be >= '0'"},
      {"aperture 0.005", [](ObservatorySiteTexts& t) { t.aperture = "0.005"; }, {}, false,
       "Please specify telescope aperture"},
      {"aperture not a number", [](ObservatorySiteTexts& t) { t.aperture = "wide"; }, {}, false,
       "Please specify telescope aperture"},
      {"aperture too large", [](ObservatorySiteTexts& t) { t.aperture = "1000"; }, {}, false,
       "Please specify a realistic aperture, in meters"},
      {"design too long", [](ObservatorySiteTexts& t) { t.design = std::string(59, 'd'); }, {}, false,
       "Field 'Design' must be no more than 58 character(s) in length"},
      {"focal ratio too short", [](ObservatorySiteTexts& t) { t.focalRatio = "f/"; }, {}, false,
       "Field 'Focal Ratio' must have at least 3 character(s)"},
      {"label of 100", [](ObservatorySiteTexts& t) { t.label = std::string(100, 'L'); }, {}, true, ""},
      {"label of 101", [](ObservatorySiteTexts& t) { t.label = std::string(101, 'L'); }, {}, false,
       "Field 'Label' must be no more than 100 character(s) in length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::RecordingMessageBox alerts;
    // Answers have to be queued before validation, because the question is asked and answered
    // inside that call.
    alerts.QueueAnswers(c.answers);
    ObservatorySiteTexts texts = GoodSiteTexts();
    c.edit(texts);
    OBSERVATORY_INFO info;
    InitObservatoryInfo(info);
    EXPECT_EQ(ValidateObservatorySite(texts, info), c.passes);
    const auto shown = alerts.Alerts();
    // Cases without an expected alert must stay completely silent, and leave here because there is
    // no first alert to compare.
    if (*c.alert == '\0') {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    // A fatal assertion, since indexing an empty list on the next line would be undefined
    // behaviour.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].request.text, c.alert);
  }
}

TEST(ObservatorySiteCheck, LowerCaseCodeAsksWithYesAndNo) {
  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({1});
  ObservatorySiteTexts texts = GoodSiteTexts();
  texts.code = "abc";
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  EXPECT_FALSE(ValidateObservatorySite(texts, info));
  ASSERT_EQ(alerts.Count(), 1u);
  const MessageBoxRequest r = alerts.Alerts()[0].request;
  // The long question travels in the caption, while the request's text is just "Warning", which is
  // why the table above expects that word for the lower-case cases.
  EXPECT_EQ(r.caption,
            "The MPC code you entered ('abc') starts with a lower-case letter ('a') rather than upper-case ('A')\r\n"
            "Is this the intent?");
  EXPECT_EQ(r.kind, AlertKind::kWarning);
  EXPECT_EQ(r.buttons, (std::vector<std::string>{"Yes", "No"}));
  // The code is stored even though the answer was No. Fields are written as the checks proceed, so
  // a refused form leaves a partly updated record, and a caller must not treat it as unchanged.
  EXPECT_STREQ(info.mpc_code, "abc");
  EXPECT_STREQ(info.name, "Name of observatory") << "the check stopped before the name";
}

TEST(ObservatorySiteCheck, PassingFieldsReachTheRecord) {
  testsupport::RecordingMessageBox alerts;
  ObservatorySiteTexts texts = GoodSiteTexts();
  // Only the trailing design words should survive: the leading aperture and focal ratio are
  // stripped from "0.36-m f/2.2 Schmidt-Cassegrain".
  texts.design = "0.36-m f/2.2 Schmidt-Cassegrain";
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  ASSERT_TRUE(ValidateObservatorySite(texts, info));
  EXPECT_STREQ(info.mpc_code, "Z99");
  EXPECT_STREQ(info.name, "Backyard Obs");
  EXPECT_DOUBLE_EQ(info.longitude, 70.5);
  EXPECT_DOUBLE_EQ(info.latitude, 33.25);
  EXPECT_DOUBLE_EQ(info.height_in_meters, 1200);
  EXPECT_STREQ(info.telescope_design, "Schmidt-Cassegrain") << "a whole description is reduced to the design";
  EXPECT_DOUBLE_EQ(info.telescope_aperture, 0.36);
  EXPECT_STREQ(info.telescope_focal_ratio, "f/2.2");
  EXPECT_STREQ(info.label, "Home");
}

TEST(ObservatorySiteCheck, OverLongTextsStayInsideTheirFields) {
  testsupport::RecordingMessageBox alerts;
  OBSERVATORY_INFO info[2];
  InitObservatoryInfo(info[0]);
  // The second record sits directly after the first and is filled with a known byte pattern, so a
  // write running past the first one can show up as a changed value. Four bytes of 0x5A read back
  // as 0x5A5A5A5A in unique_id.
  std::memset(&info[1], 0x5A, sizeof info[1]);
  ObservatorySiteTexts texts = GoodSiteTexts();
  texts.code = std::string(300, 'C');
  EXPECT_FALSE(ValidateObservatorySite(texts, info[0]));
  // A length of exactly the array size minus one shows that the text was cut to fit and still ends
  // with a terminator, even though validation failed.
  EXPECT_EQ(std::strlen(info[0].mpc_code), sizeof info[0].mpc_code - 1);
  texts = GoodSiteTexts();
  texts.name = std::string(300, 'N');
  EXPECT_FALSE(ValidateObservatorySite(texts, info[0]));
  EXPECT_EQ(std::strlen(info[0].name), sizeof info[0].name - 1);
  texts = GoodSiteTexts();
  texts.label = std::string(1000, 'L');
  EXPECT_FALSE(ValidateObservatorySite(texts, info[0]));
  EXPECT_EQ(std::strlen(info[0].label), sizeof info[0].label - 1);
  EXPECT_EQ(info[1].unique_id, 0x5A5A5A5A) << "the next record is untouched";
}

TEST(ObservatorySiteCheck, NumbersThatAreNotFiniteCountAsZero) {
  testsupport::RecordingMessageBox alerts;
  ObservatorySiteTexts texts = GoodSiteTexts();
  // NaN compares false with every number, so a range comparison alone cannot be relied on to catch
  // it. Both texts become 0, which lies within the limits, and the form passes without a change to
  // the other fields.
  texts.longitude = "nan";
  texts.latitude = "inf";
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  EXPECT_TRUE(ValidateObservatorySite(texts, info));
  EXPECT_EQ(info.longitude, 0.0);
  EXPECT_EQ(info.latitude, 0.0);
}

TEST(ObservatorySiteCheck, CodeFieldByStatus) {
  struct Case {
    int status;
    const char* text;
    bool enabled;
  };
  const Case cases[] = {{0, "Z99", true}, {1, "XXX", false}, {2, "XXX", false}, {3, "247", false}, {7, "???", false}};
  for (const Case& c : cases) {
    OBSERVATORY_INFO info;
    InitObservatoryInfo(info);
    std::strcpy(info.mpc_code, "Z99");
    info.observatory_status = c.status;
    EXPECT_EQ(ObservatoryCodeFieldText(info), c.text) << c.status;
    EXPECT_EQ(ObservatoryCodeFieldEnabled(info), c.enabled) << c.status;
  }
}

}  // namespace
