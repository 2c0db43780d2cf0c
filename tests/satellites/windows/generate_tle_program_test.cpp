// The initial TLE of an IOD report through the program, offscreen: from the report's text into the
// TLE store of the opened TLE propagator, from the report file into the propagator's request TLE,
// the refusals with their messages, and the initial-TLE window asked for without generating.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/satellites/report_iod_host.h"
#include "controller/windows/norvex_fixture.h"
#include "orbits/session_planner_dlg.h"
#include "satellites/artsat_paths.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/tle_propagator_dlg.h"
#include "support/file_bytes.h"
#include "support/iss_pass_iod_lines.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

using testsupport::IssPassIODLines;

std::string Report(const std::vector<std::string>& lines) {
  std::string text = std::string("------ Station ------\r\n") + testsupport::kStation4171Line + "\r\n------ IOD Lines ------\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "------ end ------\r\n";
}

class GenerateTLEProgramTest : public NorvexTest {
 protected:
  CTLEPropagatorDlg* Propagator() const { return g_pAppCore->WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator"); }

  AppCoreReportIODHost host_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(GenerateTLEProgramTest, ReportTextGoesIntoTheStoreOfTheOpenedPropagator) {
  CReportIODDlg report(&host_);
  report.SetReportText(Report(IssPassIODLines(12)));
  ASSERT_EQ(Propagator(), nullptr);
  report.RequestInitialTLE(false, false, true);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  CTLEPropagatorDlg* propagator = Propagator();
  ASSERT_NE(propagator, nullptr);
  ASSERT_EQ(propagator->Items().size(), 1u);
  ASSERT_EQ(propagator->Rows().size(), 1u);
  // The lines' designation names the TLE and stands in its line 1.
  EXPECT_EQ(propagator->Rows()[0].name, "98067A");
  EXPECT_EQ(propagator->Rows()[0].norad, "25544");
  EXPECT_EQ(propagator->Rows()[0].cospar, "98067A  ");
  // An initial TLE of a three-minute arc: the ISS's inclination and mean motion roughly.
  EXPECT_NEAR(propagator->Rows()[0].incl, 51.6, 1.0);
  EXPECT_NEAR(propagator->Rows()[0].revsPerDay, 15.5, 0.5);

  // First and last only: a second TLE.
  report.RequestInitialTLE(false, true, true);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  EXPECT_EQ(propagator->Items().size(), 2u);
}

TEST_F(GenerateTLEProgramTest, ReportFileBecomesTheRequestTLE) {
  testsupport::WriteBinaryFile(GetIODReportFilePath(), Report(IssPassIODLines(3)));
  CReportIODDlg report(&host_);
  report.RequestInitialTLE(true, true, true);
  ASSERT_NE(Propagator(), nullptr);
  EXPECT_TRUE(Propagator()->Items().empty());
  const std::string request = testsupport::ReadBinaryFile(GetTLEPropagatorFilePath());
  EXPECT_EQ(request.rfind("0 98067A\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\n1 25544U 98067A   "), std::string::npos) << request;
  EXPECT_NE(request.find("\n2 25544 "), std::string::npos) << request;
  // The fast-follow propagation of the new request TLE runs for the session planner it opened.
  ASSERT_TRUE(PumpUntil([&] { return !Propagator()->IsPropagationBusy(); }, 30));
  EXPECT_NE(g_pAppCore->WindowLogic<CSessionPlannerDlg>("WndSessionPlanner"), nullptr);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(GenerateTLEProgramTest, LinesWithoutADesignationGiveAUserTLE) {
  std::vector<std::string> lines = IssPassIODLines(3);
  for (std::string& line : lines) line.replace(6, 9, "         ");
  CReportIODDlg report(&host_);
  report.SetReportText(Report(lines));
  report.RequestInitialTLE(false, false, true);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  ASSERT_NE(Propagator(), nullptr);
  ASSERT_EQ(Propagator()->Rows().size(), 1u);
  EXPECT_EQ(Propagator()->Rows()[0].name, "USER_TLE");
  EXPECT_EQ(Propagator()->Rows()[0].cospar, "0000000 ");
}

TEST_F(GenerateTLEProgramTest, RefusalsShowTheirMessagesAndOpenNothing) {
  // Both observations in one direction: no circular orbit passes through them.
  std::vector<std::string> oneDirection = IssPassIODLines(2);
  oneDirection[1].replace(47, 14, oneDirection[0].substr(47, 14));
  std::vector<std::string> twoSites = IssPassIODLines(3);
  twoSites[2] = IssPassIODLines(3, "4172")[2];
  struct Case {
    std::string text;
    const char* alert;
  };
  const Case cases[] = {
      {Report(IssPassIODLines(1)), "Error: Two observations are required."},
      {Report(twoSites), "Error: Initial TLE requires that the observations be from the same site."},
      {"------ IOD Lines ------\r\n" + IssPassIODLines(2, "4999")[0] + "\r\n" + IssPassIODLines(2, "4999")[1] + "\r\n",
       "Error: Could not identify site with designation [4999]\r\nVerify sites.txt file."},
      {Report(oneDirection),
       "Error: GenerateTLE: Failed to generate elements.\r\nObservations may need higher accuracy or a different "
       "timespan."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alert);
    CReportIODDlg report(&host_);
    report.SetReportText(c.text);
    const std::size_t before = alerts_.Count();
    report.RequestInitialTLE(false, false, true);
    EXPECT_EQ(alerts_.Count(), before + 1);
    EXPECT_EQ(alerts_.LastAlert(), c.alert);
    EXPECT_EQ(Propagator(), nullptr);
  }
  // The report file cannot be read.
  CReportIODDlg report(&host_);
  report.RequestInitialTLE(true, true, true);
  EXPECT_EQ(alerts_.LastAlert(), "Error: GetBufferObservations: Unable to open report file.");
}

TEST_F(GenerateTLEProgramTest, WithoutGeneratingTheInitialTLEWindowOpens) {
  CReportIODDlg report(&host_);
  report.SetReportText(Report(IssPassIODLines(3)));
  report.RequestInitialTLE(false, false, false);
  EXPECT_NE(g_pAppCore->FindWindow("WndInitialTLE"), nullptr);
  EXPECT_EQ(Propagator(), nullptr);
}

}  // namespace
}  // namespace windowtest
