// The KEY=VALUE reader: the line grammar, unknown, deprecated and missing keys, and the refusal
// of a whole file.
#include "automation/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/test_paths.h"

namespace {

// Every test starts from the same small key set: RUN_TRACKER and SENSITIVITY_LEVEL are required,
// SPEED_START and OBJ_MATCH_PA may be left out of a file, and one key is deprecated. Status texts
// go through the main loop, so a test runs ProcessPending before it looks for them.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // Runs whatever was queued before this test, so that it is not left waiting among the test's
    // own messages.
    platform::DefaultPlainLoop().ProcessPending();
    config_.AddBoolKey("RUN_TRACKER", true, true);
    config_.AddIntKey("SENSITIVITY_LEVEL", true, 50);
    config_.AddDoubleKey("SPEED_START", false, 0.2);
    config_.AddKey("OBJ_MATCH_PA", false, "CURRENT_VALUE");
    config_.AddDeprecatedKey("PLTSVR_ENABLE_2ND_ATTEMPT");
  }

  // Compares whole lines, not parts of them.
  bool HasStatus(const std::string& text) const {
    const auto lines = status_.Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
  }

  std::string Write(const std::string& text) {
    const std::string path = (dir_ / "override.txt").string();
    // Binary mode keeps the CR LF and control bytes exactly as given. The temporary stream closes
    // at the end of the statement, so the file is complete when its path is returned. Each call
    // replaces the previous text.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  testsupport::RecordingStatusSink status_;
  testsupport::TempDir dir_;
  CConfig config_;
};

TEST_F(ConfigTest, DefaultsAreTheTypedTexts) {
  EXPECT_EQ(config_.GetValue("RUN_TRACKER"), "TRUE");
  EXPECT_EQ(config_.GetValue("SENSITIVITY_LEVEL"), "50");
  // Defaults are held as text, and a double is written with six decimals, so 0.2 reads back as
  // "0.200000".
  EXPECT_EQ(config_.GetValue("SPEED_START"), "0.200000");
  EXPECT_EQ(config_.GetValue("OBJ_MATCH_PA"), "CURRENT_VALUE");
}

TEST_F(ConfigTest, LineGrammarTable) {
  struct Case {
    const char* line;
    bool accepted;
    const char* key;    // entry expected to be set (nullptr: nothing set)
    const char* value;
  };
  // A value ends at a blank, a CR or '#'. A key that is followed by a blank or tab instead of '='
  // is still set, but to an empty value. A line that begins with a blank, a tab, '#' or '=' has no
  // key and is passed over without an error.
  const Case cases[] = {
      {"RUN_TRACKER=TRUE", true, "RUN_TRACKER", "TRUE"},
      {"RUN_TRACKER = TRUE", true, "RUN_TRACKER", ""},  // blanks around '=' leave the value empty
      {"RUN_TRACKER=FALSE # keep it off", true, "RUN_TRACKER", "FALSE"},
      {"RUN_TRACKER=TRUE\r", true, "RUN_TRACKER", "TRUE"},
      {"RUN_TRACKER=A=B=TRUE", true, "RUN_TRACKER", "TRUE"},  // every further '=' restarts the value
      {"RUN_TRACKER=TRUE#x", true, "RUN_TRACKER", "TRUE"},
      {"RUN_TRACKER\tFALSE", true, "RUN_TRACKER", ""},
      {"SPEED_START=0.5 0.7", true, "SPEED_START", "0.5"},
      {"# RUN_TRACKER=FALSE", true, nullptr, nullptr},
      {"", true, nullptr, nullptr},
      {"   RUN_TRACKER=FALSE", true, nullptr, nullptr},  // indented lines are ignored
      {"\tRUN_TRACKER=FALSE", true, nullptr, nullptr},
      {"=TRUE", true, nullptr, nullptr},
      {"run_tracker=TRUE", false, nullptr, nullptr},  // keys are compared exactly
      {"UNKNOWN_KEY=1", false, nullptr, nullptr},
      {"PLTSVR_ENABLE_2ND_ATTEMPT=TRUE", true, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A copy for each line, so an entry set by one row does not count as set in the next.
    CConfig config = config_;
    EXPECT_EQ(config.ParseLine(c.line), c.accepted);
    for (const CONFIG_ENTRY& entry : config.Entries()) {
      const bool expectSet = c.key != nullptr && entry.name == c.key;
      // All entries are checked, not just the expected one. An accepted line may set nothing, as
      // comments and the deprecated key do.
      EXPECT_EQ(entry.set, expectSet) << entry.name;
      if (expectSet) {
        EXPECT_EQ(entry.value, c.value);
      }
    }
  }
}

TEST_F(ConfigTest, TypedReadsOfValueTexts) {
  struct Case {
    const char* text;
    bool asBool;
    int asInt;
    double asDouble;
  };
  // Only the word TRUE, in any case, reads as true; "1" and "YES" do not. Numbers are read from
  // the start of the text as far as they go: "42abc" gives 42, "-3.75" as an int gives -3, and a
  // text without a number gives 0.
  const Case cases[] = {
      {"TRUE", true, 0, 0}, {"true", true, 0, 0}, {"TrUe", true, 0, 0}, {"YES", false, 0, 0},
      {"", false, 0, 0},    {"1", false, 1, 1},   {"42abc", false, 42, 42}, {"-3.75", false, -3, -3.75},
      {"abc", false, 0, 0}, {"TRUE1", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CConfig config;
    config.AddKey("K", false, c.text);
    // The outputs start with values that no row expects, so a read that returns true without
    // writing is caught.
    bool b = !c.asBool;
    int i = 99;
    double d = 99;
    EXPECT_TRUE(config.ReadBool("K", b));
    EXPECT_TRUE(config.ReadInt("K", i));
    EXPECT_TRUE(config.ReadDouble("K", d));
    EXPECT_EQ(b, c.asBool);
    EXPECT_EQ(i, c.asInt);
    EXPECT_DOUBLE_EQ(d, c.asDouble);
  }
}

TEST_F(ConfigTest, UnregisteredKeyLeavesTheOutputAndWarns) {
  int value = 7;
  EXPECT_FALSE(config_.ReadInt("NOT_A_KEY", value));
  // The caller's value survives a failed read, so it can serve as the default that the warning
  // mentions.
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(config_.GetValue("NOT_A_KEY").has_value());
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_TRUE(HasStatus("CConfig::GetValue: Warning: Key 'NOT_A_KEY' not found. Using default value."));
}

TEST_F(ConfigTest, CompleteFileLoads) {
  const std::string path =
      Write("# comment\r\nRUN_TRACKER=FALSE\r\n\r\nSENSITIVITY_LEVEL=70\r\nPLTSVR_ENABLE_2ND_ATTEMPT=TRUE\nSPEED_START=0.4\n");
  ASSERT_TRUE(config_.LoadConfig(path));
  // Each variable starts with a value other than the file's, since the results of the reads below
  // are not checked.
  bool run = true;
  int level = 0;
  double speed = 0;
  config_.ReadBool("RUN_TRACKER", run);
  config_.ReadInt("SENSITIVITY_LEVEL", level);
  config_.ReadDouble("SPEED_START", speed);
  EXPECT_FALSE(run);
  EXPECT_EQ(level, 70);
  EXPECT_DOUBLE_EQ(speed, 0.4);
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_TRUE(HasStatus("CConfig::ProcessKeyVal: [PLTSVR_ENABLE_2ND_ATTEMPT] is deprecated."));
  EXPECT_TRUE(HasStatus("key=[SENSITIVITY_LEVEL] ; val=[70]"));
  EXPECT_TRUE(HasStatus("Configuration file processed OK"));
}

TEST_F(ConfigTest, RefusedFileAppliesNoneOfItsKeys) {
  struct Case {
    std::string text;
    std::string reason;
    std::string lastError;
  };
  // The first file has three good lines before the bad one, which shows that earlier keys are
  // dropped too. The third lacks both required keys, and the one registered first is named. In the
  // last, LastError shows '?' for each unprintable byte while the status line keeps the raw bytes;
  // its literal is split because the E of ELF would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"RUN_TRACKER=FALSE\nSENSITIVITY_LEVEL=70\nSPEED_START=0.4\nBOGUS=1\n",
       "CConfig::ProcessKeyVal: Unrecognized key [BOGUS]", "line 4: unrecognized key [BOGUS]"},
      {"RUN_TRACKER=FALSE\nSPEED_START=0.4\n", "CConfig::AllParametersInitialized: Error: [SENSITIVITY_LEVEL] not specified",
       "the required key SENSITIVITY_LEVEL is not given"},
      {"SPEED_START=0.4\n", "CConfig::AllParametersInitialized: Error: [RUN_TRACKER] not specified",
       "the required key RUN_TRACKER is not given"},
      {"RUN_TRACKER=FALSE\nSENSITIVITY_LEVEL=70\nSPEED_START=" + std::string(300, '1') + "\n",
       "CConfig::ProcessKeyVal: Value of [SPEED_START] is too long", "line 3: the value of SPEED_START is too long"},
      {std::string("\x7f" "ELF\x02\x01\n", 7), "CConfig::ProcessKeyVal: Unrecognized key [\x7f" "ELF\x02\x01]",
       "line 1: unrecognized key [?ELF??]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // A sink for each case, so a reason reported by an earlier one cannot satisfy this check.
    testsupport::RecordingStatusSink status;
    CConfig config = config_;
    EXPECT_FALSE(config.LoadConfig(Write(c.text)));
    EXPECT_EQ(config.LastError(), c.lastError);
    for (const CONFIG_ENTRY& entry : config.Entries()) EXPECT_FALSE(entry.set) << entry.name;
    // Still the default, although four of the files give RUN_TRACKER=FALSE or fail only after it
    // could have been read.
    EXPECT_EQ(config.GetValue("RUN_TRACKER"), "TRUE");
    EXPECT_EQ(config.GetValue("SPEED_START"), "0.200000");
    platform::DefaultPlainLoop().ProcessPending();
    const auto lines = status.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == c.reason; }));
  }
}

TEST_F(ConfigTest, MissingFileIsReported) {
  EXPECT_FALSE(config_.LoadConfig((dir_ / "absent.txt").string()));
  EXPECT_EQ(config_.LastError(), "cannot be opened: No such file or directory");
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_TRUE(HasStatus("CConfig::LoadConfig: Unable to open configuration file '" + (dir_ / "absent.txt").string() + "'"));
}

TEST_F(ConfigTest, EachSetEntryKnowsItsLine) {
  ASSERT_TRUE(config_.LoadConfig(Write("# settings\r\nSENSITIVITY_LEVEL=70\r\n\r\nRUN_TRACKER=FALSE\r\n")));
  EXPECT_TRUE(config_.LastError().empty());
  for (const CONFIG_ENTRY& entry : config_.Entries()) {
    const int line = entry.name == "SENSITIVITY_LEVEL" ? 2 : entry.name == "RUN_TRACKER" ? 4 : 0;
    EXPECT_EQ(entry.line, line) << entry.name;
  }
}

// The strict readers take a whole decimal integer within int, or a whole finite decimal number.
TEST(ConfigValues, StrictReadersTakeOnlyWholeSoundValues) {
  struct Case {
    const char* text;
    bool isInt;
    int intValue;
    bool isNumber;
    double number;
  };
  // The two readers differ on purpose in the table: "1e2" and "0x10" are the numbers 100 and 16
  // but not integers, and 2147483648 is one more than a 32-bit int holds yet fine as a double.
  // "1e999" overflows a double, so both refuse it, as they do a leading blank.
  const Case cases[] = {
      {"67", true, 67, true, 67},       {"-3", true, -3, true, -3},           {"+5", true, 5, true, 5},
      {"0.8", false, 0, true, 0.8},     {"1e2", false, 0, true, 100},         {"abc", false, 0, false, 0},
      {"", false, 0, false, 0},         {"12abc", false, 0, false, 0},        {"nan", false, 0, false, 0},
      {"inf", false, 0, false, 0},      {"-INFINITY", false, 0, false, 0},    {"1e999", false, 0, false, 0},
      {"2147483648", false, 0, true, 2147483648.0}, {" 5", false, 0, false, 0}, {"0x10", false, 0, true, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int i = -7;
    EXPECT_EQ(ParseConfigInt(c.text, &i), c.isInt);
    // The output is compared only after an acceptance; what a refusal leaves in it is not tested
    // here.
    if (c.isInt) { EXPECT_EQ(i, c.intValue); }
    double d = -7;
    EXPECT_EQ(ParseConfigNumber(c.text, &d), c.isNumber);
    if (c.isNumber) { EXPECT_DOUBLE_EQ(d, c.number); }
  }
}

}  // namespace
