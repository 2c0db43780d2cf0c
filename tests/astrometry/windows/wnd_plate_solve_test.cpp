// The plate-solve window offscreen through the main object: opened from Action > Plate Solve
// Images, its controls and their enabling, the refusals of the pixel-scale bounds, Save writing the
// common and the observatory's file as the record's table lays them out, Start without images, the
// settings-only form Express opens, the solve service's account kept owner-only and taken by the
// next run, and a solve of copies of the sample frames stripped of their plate solutions through
// the loopback solve service, which gives every frame its solution back.
#include "astrometry/windows/wnd_plate_solve.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astrometry/plate_solver.h"
#include "astrometry/settings_platesolve.h"
#include "astrometry/solve_service_account.h"
#include "automation/windows/wnd_express.h"
#include "core/app_data_paths.h"
#include "image/img_data.h"
#include "processing/windows/demofield_frames_test.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/scoped_env.h"
#include "support/solve_service_stand_in.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// settings_plate_solver.dat as the table lays it out: version 0x20009, then the 632-byte record
// with the defaults except for the values given.
std::vector<uint8_t> SolveFileBytes(double lower, double upper, uint8_t solveAll, int32_t downsample, int32_t mode,
                                    int32_t refImage, double radius, uint8_t narrow, const std::string& text,
                                    int32_t source) {
  // Everything starts as zero, so a byte not written below is expected to be zero in the file too.
  // The later comparison therefore also covers the gaps between fields and the unused end of the
  // text.
  std::vector<uint8_t> b(4 + 632, 0);
  // The explicit uint32_t fixes the width at four bytes, so the version fills exactly the space
  // before the record. All later offsets are written as 4 plus the offset within the record.
  testsupport::PutBytesAt<uint32_t>(b, 0, 0x20009);
  testsupport::PutBytesAt(b, 4 + 0, lower);
  testsupport::PutBytesAt(b, 4 + 8, upper);
  // This byte has no parameter because the tests never change it; it stays 1 in every expected
  // file.
  b[4 + 16] = 1;
  b[4 + 17] = solveAll;
  // The two single bytes end at offset 17, and the next 32-bit value starts at 20, the next
  // multiple of four. Offsets 18 and 19 stay zero.
  testsupport::PutBytesAt(b, 4 + 20, downsample);
  testsupport::PutBytesAt(b, 4 + 24, mode);
  testsupport::PutBytesAt(b, 4 + 28, refImage);
  testsupport::PutBytesAt(b, 4 + 48, radius);
  b[4 + 57] = narrow;
  // No terminator is copied; the zero fill supplies it. The text must end before offset 612, which
  // leaves 553 bytes from 59. "12 30 00 -05 00 00" has 18 characters and takes offsets 59 to 76.
  std::memcpy(&b[4 + 59], text.data(), text.size());
  testsupport::PutBytesAt(b, 4 + 612, source);
  return b;
}

// Fixture that reaches the window through the menu entry and finds it again by name. Tests call
// Wnd() afresh after a save or a close, since a null result is how they see that the window is
// gone.
class PlateSolveWindowTest : public DemofieldFramesTest {
 protected:
  void SetUp() override {
    DemofieldFramesTest::SetUp();
    // menuBar_ owns the bar, while the builder and setMainMenu get plain pointers to it, so the
    // bar has to live as long as they use it.
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
  }
  WndPlateSolve* Open() {
    Choose("Action", "Plate Solve Images");
    return Wnd();
  }
  // The cast gives null both when no window is found and when the one found has another type, so
  // one null check covers both.
  WndPlateSolve* Wnd() { return dynamic_cast<WndPlateSolve*>(norvex().getWindow("WndPlateSolve")); }
  static fs::path CommonFile() { return BuildSettingsFilePath(kPlateSolveSettingsName, false); }
  static fs::path ObservatoryFile() { return BuildSettingsFilePath(kPlateSolveSettingsName, true); }
};

TEST_F(PlateSolveWindowTest, MenuOpensTheWindowWithTheDefaultsAndNarrowSearchEnablesItsControls) {
  WndPlateSolve* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "Action > Plate Solve Images opened no window";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_plate_solve");
  EXPECT_EQ(wnd->txtPixelScaleLowerBounds()->text().toStdString(), "0.20");
  EXPECT_EQ(wnd->txtPixelScaleUpperBounds()->text().toStdString(), "10.00");
  EXPECT_EQ(wnd->txtSearchRadius()->text().toStdString(), "15.00");
  // With "10" at index 10, the index can stand for the factor itself, and "Auto" takes the one
  // extra entry. The save test relies on this: index 3 is stored as 3.
  ASSERT_EQ(wnd->comboDownsample()->count(), 11);
  EXPECT_EQ(wnd->comboDownsample()->itemText(10).toStdString(), "10");
  EXPECT_EQ(wnd->comboDownsample()->currentText().toStdString(), "Auto");
  EXPECT_EQ(wnd->comboExtraction()->currentText().toStdString(), "Auto");
  EXPECT_EQ(wnd->comboRefImg()->currentText().toStdString(), "First");
  EXPECT_TRUE(wnd->chkOnlyFirst()->isChecked());
  EXPECT_TRUE(wnd->chkNarrow()->isChecked());
  EXPECT_TRUE(wnd->chkFromHeader()->isChecked());
  EXPECT_FALSE(wnd->chkFromInput()->isChecked());
  EXPECT_FALSE(wnd->txtInput()->isEnabled()) << "the position text only with the text as source";
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");

  // click() takes the same route as a user's click, including the clicked signal, which
  // setChecked() would not send. It does nothing on a disabled button, so the order of these
  // clicks matters.
  wnd->chkFromInput()->click();
  EXPECT_FALSE(wnd->chkFromHeader()->isChecked());
  EXPECT_TRUE(wnd->txtInput()->isEnabled());
  wnd->chkNarrow()->click();
  // The text field was enabled just above by choosing it as the source. Finding it disabled now
  // shows that switching off the narrow search overrides the choice of source.
  for (QWidget* w : std::vector<QWidget*>{wnd->chkFromHeader(), wnd->chkFromInput(), wnd->txtInput(),
                                          wnd->txtSearchRadius()}) {
    EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
  }
  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "plate_solve.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  // Defaults change only what is shown; closing writes nothing.
  wnd->btnDefaults()->click();
  // Both settings were changed by the clicks above, so these checks pass only if the button really
  // put them back.
  EXPECT_TRUE(wnd->chkNarrow()->isChecked());
  EXPECT_TRUE(wnd->chkFromHeader()->isChecked());
  wnd->doClose();
  Flush();
  EXPECT_FALSE(fs::exists(CommonFile()));
}

TEST_F(PlateSolveWindowTest, SaveChecksTheBoundsAndWritesBothFiles) {
  struct Case {
    const char* lower;
    const char* upper;
    const char* expected;  // null: accepted
  };
  // The accepted range includes both ends: 0.01 and 90000 pass, 0.009 and 90001 do not. In each
  // refused case the other bound is valid, so the message shows which of the two checks stopped
  // the save.
  const Case cases[] = {
      {"0.005", "10", "Please specify a realistic value for the lower-bound pixel scale"},
      {"90000.5", "90000", "Please specify a realistic value for the lower-bound pixel scale"},
      {"abc", "10", "Please specify a realistic value for the lower-bound pixel scale"},
      {"0.5", "0.009", "Please specify a realistic value for the upper-bound pixel scale"},
      {"0.5", "90001", "Please specify a realistic value for the upper-bound pixel scale"},
      {"0.01", "90000", nullptr},
      {"5", "2", nullptr},  // a lower bound above the upper one is accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lower) + " " + c.upper);
    // An accepted case leaves its files behind. Without the removal, the file saved for "0.01" and
    // "90000" would satisfy the existence check of the next case. Removing a path that does not
    // exist is no error, so the first pass works too.
    fs::remove(CommonFile());
    fs::remove(ObservatoryFile());
    WndPlateSolve* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    wnd->txtPixelScaleLowerBounds()->setText(c.lower);
    wnd->txtPixelScaleUpperBounds()->setText(c.upper);
    // A new recorder for each pass starts the count at zero, so the expected count is one or none
    // whatever the earlier cases raised.
    testsupport::RecordingMessageBox alerts;
    wnd->btnSave()->click();
    Flush();
    if (c.expected) {
      ASSERT_EQ(alerts.Count(), 1u);
      EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
      EXPECT_EQ(alerts.Alerts()[0].request.text, c.expected);
      EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kCritical);
      EXPECT_NE(Wnd(), nullptr);
      EXPECT_FALSE(fs::exists(CommonFile()));
      // A refused save leaves the window open, so it is closed by hand to let the next case open a
      // new one.
      Wnd()->doClose();
      Flush();
    } else {
      EXPECT_EQ(alerts.Count(), 0u);
      EXPECT_EQ(Wnd(), nullptr) << "Save closes the window";
      EXPECT_TRUE(fs::exists(CommonFile()));
    }
  }

  // Every control reaches its field of the record; both files hold the same bytes.
  WndPlateSolve* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->txtPixelScaleLowerBounds()->setText("1.3");
  wnd->txtPixelScaleUpperBounds()->setText("1.7");
  wnd->txtSearchRadius()->setText("2.5");
  wnd->comboDownsample()->setCurrentIndex(3);
  wnd->comboExtraction()->setCurrentIndex(2);
  wnd->comboRefImg()->setCurrentIndex(3);
  // The box is on by default, so this click turns it off. The record holds the opposite sense: box
  // off is stored as 1, the solveAll argument below.
  wnd->chkOnlyFirst()->click();
  wnd->chkFromInput()->click();
  wnd->txtInput()->setText("12 30 00 -05 00 00");
  wnd->btnSave()->click();
  Flush();
  // The combo boxes are stored by index: 3 for the downsampling, 2 for the extraction and 3 for
  // the reference image. The narrow search keeps its default of 1, and the last 1 is the source
  // chosen by chkFromInput.
  const std::vector<uint8_t> expected = SolveFileBytes(1.3, 1.7, 1, 3, 2, 3, 2.5, 1, "12 30 00 -05 00 00", 1);
  EXPECT_EQ(testsupport::ReadBytes(CommonFile()), expected);
  EXPECT_EQ(testsupport::ReadBytes(ObservatoryFile()), expected);
}

TEST_F(PlateSolveWindowTest, StartWithoutImagesAndTheSettingsOnlyFormOfExpress) {
  WndPlateSolve* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  testsupport::RecordingMessageBox alerts;
  wnd->btnStart()->click();
  // This must be an ASSERT, because the next line reads the first alert and there has to be one.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "No images loaded");
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start");
  EXPECT_FALSE(core().CreatePlateSolver().IsBusy());
  // The first window is closed so that the later Wnd() can only find the one opened from Express.
  wnd->doClose();
  Flush();

  // Express's step "Settings..." opens the window to edit the settings only.
  norvex().showCatalogWindow("WndExpress", true);
  auto* express = dynamic_cast<WndExpress*>(norvex().getWindow("WndExpress"));
  ASSERT_NE(express, nullptr);
  ASSERT_NE(express->btnSettings(ExpressSettingsWindow::kPlateSolve), nullptr);
  express->btnSettings(ExpressSettingsWindow::kPlateSolve)->click();
  Flush();
  wnd = Wnd();
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->getDlgPlateSolve(), nullptr);
  EXPECT_TRUE(wnd->getDlgPlateSolve()->IsSettingsOnly());
  // isHidden() looks at the widget's own state, not at whether its parents are shown, so it tells
  // apart a button taken away from one in a window not yet visible.
  EXPECT_TRUE(wnd->btnStart()->isHidden());
  EXPECT_TRUE(wnd->btnRemove()->isHidden());
  EXPECT_FALSE(wnd->btnSave()->isHidden());
}

TEST_F(PlateSolveWindowTest, SaveStoresTheSolveAccountOwnerOnlyAndTheNextRunUsesIt) {
  const fs::path accountFile = fs::path(GetAppDataDir()) / "solve_service_account";
  ListFrames(1);
  WndPlateSolve* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  PlateSolver& solver = core().CreatePlateSolver();  // made when the window opened, before the account
  EXPECT_EQ(wnd->txtPassword()->echoMode(), QLineEdit::Password);
  wnd->txtUsername()->setText("solver1");
  wnd->btnSave()->click();
  Flush();
  ASSERT_EQ(alerts_.Count(), 1u) << "a user name alone";
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please enter the solve service's password");
  ASSERT_NE(Wnd(), nullptr) << "the window stays";
  // The refused save must not leave a half-filled account behind.
  EXPECT_FALSE(fs::exists(accountFile));

  wnd->txtPassword()->setText("pw 1");
  wnd->btnSave()->click();
  Flush();
  EXPECT_EQ(Wnd(), nullptr);
  // The file holds the name and the password, each ended by a newline. The space in "pw 1" checks
  // that the password is written unchanged.
  EXPECT_EQ(testsupport::ReadBinaryFile(accountFile), "solver1\npw 1\n");
  // The mask keeps just the nine read, write and execute bits. The comparison is for equality, so
  // a single bit for the group or for others fails it.
  EXPECT_EQ(fs::status(accountFile).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The solver already existed when the account was saved, so the values checked next show that
  // preparing a run picks up the account as it is then.
  ASSERT_TRUE(solver.PrepareForSolving(nullptr));
  EXPECT_EQ(solver.Env().username, "solver1");
  EXPECT_EQ(solver.Env().password, "pw 1");

  wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtUsername()->text(), "solver1");
  EXPECT_EQ(wnd->txtPassword()->text(), "") << "the stored password is never shown";
}

TEST_F(PlateSolveWindowTest, RemoveTakesThePlateSolutionsOutOfTheListedFiles) {
  ListFrames(2);
  // Each file must have a solution to begin with; otherwise the check at the end would pass
  // without anything having been removed.
  for (const std::string& frame : frames_) {
    CImgData solved;
    ASSERT_TRUE(solved.LoadWCSFromFile(frame));
  }
  WndPlateSolve* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->btnRemove()->click();
  // The removal goes on after the click returns, so the test pumps events until the window's logic
  // reports that it is done. Reading the files earlier could find them half finished.
  ASSERT_TRUE(PumpUntil([&] { return !wnd->getDlgPlateSolve()->IsRemovingWcs(); }, 60));
  EXPECT_TRUE(wnd->btnRemove()->isEnabled()) << "the button comes back when the removal is done";
  EXPECT_EQ(alerts_.Count(), 0u);
  for (const std::string& frame : frames_) {
    // A new object for each file, so that no solution loaded earlier can affect the answer.
    CImgData stripped;
    EXPECT_FALSE(stripped.LoadWCSFromFile(frame)) << frame;
  }
}

// The sample frames without their plate solutions are solved again through the loopback service
// (astrometry.net over an index of the field's own stars) and agree with the sample's solutions.
TEST_F(PlateSolveWindowTest, StartSolvesEveryListedFrameThroughTheService) {
  if (const std::string missing = testsupport::MissingSolveTool(); !missing.empty()) {
    GTEST_SKIP() << missing << " not found on PATH: astrometry.net is not installed (./dev deps installs it)";
  }
  const fs::path samples = testsupport::SamplesDir() / "demofield";
  const fs::path index = dir_ / "index";
  fs::create_directories(index);
  // The steps build on each other: the catalogue is made from the first sample frame, the index
  // from the catalogue, and the service runs on that index. Each result is checked before the next
  // step uses it.
  const auto catalogue =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "frame_catalog.py",
                                   {(samples / "frame000.fit").string(), (index / "catalogue.fits").string(), "200"});
  ASSERT_TRUE(catalogue.Succeeded()) << catalogue.err;
  // The scale limits 1.3 and 1.7 are the same as those typed into the window below, so the index
  // suits the scales that the run asks for.
  const testsupport::SolverSetup setup =
      testsupport::BuildSolverIndex((index / "catalogue.fits").string(), index.string(), 2, 4, 1.3, 1.7);
  ASSERT_FALSE(setup.configFile.empty());
  testsupport::SolveServiceStandIn service(setup);
  // The variable is set before the run starts. Being declared after the service, it is also
  // restored before the service is destroyed.
  testsupport::ScopedEnv solveHost(kSolveHostVariable, service.Host());

  ListFrames(4);
  for (const std::string& frame : frames_) {
    PlateSolveEnv quiet;
    quiet.status = [](const std::string&) {};
    ASSERT_TRUE(RemoveWcsFromFile(quiet, frame));
    CImgData stripped;
    // This proves the starting point: a solution found in the file later can only have been
    // written by the run.
    ASSERT_FALSE(stripped.LoadWCSFromFile(frame)) << "the solution cards are gone";
  }
  WndPlateSolve* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->txtPixelScaleLowerBounds()->setText("1.3");
  wnd->txtPixelScaleUpperBounds()->setText("1.7");
  // Both boxes are on by default, so these clicks turn them off. The run then searches without the
  // narrow limit and solves each frame instead of the first one only.
  wnd->chkNarrow()->click();
  wnd->chkOnlyFirst()->click();
  wnd->btnStart()->click();
  // Read straight after the click, before any events are pumped, so Start itself has to switch the
  // buttons.
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Abort");
  EXPECT_FALSE(wnd->btnSave()->isEnabled());
  PlateSolver& solver = core().CreatePlateSolver();
  ASSERT_TRUE(PumpUntil([&] { return !solver.IsBusy(); }, 300));
  Flush();
  EXPECT_EQ(alerts_.Count(), 0u);
  EXPECT_TRUE(solver.Result());
  EXPECT_EQ(wnd->btnStart()->text().toStdString(), "Start") << "the run's end sets the button back";
  EXPECT_TRUE(wnd->btnSave()->isEnabled());
  // Shows that the solutions came by way of the service.
  EXPECT_GT(service.Solves(), 0);

  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t k = 0; k < frames_.size(); ++k) {
    CImgData solved;
    EXPECT_TRUE(solved.LoadWCSFromFile(frames_[k])) << k;
    // Each solved copy is paired with the sample of the same file name, which still has its own
    // solution.
    pairs.emplace_back(frames_[k], (samples / fs::path(frames_[k]).filename()).string());
  }
  const std::vector<double> separations = testsupport::MaxWcsSeparations(512, 512, pairs);
  // The count is checked first because the loop below runs over the results: with too few of them
  // it would skip frames and still pass.
  ASSERT_EQ(separations.size(), frames_.size());
  for (size_t k = 0; k < separations.size(); ++k) EXPECT_LT(separations[k], 1.0) << "frame " << k;
}

}  // namespace
}  // namespace windowtest
