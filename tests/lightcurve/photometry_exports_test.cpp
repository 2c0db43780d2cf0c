// The photometry sets' other files: the photometry report against a file written by hand, the
// three-column text for every delimiter and time kind, heliocentric dates against ERFA, the AAVSO
// writer and the photometry-report import through recording stand-ins.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lightcurve/aavso_extended_writer.h"
#include "lightcurve/phot_report_converter.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/photometry_dlg_test_host.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// The file's lines without their CR LF ends.
std::vector<std::string> ExportTestLines(const std::filesystem::path& path) {
  std::vector<std::string> lines = testsupport::ReadFileLines(path);
  for (std::string& line : lines) {
    // Takes off one CR at most. The empty check comes first because back() on an empty string is
    // undefined.
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

// The members are built in the order they are declared and destroyed in reverse. The controller
// comes last because it is given the host, the view and a path inside dir: they exist before it
// and are still there while it is destroyed.
struct ExportsHarness {
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  testsupport::RecordingMessageBox box;
  lctest::PhoDlgTestHost host;
  lctest::PhoDlgTestView view;
  std::unique_ptr<CPhotometryDlg> dlg;

  ExportsHarness() : dlg(std::make_unique<CPhotometryDlg>(host, (dir / "auto.pho").string())) { dlg->SetView(&view); }
  // Relies on AddNewSet making the new set the current one; otherwise a test with several sets
  // would put its points into the wrong one.
  PHOTOMETRY_SET& NewSet() {
    dlg->AddNewSet();
    return *dlg->GetCurrentSet();
  }
  // The returned reference is to the entry itself, not to the pointer in the vector, so it stays
  // good when later points make the vector grow.
  static PHOTOMETRY_ENTRY& AddPoint(PHOTOMETRY_SET& set, double jd, double mag) {
    PhotometryEntryPtr e = NewPhotometryEntry();
    e->jd = jd;
    e->magMeasured = mag;
    set.entries.push_back(std::move(e));
    return *set.entries.back();
  }
  // Gives the point the observation from which the report takes SNR, zero point and catalogue. A
  // point that never passes through here prints "?" for the first two and "Unknown" for the
  // catalogue.
  static void Observe(PHOTOMETRY_ENTRY& e, double snr, double flux, int16_t catalogCode) {
    e.observation = new OBSERVATION_ENTRY{};
    e.observation->snr = snr;
    e.observation->flux = flux;
    e.observation->catalogCode = catalogCode;
  }
  std::string Read(const std::string& name) const { return testsupport::ReadBinaryFile(dir / name); }
};

// Four points cover the column variants: everything known, no observation, an observation without
// usable flux or catalogue, and a set without a usable name. The points of all three sets follow
// each other under one table heading.
TEST(PhotometryExports, PhotReportOfTwoSetsMatchesTheFileWrittenByHand) {
  ExportsHarness h;
  std::strcpy(h.host.persons.observers, "J. Doe, R. Roe");
  std::strcpy(h.host.persons.submitter, "J. Doe");
  std::strcpy(h.host.persons.email_alcdef, "jd@example.org");
  h.host.observatory.telescope_aperture = 0.36;
  std::strcpy(h.host.observatory.telescope_focal_ratio, "f/2.2");
  std::strcpy(h.host.observatory.telescope_design, "reflector");

  PHOTOMETRY_SET& eros = h.NewSet();
  // A blank designation counts as none, so the Design. column falls back to the object number,
  // 433. The object name "Eros" does not appear in the report.
  std::strcpy(eros.metadata->mpcDesig, " ");
  std::strcpy(eros.metadata->objectNumber, "433");
  std::strcpy(eros.metadata->objectName, "Eros");
  std::strcpy(eros.metadata->magBand, "V");
  std::strcpy(eros.metadata->filter, "C");
  // The set's offset is added to each of its points, the point's own offset on top: 12.0 + 0.25 +
  // 0.1 = 12.350 for the first, 11.5 + 0.25 = 11.750 for the second.
  eros.magOffset = 0.25;
  PHOTOMETRY_ENTRY& a = ExportsHarness::AddPoint(eros, 2458495.5, 12.0);
  // The time offset is in days and goes into the written date: 2458495.5 + 0.001 = 2458495.501000.
  a.timeOffset = 0.001;
  a.magOffset = 0.1;
  // The zero point is the measured magnitude less the instrumental one, 12.0 + 7.5 = 19.500.
  // Neither magnitude offset enters it, or it would read 19.850. Code 103 is written as Gaia2.
  ExportsHarness::Observe(a, 45.678, 1000.0, 103);  // -2.5 log10(1000) = -7.5
  ExportsHarness::AddPoint(eros, 2458495.6, 11.5);  // no observation

  PHOTOMETRY_SET& other = h.NewSet();
  std::strcpy(other.metadata->mpcDesig, "2001 AB");
  PHOTOMETRY_ENTRY& c = ExportsHarness::AddPoint(other, 2458496.25, 13.0);
  // With an observation present, code -1 gives "?" as the catalogue, while a missing observation
  // gives "Unknown". The two must stay distinct.
  ExportsHarness::Observe(c, 3.0, 0.0, -1);  // a flux of 0 has no zero point

  PHOTOMETRY_SET& unnamed = h.NewSet();
  // Both texts start with a space and are passed over for that, although characters follow. With
  // neither usable the column reads NoLabel.
  std::strcpy(unnamed.metadata->mpcDesig, " x");
  std::strcpy(unnamed.metadata->objectNumber, " 1");
  ExportsHarness::AddPoint(unnamed, 2458497.0, -0.5);

  ASSERT_TRUE(h.dlg->CheckExportable());
  h.view.panelPaths = {(h.dir / "report.txt").string()};
  h.dlg->ExportPhotReport();
  EXPECT_EQ(h.view.panels, (std::vector<std::string>{"save txt Text files"}));
  const std::string rule = "---------------------------------------------------------------\r\n";
  const std::string expected =
      "OBSERVER:    J. Doe, R. Roe\r\n"
      "CONTACT:     J. Doe [jd@example.org]\r\n"
      "TELESCOPE:   0.36-m f/2.2 reflector\r\n"
      "EXPOSURE JD: Mid-exposure, not corrected for light time\r\n" +
      rule + "      JD         mag     Flt   SNR    ZeroPt      Cat   Design.\r\n" + rule +
      "2458495.501000  12.350 V  C   45.68   19.500    Gaia2   433\r\n"
      "2458495.600000  11.750 V  C   ?       ?         Unknown 433\r\n"
      "2458496.250000  13.000 ?  ?   3.00    ?         ?       2001 AB\r\n"
      "2458497.000000  -0.500 ?  ?   ?       ?         Unknown NoLabel\r\n"
      "----- end -----\r\n";
  // The file is read as bytes, so the CR LF ends and the padding blanks are part of the
  // comparison.
  EXPECT_EQ(h.Read("report.txt"), expected);
  EXPECT_EQ(h.box.Count(), 0u);
}

// The refusals need a controller without sets, so they run before NewSet; the same calls are then
// repeated with one set present.
TEST(PhotometryExports, PhotReportContactWithoutAddressAndTheRefusals) {
  ExportsHarness h;
  EXPECT_FALSE(h.dlg->CheckExportable());
  EXPECT_EQ(h.box.LastAlert(), "Error: No sets to be exported.");
  h.dlg->OpenAavsoExport();
  // The second alert comes from OpenAavsoExport, which refuses an empty list as well and must not
  // bring up its window.
  EXPECT_EQ(h.box.Count(), 2u);
  EXPECT_TRUE(h.host.shownWindows.empty());

  h.NewSet();
  // Without an observatory the TELESCOPE line is still written, with its label and padding but no
  // value, so the header keeps its line count.
  h.host.hasObservatory = false;
  std::strcpy(h.host.persons.submitter, "J. Doe");
  ASSERT_TRUE(h.dlg->WritePhotReport((h.dir / "r.txt").string()));
  const std::vector<std::string> lines = ExportTestLines(h.dir / "r.txt");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "CONTACT:     J. Doe");
  EXPECT_EQ(lines[2], "TELESCOPE:   ");
  // The directory "none" is never created, so opening the file for writing fails whatever rights
  // the test runs with.
  EXPECT_FALSE(h.dlg->WritePhotReport((h.dir / "none" / "r.txt").string()));
  EXPECT_EQ(h.box.LastAlert(),
            "Error: Unable to open file for writing.\r\nMake sure that it is not open in another program.");
  h.dlg->OpenAavsoExport();
  EXPECT_EQ(h.host.shownWindows, (std::vector<std::string>{"WndAAVSOExport"}));
}

// Two points of one set, written in every delimiter and time kind.
struct ColumnsCase {
  // 0 writes tabs, 1 blanks, 2 commas. Any other value, tried here with 3 and -1, leaves an empty
  // file without even a header, yet the export still counts as done.
  int32_t delimiter;
  // 0 writes JD with six decimals, 2 UNIX seconds with two. The unknown kinds 7 and 9 head the
  // column UNKNOWN and leave its field empty but keep the delimiter, so a row still has three
  // columns.
  int32_t timeKind;
  // Concerns magnitudes only: the half-day time offset of point 2 is in the written date with this
  // flag at 0 as well as at 1.
  uint8_t applyOffsets;
  // Takes magAbsolute in place of magMeasured. Combined with applyOffsets the offsets go on top:
  // point 2 gives -0.75 + 0.4 = -0.350, and point 1, whose magAbsolute was never set, gives 0 +
  // 0.5 = +0.500.
  uint8_t reduced;
  const char* expected;
};

TEST(PhotometryExports, ThreeColumnsForEveryDelimiterAndTimeKind) {
  // Point 1: JD 2458495.5 = UNIX 1547251200; -0.5 measured, offsets 0.1 and 0.4 bring it to 0.
  // Point 2: JD 2458496.0 = UNIX 1547294400 with a time offset of half a day (43,200 s).
  const ColumnsCase cases[] = {
      {0, 0, 0, 0, "JD\tMAG\tERR\r\n2458495.500000\t-0.500\t+0.004\r\n2458496.500000\t+1.250\t+0.010\r\n"},
      {1, 0, 1, 0, "JD MAG ERR\r\n2458495.500000 +0.000 +0.004\r\n2458496.500000 +1.650 +0.010\r\n"},
      {2, 2, 0, 0, "TS,MAG,ERR\r\n1547251200.00,-0.500,+0.004\r\n1547337600.00,+1.250,+0.010\r\n"},
      {0, 2, 0, 1, "TS\tMAG\tERR\r\n1547251200.00\t+0.000\t+0.004\r\n1547337600.00\t-0.750\t+0.010\r\n"},
      {2, 7, 0, 0, "UNKNOWN,MAG,ERR\r\n,-0.500,+0.004\r\n,+1.250,+0.010\r\n"},
      {1, 9, 1, 1, "UNKNOWN MAG ERR\r\n +0.500 +0.004\r\n -0.350 +0.010\r\n"},
      {3, 0, 0, 0, ""},
      {-1, 2, 0, 0, ""},
  };
  for (const ColumnsCase& c : cases) {
    // A fresh harness for each case, so that the alert count and the queued answers start from
    // nothing.
    ExportsHarness h;
    PHOTOMETRY_SET& set = h.NewSet();
    set.magOffset = 0.4;
    PHOTOMETRY_ENTRY& p1 = ExportsHarness::AddPoint(set, 2458495.5, -0.5);
    p1.magOffset = 0.1;
    p1.magUncertainty = 0.004;
    PHOTOMETRY_ENTRY& p2 = ExportsHarness::AddPoint(set, 2458496.0, 1.25);
    p2.magAbsolute = -0.75;
    p2.magUncertainty = 0.01;
    p2.timeOffset = 0.5;
    h.view.panelPaths = {(h.dir / "cols.txt").string()};
    h.box.QueueAnswers({1});  // do not open the file
    // Filled by position, and the order differs from ColumnsCase: the two flags come first here,
    // then delimiter and time kind. Swapping members would compile and silently export something
    // else.
    const PHOTOMETRY_EXPORT_OPTIONS options{c.applyOffsets, c.reduced, c.delimiter, c.timeKind};
    ASSERT_TRUE(h.dlg->ExportDateMagErr(options));
    EXPECT_EQ(h.Read("cols.txt"), c.expected) << c.delimiter << " " << c.timeKind;
    ASSERT_EQ(h.box.Count(), 1u);
    EXPECT_EQ(h.box.LastAlert(), "Export OK: File exported OK.\r\nWould you like to open it for viewing?");
    EXPECT_TRUE(h.view.editorPaths.empty());
  }
}

// One controller goes through three outcomes in turn: exported and opened, cancelled, and not
// writable. The alert count carries over from step to step.
TEST(PhotometryExports, ThreeColumnsOfferToOpenTheFileAndHeliocentricHeader) {
  ExportsHarness h;
  PHOTOMETRY_SET& set = h.NewSet();
  PHOTOMETRY_ENTRY& p = ExportsHarness::AddPoint(set, 2458495.5, 12.0);
  // The heliocentric correction depends on the object's direction, so an HJD export needs these
  // coordinates in the point.
  p.raDeg = 120;
  p.decDeg = 20;
  const std::string path = (h.dir / "hjd.txt").string();
  h.view.panelPaths = {path};
  h.box.QueueAnswers({0});  // "Yes"
  ASSERT_TRUE(h.dlg->ExportDateMagErr({0, 0, PHOT_EXPORT_COMMA, PHOT_EXPORT_HJD}));
  // The path handed to the editor must be the one the panel returned, and it is passed on only
  // after the answer 0.
  EXPECT_EQ(h.view.editorPaths, (std::vector<std::string>{path}));
  const std::vector<std::string> lines = ExportTestLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "HJD,MAG,ERR");
  // Cancelled: nothing asked, true.
  EXPECT_TRUE(h.dlg->ExportDateMagErr({0, 0, PHOT_EXPORT_COMMA, PHOT_EXPORT_HJD}));
  EXPECT_EQ(h.box.Count(), 1u);
  // A file that cannot be opened: false and nothing asked.
  h.view.panelPaths = {(h.dir / "none" / "x.txt").string()};
  // Cancelling returns true but a failed open returns false, so a caller can tell a change of mind
  // from an error.
  EXPECT_FALSE(h.dlg->ExportDateMagErr({0, 0, PHOT_EXPORT_COMMA, PHOT_EXPORT_HJD}));
  EXPECT_EQ(h.box.LastAlert(),
            "Error: Unable to open file for writing.\r\nMake sure that it is not open in another program.");
}

TEST(PhotometryExports, HeliocentricDatesAgreeWithErfaOverAYear) {
  // Reference: HJD = JD + (r . s) / c with r the Earth's heliocentric position (eraEpv00) and s the
  // object's direction; the UTC-TT difference moves the Earth by too little to matter here.
  struct Point {
    double jd;
    double ra;
    double dec;
  };
  // Dates about 45 days apart take the Earth once round its orbit, and the directions lie on both
  // sides of the equator. A wrong sign or a swapped axis therefore cannot cancel out at every
  // point.
  const Point points[] = {{2458485.6, 10, 5},    {2458530.3, 95, 23},   {2458575.9, 180, -30}, {2458620.1, 250, 60},
                          {2458666.7, 300, -75}, {2458712.2, 45, 0},    {2458758.5, 135, -10}, {2458801.8, 200, 40},
                          {2458845.4, 330, -45}};
  ExportsHarness h;
  PHOTOMETRY_SET& set = h.NewSet();
  for (const Point& pt : points) {
    PHOTOMETRY_ENTRY& e = ExportsHarness::AddPoint(set, pt.jd, 10);
    e.raDeg = pt.ra;
    e.decDeg = pt.dec;
  }
  h.view.panelPaths = {(h.dir / "hjd.txt").string()};
  h.box.QueueAnswers({1});
  ASSERT_TRUE(h.dlg->ExportDateMagErr({0, 0, PHOT_EXPORT_TAB, PHOT_EXPORT_HJD}));
  const std::vector<std::string> lines = ExportTestLines(h.dir / "hjd.txt");
  // One header line and one line per point, which is why point i is read from lines[i + 1] below.
  ASSERT_EQ(lines.size(), std::size(points) + 1);
  for (size_t i = 0; i < std::size(points); ++i) {
    const Point& pt = points[i];
    // ERFA fills position in row 0 and velocity in row 1, heliocentric in pvh and barycentric in
    // pvb. Only the heliocentric position is used; the barycentric one would give a different
    // date, BJD.
    double pvh[2][3], pvb[2][3];
    eraEpv00(pt.jd, 0, pvh, pvb);
    const double ra = pt.ra * M_PI / 180, dec = pt.dec * M_PI / 180;
    // Unit vector towards the object. Its product with the Earth's position is how much nearer the
    // Earth is to the object than the Sun is, in AU, and is negative when the Earth is farther
    // away.
    const double s[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const double lightDays = (pvh[0][0] * s[0] + pvh[0][1] * s[1] + pvh[0][2] * s[2]) / 173.1446326847;
    const double written = std::stod(lines[i + 1].substr(0, lines[i + 1].find('\t')));
    // Days times 86400 gives seconds. The correction itself reaches about 499 s, the light time
    // for 1 AU, so half a second tells a right formula from a missing or reversed one.
    EXPECT_NEAR((written - (pt.jd + lightDays)) * 86400.0, 0, 0.5) << pt.jd;
  }
}

// Writes short markers in place of the real format, so that the test sees only the order of the
// three calls and which set each row came from.
class RecordingAavsoWriter : public AavsoExtendedWriter {
 public:
  void WriteHeader(FILE* file) override { std::fputs("#HEADER\r\n", file); }
  void WriteColumns(FILE* file) override { std::fputs("#COLUMNS\r\n", file); }
  void WriteRows(FILE* file, const PHOTOMETRY_SET& set) override {
    for (const PhotometryEntryPtr& e : set.entries) std::fprintf(file, "%d,%.1f\r\n", set.number, e->jd);
  }
};

// The second set has two points, which shows that header and columns are written once for the file
// and that rows stay grouped by set.
TEST(PhotometryExports, AavsoFileIsHeaderColumnsAndEverySetsRowsInOrder) {
  ExportsHarness h;
  ExportsHarness::AddPoint(h.NewSet(), 1.0, 0);
  PHOTOMETRY_SET& second = h.NewSet();
  ExportsHarness::AddPoint(second, 2.0, 0);
  ExportsHarness::AddPoint(second, 3.0, 0);
  RecordingAavsoWriter writer;
  ASSERT_TRUE(h.dlg->WriteAavsoFile(writer, (h.dir / "aavso.txt").string()));
  EXPECT_EQ(h.Read("aavso.txt"), "#HEADER\r\n#COLUMNS\r\n1,1.0\r\n2,2.0\r\n2,3.0\r\n");
  EXPECT_FALSE(h.dlg->WriteAavsoFile(writer, (h.dir / "none" / "aavso.txt").string()));
  EXPECT_EQ(h.box.LastAlert(),
            "Error: Unable to open file for writing.\r\nMake sure that it is not open in another program.");
}

class StandInReportConverter : public PhotReportConverter {
 public:
  // The path is noted even when the conversion is set to fail. The output path is written on
  // success only, so after false the caller must not use it.
  bool ImportPhotReport(const std::string& reportPath, std::string* alcdefPath) override {
    reports.push_back(reportPath);
    if (!succeed) return false;
    *alcdefPath = output;
    return true;
  }
  bool succeed = true;
  // Names a file the test writes itself beforehand; this class creates nothing on disk.
  std::string output;
  std::vector<std::string> reports;
};

TEST(PhotometryExports, PhotReportImportAppendsTheConvertedSetsAndNotesWhatToEdit) {
  ExportsHarness h;
  StandInReportConverter converter;
  converter.output = (h.dir / "converted.txt").string();
  testsupport::WriteBinaryFile(converter.output,
                               "STARTMETADATA\nOBJECTNUMBER=433\nENDMETADATA\nDATA=2458495.5|12.0|0.01\nENDDATA\n");
  // A set that is already there shows that the import appends: the count goes from 1 to 2 and the
  // imported set sits at index 1.
  h.NewSet();

  // Without a converter: refused with a message, nothing changed.
  h.dlg->ImportPhotReportFile("report.txt", true);
  EXPECT_EQ(h.box.LastAlert(), "Error: Photometry reports cannot be converted: no report converter is available.");
  // Set after the controller was built and after a refusal, yet found by the next import: the
  // controller has to ask the host each time and not keep an earlier null.
  h.host.converter = &converter;

  converter.succeed = false;
  h.dlg->ImportPhotReportFile("report.txt", true);
  EXPECT_EQ(h.dlg->GetSetCount(), 1);
  // Still the one alert from the refusal without a converter. A second message here would report
  // the same failure twice.
  EXPECT_EQ(h.box.Count(), 1u);  // the converter reports its own failure

  converter.succeed = true;
  h.view.panelPaths = {(h.dir / "report.txt").string()};
  // The menu route asks for the file first and then hands the chosen path to the converter, while
  // the calls above pass a path directly and run no panel.
  h.dlg->ImportPhotReportFromMenu();
  EXPECT_EQ(h.view.panels, (std::vector<std::string>{"open txt Text files"}));
  EXPECT_EQ(converter.reports.back(), (h.dir / "report.txt").string());
  ASSERT_EQ(h.dlg->GetSetCount(), 2);
  EXPECT_STREQ(h.dlg->Sets().Sets()[1]->metadata->objectNumber, "433");
  ASSERT_EQ(h.box.Count(), 2u);
  // Alert 0 is the refusal from the start of the test, so the note of success is number 1.
  const MessageBoxRequest note = h.box.Alerts()[1].request;
  EXPECT_EQ(note.caption, "Import OK");
  EXPECT_EQ(note.style, MessageBoxStyle::kInfo);
  EXPECT_EQ(note.text.substr(0, 60), "Note: Because PhotReport format does not contain all the req");

  // A converted file without blocks: the import's own error, and no note of success.
  testsupport::WriteBinaryFile(converter.output, "nothing\n");
  h.dlg->ImportPhotReportFile("report.txt", true);
  EXPECT_EQ(h.box.LastAlert(), "Error: No lightcurve blocks identified in the specified file.");
  EXPECT_EQ(h.dlg->GetSetCount(), 2);
}

}  // namespace
