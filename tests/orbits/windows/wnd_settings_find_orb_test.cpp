// The orbit-program settings window offscreen: opened from Settings > "Find_Orb", the mode boxes,
// the diagnostic against the stand-in program, OK refusing local mode without a path and saving,
// the service account kept owner-only with its password never shown, and a PNG grab.
#include "orbits/windows/wnd_settings_find_orb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

#include <filesystem>

#include "core/app_data_paths.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "orbits/findorb_exchange.h"
#include "orbits/settings_find_orb.h"
#include "orbit_settings_window_fixture.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

using FindOrbSettingsWindowTest = OrbitSettingsWindowTest;

TEST_F(FindOrbSettingsWindowTest, DiagnosticRunsTheLocalProgramAndOkSavesIt) {
  testsupport::RecordingMessageBox alerts;
  testsupport::FindOrbStandIn program;
  // The diagnostic text expected below repeats this number as the returned identifier, so the two
  // must be changed together.
  program.SetIdentifier(174);
  QMenuBar bar;
  auto* wnd = OpenFromSettingsMenu<WndSettingsFindOrb>(bar, "Find_Orb", "WndSettingsFindOrb");
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_settings_findorb");
  // Nothing has been stored yet, so the window starts in online mode with the path controls
  // disabled.
  EXPECT_TRUE(wnd->chkOnline()->isChecked());
  EXPECT_FALSE(wnd->chkLocal()->isChecked());
  EXPECT_FALSE(wnd->txtPathLocal()->isEnabled());
  EXPECT_FALSE(wnd->btnBrowse()->isEnabled());

  wnd->btnDiagnostic()->click();
  Flush();
  EXPECT_EQ(wnd->txtOutput()->text(), "Online mode [OK]\n");
  // Clearing matters for the later comparison, which expects the complete output and would
  // otherwise also find the online line.
  wnd->btnClear()->click();
  Flush();
  EXPECT_EQ(wnd->txtOutput()->text(), "");

  // The two boxes exclude each other: one click ticks local, unticks online and unlocks the path
  // field and Browse.
  wnd->chkLocal()->click();
  EXPECT_FALSE(wnd->chkOnline()->isChecked());
  EXPECT_TRUE(wnd->chkLocal()->isChecked());
  EXPECT_TRUE(wnd->txtPathLocal()->isEnabled());
  EXPECT_TRUE(wnd->btnBrowse()->isEnabled());

  // The runner answers in place of the file panel, so Browse gets the program's path without user
  // input. It captures a local by reference and must not outlive this test.
  FileChooser::setPanelRunner([&](const FileChooserPanel&) {
    return std::optional<std::vector<std::string>>(std::vector<std::string>{program.ProgramPath()});
  });
  wnd->btnBrowse()->click();
  // An empty runner is set right after the click, so no later chooser calls the lambda once its
  // captured program is gone.
  FileChooser::setPanelRunner({});
  EXPECT_EQ(wnd->txtPathLocal()->text().toStdString(), program.ProgramPath());

  // Nothing is saved at this point, so the diagnostic has to work from the ticked box and the path
  // in the field.
  wnd->btnDiagnostic()->click();
  Flush();
  EXPECT_EQ(wnd->txtOutput()->text(),
            "Beginning test...\n"
            "[INFO] Returned identifier=[174], num tries=[1]\n"
            "[FAIL] Version [4] is less than minimum required version [5]\n"
            "[INFO] Download latest Find_Orb (modified) from https://www.norvex.example\n"
            "End of test.\n"
            "Ready.\n");
  // at() throws when the first recorded call has no element 1, so a missing value fails the test
  // instead of being read out of bounds.
  EXPECT_EQ(program.Call(0).at(1), "500");
  SETTINGS_FIND_ORB stored;
  EXPECT_FALSE(ReadFindOrbSettings(&stored)) << "the diagnostic saves nothing";

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "settings_find_orb.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  // Local stays ticked while the path is emptied, which is the one combination OK refuses in this
  // test.
  wnd->txtPathLocal()->setText("");
  wnd->btnOK()->click();
  Flush();
  // ASSERT rather than EXPECT, because the next lines index the first alert.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[0].request.text,
            "When choosing 'local' mode, you must specify a path to local Find_Orb binary");
  ASSERT_NE(norvex().getWindow("WndSettingsFindOrb"), nullptr) << "the window stays open";
  // The refused OK must leave no settings behind, not even the mode.
  EXPECT_FALSE(ReadFindOrbSettings(&stored));

  wnd->txtPathLocal()->setText(QString::fromStdString(program.ProgramPath()));
  wnd->btnOK()->click();
  Flush();
  ASSERT_TRUE(ReadFindOrbSettings(&stored));
  EXPECT_EQ(stored.mode, kFindOrbModeLocal);
  EXPECT_EQ(std::string(stored.path), program.ProgramPath());
  EXPECT_TRUE(IsFindOrbLocal());
  EXPECT_EQ(norvex().getWindow("WndSettingsFindOrb"), nullptr) << "OK closes the window";
}

TEST_F(FindOrbSettingsWindowTest, OnlineModeWithoutPathSavesAndCancelKeepsTheFile) {
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  auto* wnd = OpenFromSettingsMenu<WndSettingsFindOrb>(bar, "Find_Orb", "WndSettingsFindOrb");
  ASSERT_NE(wnd, nullptr);
  // Switching to local first gives Cancel something to discard. Had it been saved, the read below
  // would succeed and the reopened window would show local.
  wnd->chkLocal()->click();
  wnd->btnCancel()->click();
  Flush();
  SETTINGS_FIND_ORB stored;
  EXPECT_FALSE(ReadFindOrbSettings(&stored)) << "cancel saves nothing";

  // Cancel closed the first window, so the pointer is replaced and the old one must not be used
  // again.
  wnd = OpenFromSettingsMenu<WndSettingsFindOrb>(bar, "Find_Orb", "WndSettingsFindOrb");
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->chkOnline()->isChecked());
  wnd->btnOK()->click();
  Flush();
  // An empty path is accepted in online mode, in contrast to the refusal in local mode.
  EXPECT_EQ(alerts.Count(), 0u);
  ASSERT_TRUE(ReadFindOrbSettings(&stored));
  EXPECT_EQ(stored.mode, kFindOrbModeOnline);
  EXPECT_STREQ(stored.path, "");
}

TEST_F(FindOrbSettingsWindowTest, OkStoresTheServiceAccountOwnerOnlyAndNeverShowsThePassword) {
  testsupport::RecordingMessageBox alerts;
  const std::string path = GetAppDataDir() + "/findorb_service_account";
  QMenuBar bar;
  auto* wnd = OpenFromSettingsMenu<WndSettingsFindOrb>(bar, "Find_Orb", "WndSettingsFindOrb");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtPassword()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(wnd->txtUsername()->text(), "");

  // A user name without a password to keep is refused and the window stays.
  wnd->txtUsername()->setText("observer1");
  wnd->btnOK()->click();
  Flush();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.LastAlert(), "Error: Please enter the computation service's password");
  ASSERT_NE(norvex().getWindow("WndSettingsFindOrb"), nullptr);
  // The refused OK must not leave an account file holding just the user name.
  EXPECT_FALSE(std::filesystem::exists(path));

  // The window stayed open with the user name in place, so only the password is added. Its space
  // shows that the file separates the values by line, not by blank.
  wnd->txtPassword()->setText("s3cret pass");
  wnd->btnOK()->click();
  Flush();
  // Still the one alert from the refusal, so the second OK raised none.
  EXPECT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(norvex().getWindow("WndSettingsFindOrb"), nullptr) << "OK closes the window";
  EXPECT_EQ(testsupport::ReadBinaryFile(path), "observer1\ns3cret pass\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file-type bits of st_mode. What remains, 0600, is read and write for the
  // owner and nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Opened again: the user name shown, the password not; a new name keeps the stored password.
  wnd = OpenFromSettingsMenu<WndSettingsFindOrb>(bar, "Find_Orb", "WndSettingsFindOrb");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtUsername()->text(), "observer1");
  EXPECT_EQ(wnd->txtPassword()->text(), "");
  // The password field is left empty on purpose. With a stored password, empty means keep it;
  // without one, as in the first OK above, it is refused.
  wnd->txtUsername()->setText("observer2");
  wnd->btnOK()->click();
  Flush();
  std::string user, password, error;
  ASSERT_TRUE(ReadFindOrbAccount(&user, &password, &error)) << error;
  EXPECT_EQ(user, "observer2");
  EXPECT_EQ(password, "s3cret pass");
  EXPECT_EQ(alerts.Count(), 1u);
}

}  // namespace
}  // namespace windowtest
