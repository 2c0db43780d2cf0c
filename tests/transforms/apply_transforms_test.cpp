/*
 * Takes CApplyTransforms from an observation file and a coefficients file to the results file,
 * with a local HTTPS server supplying the comparison-star charts. Run() writes both inputs, calls
 * Start and turns the loop until the engine is idle. Meanwhile EngineDriver answers the engine's
 * job-finished messages by asking for the next chart or for Process. The server's replies come
 * from charts_ and status_, which a test sets before starting a run. Other tests call single
 * steps, such as reading coefficients or finding stars, without Run, and check the engine's tables
 * and status lines.
 */
#include "transforms/apply_transforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_status_sink.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "transforms/transform_results_file.h"
#include "transforms/transform_text.h"

using testsupport::HttpReply;
using testsupport::HttpRequest;

namespace {

// Passes the engine's job messages back to it, as the window logic does.
class EngineDriver : public CWnd {
 public:
  // Not owned. While it is null, messages are ignored.
  CApplyTransforms* engine = nullptr;
  // Without this hand-over a run would stop after its first job: wParam 0 moves on to the next
  // chart and 1 starts the processing. Other codes and values do nothing.
  void HandleMessage(int code, int64_t wParam, int64_t) override {
    if (code != MSG_JOB_FINISHED || !engine) return;
    if (wParam == 0) engine->DownloadNextChart();
    if (wParam == 1) engine->Process();
  }
};

// The bands argument is a run of Band() items already joined together. The closing bands tag
// matters, since a star without it is not taken from the chart.
std::string Star(const std::string& auid, const std::string& label, const std::string& bands) {
  return "<list-item><auid>" + auid + "</auid><ra>10:00:00</ra><dec>+20:00:00</dec><label>" + label +
         "</label><bands>" + bands + "</bands></list-item>";
}
// Magnitude and error are passed as text, so a test decides the exact digits the parser sees.
std::string Band(const std::string& name, const std::string& mag, const std::string& err) {
  return "<list-item><band>" + name + "</band><mag>" + mag + "</mag><error>" + err + "</error></list-item>";
}
std::string Chart(const std::string& stars) { return "<chart><photometry>" + stars + "</photometry></chart>"; }

// Both stars have the same B-V colour, 12.95 - 12.35 = 13.4 - 12.8 = 0.60.
const std::string kChartX12345 =
    Chart(Star("000-BBB-001", "120", Band("B", "12.95", "0.02") + Band("V", "12.35", "0.01")) +
          Star("000-BBB-002", "125", Band("B", "13.4", "0.03") + Band("V", "12.8", "0.02")));

class ApplyTransformsTest : public ::testing::Test {
 protected:
  // Declaration order matters: server_ and dir_ come before the environment overrides that use
  // them, and engine_ comes after both overrides, so they are in place when it is constructed.
  ApplyTransformsTest()
      : server_([this](const HttpRequest& r) { return Reply(r); }),
        appData_("NORVEX_APPDATA", dir_.str()),
        vspHost_("NORVEX_VSP_HOST", server_.Host()) {
    platform::MarkMainThread();
    // The loop is the process-wide default one, so work left over by an earlier test is run off
    // before this engine is connected.
    loop().ProcessPending();
    driver_.engine = &engine_;
    engine_.m_pWndNotify = &driver_;
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }

  HttpReply Reply(const HttpRequest& r) {
    // A request can be answered off the test's own thread, so the shared reply data is read under
    // the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string prefix = "/vsp/api/chart/";
    const std::string suffix = "/?format=xml";
    // Any status other than 200 answers every request, whatever its target.
    if (status_ != 200) return {status_, "error", "text/plain", {}};
    // The length is tested first, so that the subtractions cannot wrap and the ID has at least one
    // character. Prefix and suffix take 15 + 12 = 27 characters, so the 33-character target for
    // X12345 leaves six for the ID.
    if (r.target.rfind(prefix, 0) == 0 && r.target.size() > prefix.size() + suffix.size() &&
        r.target.compare(r.target.size() - suffix.size(), suffix.size(), suffix) == 0) {
      const std::string id = r.target.substr(prefix.size(), r.target.size() - prefix.size() - suffix.size());
      if (charts_.count(id)) return {200, charts_[id], "application/xml", {}};
    }
    return {404, "Not Found", "text/plain", {}};
  }

  // Binary mode keeps the line ends exactly as the test spells them.
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
  std::string ObsPath() const { return (dir_ / "temp_transform_obs_file.txt").string(); }
  std::string ResultsPath() const { return (dir_ / "transform_results.txt").string(); }

  // Writes the observations and coefficients and runs Start up to the end of the run.
  bool Run(const std::string& observations, const std::string& coefficients) {
    WriteFile("temp_transform_obs_file.txt", observations);
    WriteFile("coefs.txt", coefficients);
    // The coefficients path goes into a copy, so settings_ holds nothing but what the test itself
    // chose.
    SETTINGS_APPLY_TRANSFORMS settings = settings_;
    std::snprintf(settings.coefficientsPath, sizeof settings.coefficientsPath, "%s", (dir_ / "coefs.txt").c_str());
    // The result says whether the run was started, not whether it succeeded: a run whose download
    // fails still returns true.
    const bool started = engine_.Start(settings);
    loop().RunUntil([&] { return !engine_.IsRunning() && !engine_.IsDownloading(); }, 60);
    // Messages still queued when the engine falls idle are delivered now and not in the middle of
    // the next run.
    loop().ProcessPending();
    return started;
  }
  // The whole line has to match, not just a part of it.
  bool HasLine(const std::string& text) const {
    const auto lines = status_sink_.Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
  }
  std::vector<std::string> Requests() const {
    std::vector<std::string> targets;
    for (const auto& r : server_.Requests()) targets.push_back(r.target);
    return targets;
  }

  testsupport::HttpsTestServer server_;
  testsupport::TempDir dir_;
  testsupport::ScopedEnv appData_;
  testsupport::ScopedEnv vspHost_;
  testsupport::RecordingStatusSink status_sink_;
  std::mutex mutex_;  // guards charts_ and status_
  std::map<std::string, std::string> charts_;
  int status_ = 200;
  EngineDriver driver_;
  CApplyTransforms engine_;
  SETTINGS_APPLY_TRANSFORMS settings_ = DefaultApplyTransformsSettings();
};

const std::string kHeaderTab =
    "#TYPE=EXTENDED\r\n#DELIM=tab\r\n#NAME\tDATE\tMAG\tMERR\tFILT\tTRANS\tMTYPE\tCNAME\tCMAG\tKNAME\tKMAG\tAMASS\tGROUP\tCHART\tNOTES\r\n";
// One entry has spaces around its equals sign and the next has none, and both have to be read.
const std::string kCoefsBV = "[Coefficients]\r\nTb_bv = -0.05\r\nTv_bv=0.03\r\n[Error]\r\nTb_bv=0.01\r\nTv_bv=0.02\r\n";

// A tab-delimited row whose comparison star comes from its notes (no chart is downloaded).
std::string NotesRow(const std::string& date, const std::string& filt, const std::string& trans = "NO") {
  // CMAGINS and CREFMAG in the notes supply the comparison star's instrumental and reference
  // magnitudes, which is why the chart field can be "na".
  return "SS CYG\t" + date + "\t12.000\t0.010\t" + filt + "\t" + trans +
         "\tSTD\tENSEMBLE\tna\tna\tna\t1.1\t1\tna\tCMAGINS=-8.5|CREFMAG=12.9|\r\n";
}

}  // namespace

TEST(TransformNamesTest, FilterAndCoefficientNames) {
  const std::pair<const char*, int> filters[] = {{"U", 0}, {"B", 1}, {"V", 2}, {"R", 3}, {"Rc", 3}, {"I", 4}, {"Ic", 4},
                                                 {"SU", 5}, {"SZ", 9}, {"rc", -1}, {"v", -1}, {"", -1}, {"Bx", -1}};
  for (const auto& [name, index] : filters) EXPECT_EQ(GetFilterIndex(name), index) << name;
  EXPECT_STREQ(GetFilterIndexName(3), "R");
  EXPECT_STREQ(GetFilterIndexName(10), "?");
  EXPECT_STREQ(GetFilterIndexName(-1), "?");
  // Coefficient names, unlike filter names, are found whatever their case.
  EXPECT_EQ(CoefficientIndexFromName("TBV"), 3);
  EXPECT_EQ(CoefficientIndexFromName("tsr_sgsi"), 24);
  EXPECT_EQ(CoefficientIndexFromName("Tsi_sgsi"), -1);
  EXPECT_EQ(CoefficientIndexFromName("Tsz_sisz"), 30);
  EXPECT_STREQ(CoefficientNameFromIndex(24), "Tsi_sgsi");
  EXPECT_STREQ(CoefficientNameFromIndex(31), "<?>");
}

TEST(TransformTextTest, NoteValues) {
  // A value counts only when it is closed by a bar, so "CREFMAG=12.1" at the end of the notes is
  // not found, and neither is an empty value. The key matches in either case.
  const struct {
    const char* notes;
    const char* key;
    bool found;
    double value;
  } cases[] = {
      {"CREFMAG=12.1|KREFMAG=12.9|", "CREFMAG", true, 12.1},
      {"CREFMAG=12.1|KREFMAG=12.9|", "KREFMAG", true, 12.9},
      {"crefmag=12.1|", "CREFMAG", true, 12.1},
      {"CREFMAG=12.1", "CREFMAG", false, 0},
      {"CREFMAG=|", "CREFMAG", false, 0},
      {"X|CMAGINS=-7.25|", "CMAGINS", true, -7.25},
      {"na", "CMAGINS", false, 0},
  };
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_EQ(GetNoteValue(c.notes, c.key, &value), c.found) << c.notes;
    // The value is compared only after a hit, since a miss says nothing about what the output
    // holds.
    if (c.found) EXPECT_DOUBLE_EQ(value, c.value) << c.notes;
  }
  double value = 0;
  // This value is properly closed but 1024 digits long, which is more than is accepted.
  EXPECT_FALSE(GetNoteValue("CREFMAG=" + std::string(1024, '1') + "|", "CREFMAG", &value));
}

TEST_F(ApplyTransformsTest, SettingsFileBytesWrittenByHand) {
  // Layout: the version word in bytes 0 to 3, the path from 4 to 4099, two flag bytes at 4100 and
  // 4101, two unused bytes, then the integers at 4104 and 4108. The 60 bytes from 4112 on stay
  // zero.
  std::vector<uint8_t> bytes(4172, 0);
  const uint32_t version = 0x20000;
  std::memcpy(bytes.data(), &version, 4);
  // The path is 15 characters long, so its terminating zero is not copied but comes from the
  // zeroed buffer.
  std::memcpy(bytes.data() + 4, "/data/coefs.txt", 15);
  bytes[4100] = 1;  // append notes
  bytes[4101] = 0;  // show input lines
  const int32_t fromFile = 0, method = 2;
  std::memcpy(bytes.data() + 4104, &fromFile, 4);
  std::memcpy(bytes.data() + 4108, &method, 4);
  std::ofstream(dir_ / "settings_apply_transforms.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ASSERT_TRUE(engine_.LoadSettings());
  EXPECT_STREQ(engine_.Settings().coefficientsPath, "/data/coefs.txt");
  EXPECT_EQ(engine_.Settings().appendNotes, 1);
  EXPECT_EQ(engine_.Settings().showInputLines, 0);
  EXPECT_EQ(engine_.Settings().coefficientsFromFile, 0);
  EXPECT_EQ(engine_.Settings().method, 2);
  // With the old file removed, the bytes read next can only have been written by SaveSettings.
  std::filesystem::remove(dir_ / "settings_apply_transforms.dat");
  ASSERT_TRUE(engine_.SaveSettings());
  const std::string written = testsupport::ReadBinaryFile(dir_ / "settings_apply_transforms.dat");
  EXPECT_EQ(written, std::string(bytes.begin(), bytes.end()));

  // Another version word leaves the defaults.
  bytes[2] = 1;
  // In little-endian order byte 2 carried the 2 of 0x20000, so the version word now reads 0x10000.
  std::ofstream(dir_ / "settings_apply_transforms.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // engine_ still holds the values loaded above, so a new engine is needed to see the defaults.
  CApplyTransforms fresh;
  EXPECT_FALSE(fresh.LoadSettings());
  EXPECT_EQ(fresh.Settings().coefficientsFromFile, 1);
  EXPECT_EQ(fresh.Settings().coefficientsPath[0], '\0');
}

TEST_F(ApplyTransformsTest, StartStopsWithTheFirstPhasesMessages) {
  // An empty #DELIM counts as a missing one, and YES marks a transformed row in either case. In
  // the last case both coefficients are ignored, one because it precedes the sections and one
  // because it is under [Setup], so the table ends up empty.
  const struct {
    std::string observations;
    std::string coefficients;
    const char* message;
  } cases[] = {
      {"#TYPE=EXTENDED\r\n" + NotesRow("2460000.5", "B"), kCoefsBV, "Unable to find delimiter (missing #DELIM)"},
      {"#DELIM=\r\n" + NotesRow("2460000.5", "B"), kCoefsBV, "Unable to find delimiter (missing #DELIM)"},
      {kHeaderTab + NotesRow("2460000.5", "B", "YES") + NotesRow("2460000.6", "V", "yes"), kCoefsBV,
       "Error: There must be at least one non-transformed observation."},
      {kHeaderTab + NotesRow("2460000.5", "B"), "", "No coefficients were found."},
      {kHeaderTab + NotesRow("2460000.5", "B"), "Tbv=1.0\r\n[Setup]\r\nTbv=1.0\r\n", "No coefficients were found."},
  };
  for (const auto& c : cases) {
    testsupport::RecordingStatusSink sink;
    EXPECT_FALSE(Run(c.observations, c.coefficients)) << c.message;
    const auto lines = sink.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == c.message; })) << c.message;
    // Start refuses before it gets as far as writing, so a refusal leaves no results file behind.
    EXPECT_FALSE(std::filesystem::exists(ResultsPath()));
    EXPECT_TRUE(server_.Requests().empty());
  }
}

TEST_F(ApplyTransformsTest, RowsCountedByTheirFields) {
  // A row needs 15 fields. An empty last field still counts, but an empty field in the middle is
  // dropped, so the later rows with no CNAME come to 14 and are skipped.
  const std::string row15 = "A|2460000.5|12.0|0.01|V|NO|STD|C|-8|K|-7|1.1|1|X1|note";
  const struct {
    std::string row;
    int untransformed;
    const char* status;
  } cases[] = {
      {row15, 1, nullptr},
      {"A|2460000.5|12.0|0.01|V|NO|STD|C|-8|K|-7|1.1|1|X1|", 1, nullptr},      // empty NOTES
      {"A|2460000.5|12.0|0.01|V|NO|STD||-8|K|-7|1.1|1|X1|note", 0, nullptr},   // empty middle field: 14
      {"A|2460000.5|12.0|0.01|V|NO|STD||-8|K|-7|1.1|1|X1|", 0, nullptr},
      {"A|2460000.5|12.0|0.01|Rc|NO|STD|C|-8|K|-7|1.1|1|X1|n", 1, nullptr},
      {"A|2460000.5|12.0|0.01|rc|NO|STD|C|-8|K|-7|1.1|1|X1|n", 0, "Unsupported filter: [rc]"},
      {"A|2460000.5|12.0|0.01|V|Yes|STD|C|-8|K|-7|1.1|1|X1|n", 0, nullptr},
  };
  WriteFile("obs.txt", "");
  for (const auto& c : cases) {
    testsupport::RecordingStatusSink sink;
    WriteFile("obs.txt", "#DELIM=|\r\n" + c.row + "\r\n");
    int done = 0, todo = 0;
    ASSERT_TRUE(engine_.CountObservations((dir_ / "obs.txt").string(), &done, &todo));
    EXPECT_EQ(todo, c.untransformed) << c.row;
    // A null status means that the status lines are not checked for that row, not that there were
    // none.
    if (c.status) {
      ASSERT_EQ(sink.Count(), 1u);
      EXPECT_EQ(sink.Lines()[0].text, c.status);
    }
  }
}

TEST_F(ApplyTransformsTest, DelimitersSplitOnTheirFirstCharacterAndJoinWithTheWholeText) {
  charts_["X12345"] = kChartX12345;
  const struct {
    std::string line;
    char split;
    std::string join;
  } cases[] = {{"#DELIM=tab", '\t', "\t"}, {"#DELIM=|", '|', "|"}, {"#DELIM=Comma", ',', ","}, {"#delim=|;", '|', "|;"}};
  for (const auto& c : cases) {
    // The row is written with bars and given the case's own delimiter afterwards, so one text
    // serves all four cases.
    std::string row = "SS CYG|2460000.5|12.000|0.010|B|NO|STD|000-BBB-001|-8.500|na|na|0|1|X12345|";
    std::replace(row.begin(), row.end(), '|', c.split);
    // A single B row has no V row to supply its colour, so the #BVCOLOR line does. With Tb_bv at 0
    // the magnitude stays 12.000, and the comparison is about delimiters alone.
    ASSERT_TRUE(Run(c.line + "\r\n#BVCOLOR=0.5\r\n" + row + "\r\n", "[Coefficients]\r\nTb_bv=0\r\n")) << c.line;
    EXPECT_EQ(engine_.Delimiter(), c.join);
    // Besides TRANS turning to YES, the date gains six decimals and the air mass of 0 is written
    // as "na".
    std::string expected = "SS CYG|2460000.500000|12.000|0.010|B|YES|STD|000-BBB-001|-8.500|na|na|na|1|X12345|\r\n";
    std::string joined;
    // A bar becomes the whole delimiter text here. For "|;" the input is therefore split at "|"
    // while the output is joined with both characters.
    for (char ch : expected) joined += ch == '|' ? c.join : std::string(1, ch);
    EXPECT_NE(testsupport::ReadBinaryFile(ResultsPath()).find(joined), std::string::npos) << c.line;
  }
  // One request per run.
  EXPECT_EQ(Requests().size(), 4u);
}

TEST_F(ApplyTransformsTest, CoefficientsFileSections) {
  // Several lines must leave no trace: Tvr before the first section, Tbv under [Setup], the
  // unknown name and the empty Tvi. "T b v" has to be read as Tbv, and the section name is
  // accepted in lower case.
  WriteFile("c.txt", "Tvr=9\r\n[Setup]\r\nTbv=5\r\n[error]\r\nT b v = 1.05\r\nNotACoef=1\r\nTvi=\r\n[Coefficients]\r\n"
                     "Tsr_sgsi=0.25\r\n[R Squared Values]\r\nTsr_sgsi=0.9\r\n");
  ASSERT_TRUE(engine_.ReadCoefficientsFile((dir_ / "c.txt").string()));
  const auto& table = engine_.Coefficients();
  ASSERT_EQ(table.size(), 2u);
  const TRANSFORM_COEF& tbv = table.at(kTbv);
  // Tbv appears only in the error section, so its entry exists without a value. hasValue tells
  // that apart from a real coefficient of 0.
  EXPECT_EQ(tbv.value, 0);
  EXPECT_EQ(tbv.hasValue, 0);
  EXPECT_DOUBLE_EQ(tbv.error, 1.05);
  EXPECT_EQ(tbv.hasError, 1);
  EXPECT_DOUBLE_EQ(table.at(24).value, 0.25);
  EXPECT_DOUBLE_EQ(table.at(24).rSquared, 0.9);
  EXPECT_FALSE(engine_.ReadCoefficientsFile((dir_ / "missing.txt").string()));
}

// A coefficient that is no number is never applied as 0: the read fails, naming the line.
TEST_F(ApplyTransformsTest, CoefficientsThatAreNoNumbersRefuseTheReadNamingTheLine) {
  // embedded selects the reader: the coefficient lines inside an observation file, or a
  // coefficients file with sections. told is the complete status line, with lines counted from 1
  // and section lines included.
  struct Case {
    const char* file;
    std::string text;
    bool embedded;
    const char* told;
  } cases[] = {
      {"c1.txt", "[Coefficients]\r\nTb_bv=-0.05\r\nTbv= abc\r\n", false,
       "Coefficients file line 3: Tbv= abc is not a number"},
      {"c2.txt", "[Coefficients]\r\nTbv=1.05\r\n[Error]\r\nTbv=0.0x1\r\n", false,
       "Coefficients file line 4: Tbv=0.0x1 is not a number"},
      {"o1.txt", "#TYPE=EXTENDED\r\n#Tbv= abc, +/- 0.0040\r\n", true,
       "Observation file line 2: #Tbv= abc, +/- 0.0040 is not a coefficient and its error"},
      {"o2.txt", "#Tbv= 1.0870, +/- nan\r\n", true,
       "Observation file line 1: #Tbv= 1.0870, +/- nan is not a coefficient and its error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(c.file, c.text);
    const std::string path = (dir_ / c.file).string();
    EXPECT_FALSE(c.embedded ? engine_.ReadEmbeddedCoefficients(path) : engine_.ReadCoefficientsFile(path));
    EXPECT_TRUE(engine_.Coefficients().empty());
    EXPECT_TRUE(HasLine(c.told));
  }
  // The written forms read back.
  WriteFile("ok.txt", "#Tbv= 1.0870, +/- 0.0040\r\n");
  // A separate engine shows that the values come from this file and not from an earlier read.
  CApplyTransforms reader;
  ASSERT_TRUE(reader.ReadEmbeddedCoefficients((dir_ / "ok.txt").string()));
  EXPECT_DOUBLE_EQ(reader.Coefficients().at(kTbv).error, 0.004);
}

TEST_F(ApplyTransformsTest, HeaderReferencesGoToTheNextRowOnlyAndDuplicatesAreDropped) {
  // The short row does not use up #CREFMAG, so the reference goes to the first full row, whose
  // star is 120. #KREFMAG, written with spaces, meets a row that repeats the date and filter of
  // the one before it.
  WriteFile("obs.txt",
            "#DELIM=|\r\n#CREFMAG=12.1,0.02\r\nshort|row\r\n"
            "A|2460000.5|12.0|0.01|V|NO|STD|120|-8|125|-7|1.1|1|X1|n\r\n"
            "A|2460000.6|12.0|0.01|V|NO|STD|130|-8|125|-7|1.1|1|X1|n\r\n"
            "#KREFMAG 13.5 0.03\r\n"
            "A|2460000.6|12.2|0.01|V|NO|STD|130|-8|140|-7|1.1|1|X1|n\r\n"
            "A|2460000.7|12.2|0.01|V|NO|STD|130|-8|150|-7|1.1|1|X1|n\r\n");
  testsupport::RecordingStatusSink sink;
  ASSERT_TRUE(engine_.ReadObservations((dir_ / "obs.txt").string()));
  // Four full rows were read and the second one dated 2460000.6 was dropped.
  ASSERT_EQ(engine_.Observations().size(), 3u);
  const VSP_CHART& chart = *engine_.Charts().at("X1");
  ASSERT_TRUE(chart.byLabel.count("120"));
  EXPECT_DOUBLE_EQ(chart.byLabel.at("120")->magnitude[kFilterV], 12.1);
  EXPECT_DOUBLE_EQ(chart.byLabel.at("120")->error[kFilterV], 0.02);
  // The reference was used up by the row before, so star 130 gets no entry.
  EXPECT_FALSE(chart.byLabel.count("130"));
  // The duplicate row still consumed the check reference.
  EXPECT_FALSE(chart.byLabel.count("150"));
  EXPECT_DOUBLE_EQ(chart.byLabel.at("140")->magnitude[kFilterV], 13.5);
  const auto lines = sink.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const auto& l) { return l.text == "Duplicate observation: Date=[2460000.60000]"; }));
  // Notes references: both stars in the row's band with errors 0.
  TRANSFORM_OBS obs;
  obs.band = kFilterR;
  obs.notes = "CREFMAG=12.1|KREFMAG=12.9|";
  const VSP_CHART_STAR* comp = nullptr;
  const VSP_CHART_STAR* check = nullptr;
  ASSERT_TRUE(engine_.FindCompStars(obs, &comp, &check));
  EXPECT_DOUBLE_EQ(comp->magnitude[kFilterR], 12.1);
  EXPECT_DOUBLE_EQ(check->magnitude[kFilterR], 12.9);
  EXPECT_EQ(comp->error[kFilterR], 0);
  // CREFMAG is now last and has no closing bar, so the notes give no comparison star. The chart
  // "none" has none to offer either, and the search fails.
  obs.notes = "KREFMAG=12.9|CREFMAG=12.1";
  obs.chart = "none";
  obs.date = 2460000.25;
  EXPECT_FALSE(engine_.FindCompStars(obs, &comp, &check));
  EXPECT_EQ(sink.Lines().back().text, "Unable to locate comp star for observation with date [2460000.250000]");
  // The rows were read without a run, so the test frees them itself.
  engine_.FreeObservations();
}

TEST_F(ApplyTransformsTest, NearestPartnerTieTakesTheEarlierDate) {
  WriteFile("obs.txt",
            "#DELIM=|\r\n"
            "A|2460000.0|12.0|0.01|V|NO|STD|C|-8|K|-7|1.1|1|X1|n\r\n"
            "A|2460001.0|12.5|0.01|V|NO|STD|C|-8|K|-7|1.1|1|X1|n\r\n"
            "A|2460003.0|12.5|0.01|V|NO|STD|C|-8|K|-7|1.1|1|X1|n\r\n");
  ASSERT_TRUE(engine_.ReadObservations((dir_ / "obs.txt").string()));
  const struct {
    // 2460002.0 lies one day from both neighbours and takes the earlier, 2460001.0. Dates before
    // the first row or after the last take that end row.
    double date;
    double expected;
  } cases[] = {{2460000.5, 2460000.0}, {2460000.6, 2460001.0}, {2460002.0, 2460001.0}, {2460009.0, 2460003.0},
               {2459990.0, 2460000.0}, {2460001.0, 2460001.0}};
  for (const auto& c : cases) {
    const TRANSFORM_OBS* nearest = engine_.FindNearestObservation(kFilterV, c.date);
    ASSERT_NE(nearest, nullptr);
    EXPECT_DOUBLE_EQ(nearest->date, c.expected) << c.date;
  }
  // A row in another band is no substitute: with V rows alone, a search for B finds nothing.
  EXPECT_EQ(engine_.FindNearestObservation(kFilterB, 2460000.0), nullptr);
  engine_.FreeObservations();
}

namespace {

// The rows cover four outcomes: B and V pair up and are transformed, R names a star that is not in
// the chart, and U lacks a coefficient. The header carries two embedded coefficients, of which the
// output keeps Tsg_sgsi and drops Tbv.
const std::string kGoldenInput =
    "#TYPE=EXTENDED\r\n"
    "#OBSCODE=XYZ\r\n"
    "#SOFTWARE=OtherProg 1.0\r\n"
    "#DELIM=tab\r\n"
    "#DATE=JD\r\n"
    "#Tbv= 1.1000, +/- 0.0100\r\n"
    "#Tsg_sgsi= 0.5000, +/- 0.0100\r\n"
    "#NAME\tDATE\tMAG\tMERR\tFILT\tTRANS\tMTYPE\tCNAME\tCMAG\tKNAME\tKMAG\tAMASS\tGROUP\tCHART\tNOTES\r\n"
    "SS CYG\t2460000.50000\t12.000\t0.010\tB\tNO\tSTD\t000-BBB-001\t-8.500\t000-BBB-002\t-8.000\t1.23456\t1\tX12345\tna\r\n"
    "SS CYG\t2460000.50100\t11.500\t0.012\tV\tNO\tSTD\t000-BBB-001\t-9.000\tna\tna\t0\t1\tX12345\t\r\n"
    "SS CYG\t2460000.50200\t11.000\t0.015\tR\tNO\tSTD\tNOSUCH\t-9.5\tna\tna\t1.1\t1\tX12345\t\r\n"
    "SS CYG\t2460000.60000\t13.000\t0.020\tU\tNO\tSTD\tENSEMBLE\tna\tna\tna\t1.2\t1\tna\tCMAGINS=-7.5|CREFMAG=12.5|\r\n";

// The Tr_vr error has five decimals on purpose: the header writes it as 0.0045.
const std::string kGoldenCoefficients =
    "[Setup]\r\nTbv=3\r\n[Coefficients]\r\nTb_bv=-0.05\r\nTv_bv=0.03\r\nTv_vr=0.02\r\nTr_vr=0.04\r\n"
    "[Error]\r\nTb_bv=0.01\r\nTv_bv=0.02\r\nTv_vr=0.003\r\nTr_vr=0.00449\r\n";

// Written by hand: B and V by solver 19 (numpy: 12.004630, 11.497222); the R row's comparison star
// is missing; the U row has no solver without Tu_ub.
const std::string kGoldenHeader =
    "#TYPE=EXTENDED\r\n"
    "#OBSCODE=XYZ\r\n"
    "#SOFTWARE=Norvex 13.8.9\r\n"
    "#DELIM=tab\r\n"
    "#DATE=JD\r\n"
    "#Tsg_sgsi= 0.5000, +/- 0.0100\r\n"
    "#Tb_bv= -0.0500, +/- 0.0100\r\n"
    "#Tv_bv= 0.0300, +/- 0.0200\r\n"
    "#Tv_vr= 0.0200, +/- 0.0030\r\n"
    "#Tr_vr= 0.0400, +/- 0.0045\r\n"
    "#NAME\tDATE\tMAG\tMERR\tFILT\tTRANS\tMTYPE\tCNAME\tCMAG\tKNAME\tKMAG\tAMASS\tGROUP\tCHART\tNOTES\r\n";
// The results are rounded for output: 12.004630 becomes 12.005 and the air mass 1.23456 becomes
// 1.2346.
const std::string kGoldenB =
    "SS CYG\t2460000.500000\t12.005\t0.010\tB\tYES\tSTD\t000-BBB-001\t-8.500\t000-BBB-002\t-8.000\t1.2346\t1\tX12345\tna\r\n";
// The line end is left off because the block of computed values may have to follow directly in the
// empty NOTES field. The B row, whose NOTES field is "na", gets no such block.
const std::string kGoldenV = "SS CYG\t2460000.501000\t11.497\t0.012\tV\tYES\tSTD\t000-BBB-001\t-9.000\tna\tna\tna\t1\tX12345\t";
// VMAGINS is the row's magnitude less the star's reference plus the star's instrumental magnitude:
// 11.500 - 12.350 + (-9.000) = -9.850. The row has no check star, so its two values are zero.
const std::string kGoldenVBlock = "|VMAGINS=-9.850|VERR=0.012|CREFMAG=12.350|CREFERR=0.010|KREFMAG=0.000|KREFERR=0.000";
// These comment lines give the date with five decimals, while the status lines about the same rows
// use six.
const std::string kGoldenR =
    "#Unable to find suitable transform (or missing a coefficient) for observation with date 2460000.50200\r\n";
const std::string kGoldenU =
    "#Unable to find suitable transform (or missing a coefficient) for observation with date 2460000.60000\r\n";

// Gives a data row as the results file repeats it, commented out with "#". The input has eight
// header lines, so row 0 is lines[8]. Header lines added to kGoldenInput would have to be added to
// that 8 as well.
std::string InputLine(int row) {
  std::vector<std::string> lines;
  ForEachStrippedLine(kGoldenInput, [&](const std::string& l) { lines.push_back(l); });
  return "#" + lines[8 + row] + "\r\n";
}

}  // namespace

TEST_F(ApplyTransformsTest, ResultsFileMatchesTheHandWrittenGolden) {
  charts_["X12345"] = kChartX12345;
  struct Case {
    bool notesAndInput;
    std::string expected;
  };
  const Case cases[] = {
      {false, kGoldenHeader + kGoldenB + kGoldenV + "\r\n" + kGoldenR + kGoldenU},
      {true, kGoldenHeader + InputLine(0) + kGoldenB + InputLine(1) + kGoldenV + kGoldenVBlock + "\r\n" + InputLine(2) +
                 kGoldenR + InputLine(3) + kGoldenU},
  };
  for (const auto& c : cases) {
    // Both options are switched together, so the second case expects the input lines and the notes
    // block in one file.
    settings_.appendNotes = c.notesAndInput;
    settings_.showInputLines = c.notesAndInput;
    ASSERT_TRUE(Run(kGoldenInput, kGoldenCoefficients));
    EXPECT_EQ(testsupport::ReadBinaryFile(ResultsPath()), c.expected);
  }
  EXPECT_TRUE(HasLine("Unable to locate comp star for observation with date [2460000.502000]"));
  EXPECT_TRUE(HasLine("Unable to find a suitable transform for observation with date=[2460000.600000]"));
  // Three rows name X12345, yet each of the two runs asks for it once.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/vsp/api/chart/X12345/?format=xml",
                                                  "/vsp/api/chart/X12345/?format=xml"}));

  // The embedded coefficient lines read back give the same table to four decimals.
  const TransformCoefTable used = engine_.Coefficients();
  // A new engine reads the file, so nothing left from the run can hide a line that was not
  // written.
  CApplyTransforms reader;
  ASSERT_TRUE(reader.ReadEmbeddedCoefficients(ResultsPath()));
  auto expected = used;
  expected[22 + 1] = {0.5, 0.01, 0, 1, 1, 0, 23};  // the kept Tsg_sgsi line
  ASSERT_EQ(reader.Coefficients().size(), expected.size());
  for (const auto& [index, coef] : expected) {
    ASSERT_TRUE(reader.Coefficients().count(index)) << index;
    // The file holds four decimals, so a value may be off by half of the last one. The Tr_vr
    // error, 0.00449 read back as 0.0045, differs by 0.00001.
    EXPECT_NEAR(reader.Coefficients().at(index).value, coef.value, 5e-5) << index;
    EXPECT_NEAR(reader.Coefficients().at(index).error, coef.error, 5e-5) << index;
  }
}

TEST_F(ApplyTransformsTest, ChartsAreRequestedOncePerSafeIdInByteOrder) {
  charts_["X2"] = Chart(Star("000-AAA-001", "111", Band("V", "11.1", "0.01")));
  // Two stars share the label 120 to show which one the label finds. Rc has to land in the R band
  // and the unknown band has to be passed over. The last star is cut off before its bands are
  // closed.
  charts_["A1"] = Chart(Star("000-AAA-002", "120", Band("Rc", "11.9", "0.02") + Band("Hα", "9", "1") + Band("V", "12.4", "0.03")) +
                        Star("000-AAA-003", "120", Band("V", "12.0", "0.01")) +
                        Star("000-AAA-004", "130", Band("V", "13.0", "0.01")) +
                        "<list-item><auid>000-AAA-005</auid><ra>1</ra><dec>2</dec><label>140</label><bands>" +
                        Band("V", "14.0", "0.01"));
  charts_["a0"] = Chart("");
  auto row = [](const std::string& date, const std::string& filt, const std::string& cname, const std::string& chart) {
    return "S\t" + date + "\t12.0\t0.01\t" + filt + "\tNO\tSTD\t" + cname + "\t-8\tna\tna\t1\t1\t" + chart + "\tx\r\n";
  };
  // The rows name A1 four times and mix in "na", an ID with characters that are not allowed, and a
  // chart without stars.
  const std::string input = "#DELIM=tab\r\n#CREFMAG=15.5,0.05\r\n" + row("2460000.1", "V", "000-AAA-002", "A1") +
                            row("2460000.2", "V", "111", "X2") + row("2460000.3", "V", "120", "A1") +
                            row("2460000.4", "V", "c", "na") + row("2460000.5", "V", "c", "../x") +
                            row("2460000.6", "V", "c", "a0") + row("2460000.7", "V", "140", "A1") +
                            row("2460000.8", "R", "000-AAA-002", "A1");
  ASSERT_TRUE(Run(input, "[Coefficients]\r\nTv_bv=0\r\n"));
  // In byte order capitals come before small letters, so a0 follows X2. The repeated A1 is asked
  // for once, and "na" and "../x" are not asked for at all.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/vsp/api/chart/A1/?format=xml", "/vsp/api/chart/X2/?format=xml",
                                                  "/vsp/api/chart/a0/?format=xml"}));
  EXPECT_TRUE(HasLine("Chart ID [../x] was not requested: a chart ID is made of letters and digits only (at most 99)."));
  const VSP_CHART& a1 = *engine_.Charts().at("A1");
  // Three complete stars (the fourth lacks "</bands>") and the header reference's label entry.
  ASSERT_EQ(a1.stars.size(), 4u);
  // Of two stars with the same label, the first in the chart keeps it.
  EXPECT_STREQ(a1.byLabel.at("120")->auid, "000-AAA-002");
  EXPECT_FALSE(a1.byAuid.count("000-AAA-005"));
  const VSP_CHART_STAR& first = *a1.byAuid.at("000-AAA-002");
  EXPECT_DOUBLE_EQ(first.magnitude[kFilterR], 11.9);
  EXPECT_DOUBLE_EQ(first.error[kFilterR], 0.02);
  EXPECT_DOUBLE_EQ(first.magnitude[kFilterV], 12.4);
  // The header reference went to a label entry of the AUID; the AUID table still gives the
  // downloaded star.
  EXPECT_DOUBLE_EQ(a1.byLabel.at("000-AAA-002")->magnitude[kFilterV], 15.5);
  TRANSFORM_OBS obs;
  obs.band = kFilterV;
  obs.chart = "A1";
  obs.compName = "000-AAA-002";
  const VSP_CHART_STAR* comp = nullptr;
  const VSP_CHART_STAR* check = nullptr;
  // The AUID table is searched before the labels: the result is the downloaded 12.4 and not the
  // 15.5 that the header reference stored under the same text.
  ASSERT_TRUE(engine_.FindCompStars(obs, &comp, &check));
  EXPECT_DOUBLE_EQ(comp->magnitude[kFilterV], 12.4);
  // The unsafe id's, the "na" chart's and the missing star's rows are written as not transformed.
  const std::string results = testsupport::ReadBinaryFile(ResultsPath());
  // Rows .4 and .5 have no usable chart, .6 has one without stars, and .7 names the star that was
  // cut off.
  for (const char* date : {"2460000.40000", "2460000.50000", "2460000.60000", "2460000.70000"}) {
    EXPECT_NE(results.find(std::string("observation with date ") + date), std::string::npos) << date;
  }
}

TEST_F(ApplyTransformsTest, FailedDownloadEndsTheRunAndTheNextApplyRuns) {
  status_ = 500;
  charts_["X12345"] = kChartX12345;
  // Start succeeds, because the download fails later. The failure then has to end the run, or the
  // second Run below could not start.
  ASSERT_TRUE(Run(kGoldenInput, kGoldenCoefficients));
  EXPECT_TRUE(HasLine("Error: Failed to download file."));
  EXPECT_FALSE(std::filesystem::exists(ResultsPath()));
  EXPECT_FALSE(engine_.IsRunning());
  {
    // The server may still be reading status_, so it is changed under the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = 200;
  }
  ASSERT_TRUE(Run(kGoldenInput, kGoldenCoefficients));
  // A position of 0 means that the file begins with the expected header.
  EXPECT_EQ(testsupport::ReadBinaryFile(ResultsPath()).find(kGoldenHeader), 0u);
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(ApplyTransformsTest, DownloadWhileOneRunsIsRefusedAndAClosedReceiverGetsNothing) {
  charts_["X12345"] = kChartX12345;
  engine_.DownloadChart("X12345");
  // The loop has not turned since the first call, so that download is still in progress and this
  // one is refused without a request.
  engine_.DownloadChart("X12345");
  EXPECT_TRUE(HasLine("DownloadChart: Already in progress -- please wait."));
  loop().RunUntil([&] { return !engine_.IsDownloading(); }, 60);
  loop().ProcessPending();
  // The engine and its receiver gone while a download is queued: nothing is delivered to them.
  auto driver = std::make_unique<EngineDriver>();
  auto engine = std::make_unique<CApplyTransforms>();
  driver->engine = engine.get();
  engine->m_pWndNotify = driver.get();
  engine->DownloadChart("X12345");
  // The engine goes before its receiver, so it does not outlive the object that m_pWndNotify
  // points to.
  engine.reset();
  driver.reset();
  // The refused call sent nothing, so the second request is the one from the destroyed engine: its
  // download still reaches the server.
  EXPECT_TRUE(loop().RunUntil([&] { return Requests().size() == 2u; }, 60));
  // The loop turns a little longer, so that a late completion would be delivered while the test is
  // still running and would show itself here.
  loop().RunFor(0.3);
}
