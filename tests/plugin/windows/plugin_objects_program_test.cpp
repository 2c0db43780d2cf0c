// The images table's object steps inside the real program: load_known_objects lists the test
// asteroid of a plate-solved frame into the script's CSV file; attach_ephemeris refuses a missing
// observation file and a remote orbit program with their status lines and keeps the path; each
// refused step ends at once, and the plug-in wait flag is clear afterwards.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "plugin/plugin_manager.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/image_harness.h"
#include "support/known_object_field.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class PluginObjectsProgramTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    norvex().windowClasses().Register("WndStatus", Factory<ProbeStatusController>());
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndKnownObjects", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // Runs the script in a holder plug-in of the program's registry and waits until `done` (a Lua
  // global) is set; returns its text.
  std::string RunUntil(const std::string& text, const char* done) {
    const std::string path = (scripts_ / "main.lua").string();
    std::ofstream(path) << text;
    CPluginManager& manager = *core().GetPluginManager();
    EXPECT_TRUE(manager.RunScriptFile(path));
    PluginLua& runtime = manager.Plugins().back()->Components().front()->Runtime();
    std::string value = "nil";
    PumpUntil(
        [&] {
          lua_getglobal(runtime.State(), done);
          value = luaL_tolstring(runtime.State(), -1, nullptr);
          lua_pop(runtime.State(), 2);
          return value != "nil";
        },
        120);
    return value;
  }
  bool StatusHas(const std::string& text) {
    Flush();
    auto* status = dynamic_cast<ProbeStatusController*>(norvex().getWndStatus());
    if (status == nullptr) return false;
    for (const auto& line : status->lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  testsupport::TempDir scripts_;
  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{400, 300};
  testsupport::RecordingMessageBox alerts_;
};

constexpr const char* kLoadKnownObjects =
    "host.images.load_known_objects(function(ok, msg) r = tostring(ok) .. '|' .. msg end, "
    "{Path_Output_CSV = '%s'})";

std::string WithPath(const char* pattern, const std::string& path) {
  std::string text = pattern;
  text.replace(text.find("%s"), 2, path);
  return text;
}

TEST_F(PluginObjectsProgramTest, LoadKnownObjectsWritesTheFieldsObjectsToTheCsvFile) {
  const std::string csv = (dir_ / "objects.csv").string();
  EXPECT_EQ(RunUntil(WithPath(kLoadKnownObjects, csv), "r"), "false|Load Known Objects failed")
      << "no viewer is open";
  EXPECT_FALSE(std::filesystem::exists(csv));

  testsupport::KnownObjectField field;
  ASSERT_TRUE(testsupport::WriteKnownObjectField(dir_.path(), &field));
  ASSERT_EQ(harness_.Load(field.framePath), IMG_LOAD_OK);
  core().SetImages({&harness_.image()});
  core().ShowDlgImgViewer();
  Flush();
  ASSERT_NE(core().GetImgViewerDlg(), nullptr);
  EXPECT_EQ(RunUntil(WithPath(kLoadKnownObjects, csv), "r"), "true|Load Known Objects Completed.");
  std::istringstream rows(testsupport::ReadBinaryFile(csv));
  std::string header, row, extra;
  std::getline(rows, header);
  std::getline(rows, row);
  EXPECT_EQ(header, "Item,Speed,PA,Mag,Dist(AU),Number,Name,X,Y,RA,DE\r");
  EXPECT_NE(row.find(",Testobject,"), std::string::npos) << row;
  EXPECT_NE(row.find("99999"), std::string::npos) << row;
  EXPECT_FALSE(std::getline(rows, extra) && !extra.empty()) << "one object in the field";
  EXPECT_FALSE(core().GetTrackerRunOptions().pluginWaiting);
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(PluginObjectsProgramTest, AttachEphemerisTellsWhatIsMissingAndKeepsThePath) {
  constexpr const char* kAttach =
      "host.images.attach_ephemeris(function(ok, msg) a = tostring(ok) .. '|' .. msg end, "
      "{Path_Observations_File = '%s'})";
  const std::string missing = (dir_ / "no_such_obs.txt").string();
  EXPECT_EQ(RunUntil(WithPath(kAttach, missing), "a"), "false|AttachEphemeris failed");
  EXPECT_TRUE(StatusHas("Specified observations file does not exist."));
  EXPECT_EQ(core().GetTrackerRunOptions().pathObservationsFile, missing) << "kept for the next call";

  // A file that exists, with the orbit program on the computation service.
  const std::string obs = (dir_ / "obs.txt").string();
  testsupport::WriteBinaryFile(obs, "     K19A00A  C2019 07 20.00000 12 34 56.78 +12 34 56.7          18.0 V      J95\n");
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(100, ""));
  EXPECT_EQ(RunUntil(WithPath(kAttach, obs), "a"), "false|AttachEphemeris failed");
  EXPECT_TRUE(StatusHas("This feature requires local Find_Orb."));
  EXPECT_FALSE(core().GetTrackerRunOptions().pluginWaiting);
}

}  // namespace
}  // namespace windowtest
