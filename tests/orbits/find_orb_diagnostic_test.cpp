// The local orbit program's diagnostic against the stand-in answering with various identifiers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "orbits/find_orb_diagnostic.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"

namespace {

class RecordingTestOutput : public FindOrbTestOutput {
 public:
  void AddOutputLine(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

SETTINGS_FIND_ORB LocalSettings(const std::string& path) {
  SETTINGS_FIND_ORB settings;
  SetFindOrbDefaults(&settings);
  std::strcpy(settings.path, path.c_str());
  settings.mode = kFindOrbModeLocal;
  return settings;
}

TEST(TestLocalFindOrb, IdentifierDecidesTheVerdict) {
  testsupport::RecordingMessageBox alerts;
  testsupport::FindOrbStandIn program;
  struct Case {
    int identifier;
    std::vector<std::string> verdict;
  };
  const Case cases[] = {
      {175, {"[ OK ] Version [5] is a supported version."}},
      {176, {"[FAIL] Version [176] exceeds maximum allowed version [175]"}},
      {174,
       {"[FAIL] Version [4] is less than minimum required version [5]",
        "[INFO] Download latest Find_Orb (modified) from https://www.norvex.example"}},
      {171, {"[FAIL] Version [1] is less than minimum required version [5]",
             "[INFO] Download latest Find_Orb (modified) from https://www.norvex.example"}},
      {170,
       {"[FAIL] Unrecognized identifier, [170]",
        "[INFO] Please verify the correct path to the modified Find_Orb executable."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    program.SetIdentifier(c.identifier);
    RecordingTestOutput output;
    bool found = false;
    int32_t identifier = 0;
    TestLocalFindOrb(&output, LocalSettings(program.ProgramPath()), &found, &identifier);
    std::vector<std::string> expected = {"[INFO] Returned identifier=[" + std::to_string(c.identifier) +
                                         "], num tries=[1]"};
    expected.insert(expected.end(), c.verdict.begin(), c.verdict.end());
    EXPECT_EQ(output.lines, expected);
    EXPECT_TRUE(found);
    EXPECT_EQ(identifier, c.identifier);
  }
  // Kind 500, worker 0 of 1, in the program's own folder.
  const std::vector<std::string> call = {"4", "500", "0", "1", program.Folder(), program.Folder()};
  EXPECT_EQ(program.Call(0), call);

  // Without an output only the flags are set.
  program.SetIdentifier(175);
  bool found = false;
  int32_t identifier = 0;
  TestLocalFindOrb(nullptr, LocalSettings(program.ProgramPath()), &found, &identifier);
  EXPECT_TRUE(found);
  EXPECT_EQ(identifier, 175);
  EXPECT_EQ(alerts.Count(), 0u);
}

TEST(TestLocalFindOrb, PathsThatCannotBeTheProgramAreNamed) {
  testsupport::FindOrbStandIn program;
  struct Case {
    const char* what;
    SETTINGS_FIND_ORB settings;
    std::vector<std::string> lines;
  };
  SETTINGS_FIND_ORB online = LocalSettings(program.ProgramPath());
  online.mode = kFindOrbModeOnline;
  const Case cases[] = {
      {"online mode", online, {}},
      {"empty path", LocalSettings(""), {"[FAIL] Please specify full path to the modified Find_Orb executable."}},
      {"four characters", LocalSettings("/bin"),
       {"[FAIL] Please specify full path to the modified Find_Orb executable."}},
      {"missing file", LocalSettings(program.Folder() + "/missing"), {"[FAIL] The specified path does not exist."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingTestOutput output;
    bool found = false;
    int32_t identifier = -7;
    TestLocalFindOrb(&output, c.settings, &found, &identifier);
    EXPECT_EQ(output.lines, c.lines);
    EXPECT_FALSE(found);
    EXPECT_EQ(identifier, -7);
  }
  EXPECT_TRUE(program.Call(0).empty());
}

}  // namespace
