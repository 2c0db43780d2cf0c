// The standard fields and standard stars windows offscreen over the real main object: opened from
// the viewer's Photometry > "Standard Fields...", the stars located on a plate-solved frame shown
// in the standard stars window, a selection centring the viewer, an update from a loopback HTTPS
// stand-in of the services, and closing the fields window emptying the stars window.
#include "transforms/windows/wnd_standard_fields.h"

#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/my_text_view.h"
#include "support/https_test_server.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "transforms/std_field_records.h"
#include "transforms/windows/wnd_standard_stars.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/viewer_host.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;

// Makes a standard star that falls on pixel x, y of the frame by turning the pixel into sky
// coordinates through the frame's own solution. A position outside the frame is allowed and gives
// a star that is not on the image. The field id matches the field saved by the first test, and
// magnitudes not set here keep the defaults of NewStdStar.
STD_FIELD_STAR StarAt(const testsupport::SolvedFrame& frame, double x, double y, const char* auid) {
  STD_FIELD_STAR star = NewStdStar();
  std::strcpy(star.fieldId, "SA98");
  std::strcpy(star.fieldName, "Landolt SA 98");
  std::strcpy(star.auid, auid);
  testsupport::SolvedFrameSkyOf(frame, x, y, &star.ra, &star.dec);
  star.magB = 12.5;
  star.magV = 12.0;
  star.errV = 0.008;
  return star;
}

// Puts one plate-solved 64 by 48 frame into the controller, so whether a standard star is on the
// image depends only on the pixel it was made from.
class WndStandardFieldsTest : public NorvexTest {
 protected:
  // The plate solution is asserted here because, without one, the stars window would be empty for
  // a reason the tests do not intend.
  void SetUp() override {
    NorvexTest::SetUp();
    frame_.width = 64;
    frame_.height = 48;
    const std::string path = (dir_ / "solved.fits").string();
    testsupport::WriteSolvedFrame(path, frame_);
    ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
    ASSERT_TRUE(harness_.image().HasWCS());
    core().SetImages({&harness_.image()});
  }
  // Closes the windows first and then takes the image from the controller, which holds only a
  // plain pointer to a member of this fixture.
  void TearDown() override {
    for (const char* name : {"WndStandardStars", "WndStandardFields", "WndImgViewer"})
      core().ShowCatalogWindow(name, false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  WndImgViewer* OpenViewer() {
    core().ShowDlgImgViewer();
    Flush();
    return dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  }
  // Looks the window up on each call and gives null while it is not open. An update makes the
  // window anew, so a pointer kept from before it must not be used afterwards.
  WndStandardStars* Stars() { return dynamic_cast<WndStandardStars*>(core().FindWindow("WndStandardStars")); }
  static std::string Cell(QTableWidget* table, int row, int column) {
    return table->item(row, column)->text().toStdString();
  }

  testsupport::TempDir dir_;
  testsupport::SolvedFrame frame_;
  // The size repeats the width and height that SetUp gives to frame_.
  testsupport::ImageHarness harness_{64, 48};
};

TEST_F(WndStandardFieldsTest, OpensFromTheViewerShowsTheStarsOnTheImageAndUpdates) {
  // One row of a photometry table, so the update must end with exactly one star. The string is
  // declared before the server because the handler refers to it and must not outlive it.
  const std::string page =
      "<table><tbody><tr><td>000-BCD-456</td><td>[132.81&deg;]</td><td>[11.79&deg;]</td><td>105</td>"
      "<td>13.100 (0.030)</td><td>12.900 (0.020)</td><td>12.300 (0.010)</td><td>0.6</td><td>12.0 (0.02)</td>"
      "<td>11.6 (0.02)</td></tr></tbody></table>";
  testsupport::HttpsTestServer server([&](const HttpRequest& r) {
    if (r.target == "/vsx/index.php?view=api.std_fields")
      return HttpReply{200,
                       "<StandardFields><StandardField><Id>M67</Id><Name>M 67</Name><RA>132.825</RA><Dec>11.8</Dec>"
                       "<Fov>30</Fov><Count>1</Count></StandardField></StandardFields>",
                       "text/xml",
                       {}};
    // rfind with position 0 is a prefix test, so parameters after fov may vary. The coordinates
    // are those of the field reply written with six decimals: 132.825 becomes 132.825000.
    if (r.target.rfind("/vsp/photometry/?title=NGC+1252&ra=132.825000&dec=11.800000&fov=30&", 0) == 0)
      return HttpReply{200, page, "text/html", {}};
    // Any other request gets an empty 404, so a wrongly built address leaves the update without
    // its star.
    return HttpReply{404, "", "text/plain", {}};
  });
  // Set before the download so that requests go to the local server; the scoped object must live
  // until the update has ended.
  testsupport::ScopedEnv host("NORVEX_AAVSO_HOST", server.Host());
  STD_FIELD_ITEM field = NewStdField();
  std::strcpy(field.id, "SA98");
  std::strcpy(field.name, "Landolt SA 98");
  ASSERT_TRUE(SaveStdFieldList({field}));
  // The frame is 64 pixels wide, so the star at x = 500 lies off it: three stars are loaded but
  // only two can be located. Both lists are saved before the window opens, because it loads them
  // then.
  ASSERT_TRUE(SaveStdStarList({StarAt(frame_, 10, 12, "000-BBC-001"), StarAt(frame_, 500, 12, "000-BBC-002"),
                               StarAt(frame_, 40, 30, "000-BBC-003")}));

  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onPhotometryStandardFields");
  Flush();
  auto* wnd = dynamic_cast<WndStandardFields*>(core().FindWindow("WndStandardFields"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_standard_fields");
  EXPECT_EQ(wnd->tableFields()->rowCount(), 1);
  EXPECT_EQ(Cell(wnd->tableFields(), 0, 1), "SA98");
  const std::string log = wnd->txtProgress()->text();
  EXPECT_NE(log.find("Number of fields loaded=[1]"), std::string::npos) << log;
  EXPECT_NE(log.find("Total number of stars loaded=[3]"), std::string::npos) << log;

  // The timer opens the stars window with the two stars on the image.
  ASSERT_TRUE(PumpUntil([&] { return Stars() != nullptr; }, 10));
  WndStandardStars* stars = Stars();
  EXPECT_EQ(stars->window()->frameAutosaveName(), "autosave_wnd_standard_stars");
  QTableWidget* table = stars->tableStars();
  ASSERT_EQ(table->rowCount(), 2);
  // The third star follows directly in row 1; the one off the image leaves no gap.
  EXPECT_EQ(Cell(table, 0, 3), "000-BBC-001");
  EXPECT_EQ(Cell(table, 1, 3), "000-BBC-003");
  // Worked out from the two magnitudes of StarAt: 12.5 - 12.0.
  EXPECT_EQ(Cell(table, 0, 6), "0.5000");     // BV
  // A magnitude StarAt leaves unset shows the -99 default.
  EXPECT_EQ(Cell(table, 0, 7), "-99.0000");   // Umag
  EXPECT_EQ(Cell(table, 0, 12), "-99.0000");  // Uerr
  EXPECT_EQ(Cell(table, 0, 14), "0.0080");    // Verr
  // The viewer draws the two located stars.
  std::vector<std::array<double, 2>> marks;
  CImgViewerDlg* viewerDlg = viewer->getDlgImgViewer();
  // The viewer gets the positions through its host, so this checks the link between the windows
  // and not just the table.
  ASSERT_TRUE(viewerDlg->GetHost().GetStandardStarPositions(&marks));
  ASSERT_EQ(marks.size(), 2u);

  // Selecting both rows centres the viewer on the first of them.
  const std::array<double, 2> first = marks[0];
  table->selectAll();
  int cx = 0, cy = 0;
  viewerDlg->GetCenter(&cx, &cy);
  // The located positions are fractional while the centre is whole pixels, so the expected value
  // is rounded in the same way.
  EXPECT_EQ(cx, static_cast<int>(std::lround(first[0])));
  EXPECT_EQ(cy, static_cast<int>(std::lround(first[1])));

  const QImage fieldsPng = GrabWindowToPng(*wnd, (dir_ / "standard_fields.png").string());
  EXPECT_GT(fieldsPng.width(), 300);
  const QImage starsPng = GrabWindowToPng(*stars, (dir_ / "standard_stars.png").string());
  EXPECT_GT(starsPng.width(), 300);

  // The update from the stand-in: Yes to the warning and to the replacement.
  testsupport::RecordingMessageBox alerts;
  // Queued before the click because the questions come up while the download is being handled; one
  // answer serves each of them.
  alerts.QueueAnswers({0, 0});
  wnd->btnDownload()->click();
  // The result arrives through the event loop, so the test pumps events until the closing log line
  // appears.
  ASSERT_TRUE(PumpUntil(
      [&] { return wnd->txtProgress()->text().find("Fields and stars have been updated") != std::string::npos; }, 60));
  // Exactly the two questions were asked, so no error message came up on the way.
  EXPECT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(wnd->tableFields()->rowCount(), 1);
  EXPECT_EQ(Cell(wnd->tableFields(), 0, 1), "M67");
  EXPECT_EQ(Cell(wnd->tableFields(), 0, 7), "1");
  // The download replaces the stored stars: the three saved at the start are gone and one remains.
  EXPECT_EQ(LoadStdStarList().size(), 1u);
  // The stars window is made anew: the new star is not on the image.
  ASSERT_TRUE(PumpUntil([&] { return Stars() && Stars()->tableStars()->rowCount() == 0; }, 10));

  // Closing the fields window: no marks, and a reopened stars window is empty.
  core().ShowCatalogWindow("WndStandardFields", false);
  Flush();
  // A false result means that there is nothing to draw, which is how the viewer loses its marks.
  EXPECT_FALSE(viewerDlg->GetHost().GetStandardStarPositions(&marks));
  core().ShowCatalogWindow("WndStandardStars", true);
  Flush();
  ASSERT_NE(Stars(), nullptr);
  // The star list on disk still has its star, but a stars window without the fields window has
  // nothing to show.
  EXPECT_EQ(Stars()->tableStars()->rowCount(), 0);
}

// The star used here is one the other test finds on the image, so an empty table can only come
// from the missing solution. The timer must still open the window, because the test waits for it
// before counting rows.
TEST_F(WndStandardFieldsTest, WithoutAPlateSolutionTheStarsWindowIsEmpty) {
  // Cleared after SetUp has asserted a valid solution and before any window opens, so no window
  // ever sees the solved state.
  harness_.image().SetWCSValid(false);
  ASSERT_TRUE(SaveStdStarList({StarAt(frame_, 10, 12, "000-BBC-001")}));
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onPhotometryStandardFields");
  Flush();
  ASSERT_TRUE(PumpUntil([&] { return Stars() != nullptr; }, 10));
  EXPECT_EQ(Stars()->tableStars()->rowCount(), 0);
}

}  // namespace
}  // namespace windowtest
