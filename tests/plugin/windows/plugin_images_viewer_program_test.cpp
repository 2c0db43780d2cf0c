// The images table's viewer functions inside the real program, over the sample field: a script run
// by the plug-in registry reads the viewer's centre, filters the shown image with the
// Larson-Sekanina filter and brings the viewer back to the first image.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "image/image_file_adder.h"
#include "plugin/plugin_manager.h"
#include "orbits/findorb_records.h"
#include "orbits/settings_find_orb.h"
#include "support/ephemeris_bytes.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/sample_truth.h"
#include "viewer/windows/demofield_viewer_fixture.h"

namespace windowtest {
namespace {

// Runs the script in a holder plug-in of the program's registry and returns its runtime.
PluginLua& RunRegistryScript(CAppCore& core, const testsupport::TempDir& scripts, const std::string& text) {
  // Each call writes to the same main.lua, replacing the text of the run before. The stream is a
  // temporary that closes at the end of its statement, so the whole script is on disk before the
  // manager reads it.
  const std::string path = (scripts / "main.lua").string();
  std::ofstream(path) << text;
  CPluginManager& manager = *core.GetPluginManager();
  EXPECT_TRUE(manager.RunScriptFile(path));
  // The script's plug-in is taken to be the last in the manager's list, with the runtime in its
  // first component. The caller gets a reference into the manager's objects and owns nothing.
  return manager.Plugins().back()->Components().front()->Runtime();
}

// A global that was not set comes back as the text "nil". The waits in these tests rely on that:
// they pump events until the text is something else.
std::string LuaGlobal(PluginLua& runtime, const char* name) {
  lua_getglobal(runtime.State(), name);
  const std::string text = luaL_tolstring(runtime.State(), -1, nullptr);
  // luaL_tolstring pushes its text above the global, so two values have to go. The text was copied
  // into a std::string first, because Lua may free its own once it leaves the stack.
  lua_pop(runtime.State(), 2);
  return text;
}

class PluginOpenViewerProgramTest : public DemofieldWindowTest {
 protected:
  testsupport::TempDir scripts_;
};

TEST_F(PluginOpenViewerProgramTest, OpenImgViewerStacksTheListedImagesAndFailsWithoutAny) {
  // The callback joins both of its arguments into the global r, so one comparison checks the flag
  // and the message together, as in "false|Open Image Viewer failed".
  constexpr const char* kOpen =
      "host.images.open_img_viewer(function(ok, msg) r = tostring(ok) .. '|' .. msg end, {})";
  PluginLua& empty = RunRegistryScript(core(), scripts_, kOpen);
  ASSERT_TRUE(PumpUntil([&] { return LuaGlobal(empty, "r") != "nil"; }, 30));
  EXPECT_EQ(LuaGlobal(empty, "r"), "false|Open Image Viewer failed");
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Please provide at least one image to view");
  // The failing path must clear the flag too. If it stayed set, later steps would be turned away
  // like the refused run below.
  EXPECT_FALSE(core().GetTrackerRunOptions().pluginWaiting);

  EnterFiles(*core().GetImageManagerDlg(), testsupport::CopyDemoFieldFrames(dir_.path()));
  // With no viewer open at this point, the one found at the end must come from the script.
  ASSERT_EQ(core().GetImgViewerDlg(), nullptr);
  // While another plug-in step waits, this one is refused at once and starts nothing.
  core().GetTrackerRunOptions().pluginWaiting = true;
  PluginLua& refused = RunRegistryScript(core(), scripts_, kOpen);
  ASSERT_TRUE(PumpUntil([&] { return LuaGlobal(refused, "r") != "nil"; }, 30));
  EXPECT_EQ(LuaGlobal(refused, "r"), "false|Open Image Viewer failed");
  EXPECT_FALSE(core().IsProcessingImages());
  EXPECT_TRUE(core().GetTrackerRunOptions().pluginWaiting) << "the other step's flag is left alone";
  // The test raised this flag itself, so it has to lower it; otherwise the next run would be
  // refused as well.
  core().GetTrackerRunOptions().pluginWaiting = false;

  PluginLua& listed = RunRegistryScript(core(), scripts_, kOpen);
  ASSERT_TRUE(PumpUntil([&] { return LuaGlobal(listed, "r") != "nil"; }, 120));
  EXPECT_EQ(LuaGlobal(listed, "r"), "true|Open Image Viewer Completed.");
  ASSERT_NE(core().GetImgViewerDlg(), nullptr);
  EXPECT_GT(core().GetImageCount(), 1);
  EXPECT_FALSE(core().GetTrackerRunOptions().pluginWaiting);
  // The single alert is still the one from the run without images, so neither the refusal nor the
  // success raised another.
  EXPECT_EQ(alerts_.Count(), 1u);
}

class PluginViewerProgramTest : public DemofieldViewerTest {
 protected:
  PluginLua& RunScript(const std::string& text) { return RunRegistryScript(core(), scripts_, text); }
  static std::string Global(PluginLua& runtime, const char* name) { return LuaGlobal(runtime, name); }
  // Copies the displayed pixels, so a result can be compared after the viewer has moved on to
  // another image. A null pixel pointer gives an empty vector, which then fails the comparison
  // with a real frame.
  std::vector<uint16_t> Shown() {
    int w = 0, h = 0;
    viewer_->GetImageSize(&w, &h);
    const uint16_t* pixels = viewer_->GetDisplayedPixels(false);
    return pixels ? std::vector<uint16_t>(pixels, pixels + static_cast<size_t>(w) * h) : std::vector<uint16_t>{};
  }

  testsupport::TempDir scripts_;
};

TEST_F(PluginViewerProgramTest, TheFilterReplacesTheShownImageUntilResetViewAndTheCrosshairIsTheViewCentre) {
  // The two coordinates differ, so a script function that mixed up x and y would be noticed.
  viewer_->SetCenter(211, 143);
  CImgData* first = core().GetImage(0);
  ASSERT_NE(first, nullptr);
  int w = 0, h = 0;
  first->GetSize(&w, &h);
  // This copy, taken before the filter runs, is the reference for three checks: what the viewer
  // shows at first, that the loaded image stays unchanged, and what reset_view brings back.
  const std::vector<uint16_t> frame(first->GetPixels(), first->GetPixels() + static_cast<size_t>(w) * h);
  viewer_->ShowFrame(0, 0);
  // The stack view is switched off so that the viewer shows image 0 itself. It also gives the
  // later IsShowStack check a meaning, since only the filter run can have switched it on.
  viewer_->SetShowStack(false);
  ASSERT_EQ(Shown(), frame);

  PluginLua& runtime = RunScript(
      "cx, cy = host.images.get_crosshair_x(), host.images.get_crosshair_y()\n"
      "host.images.larson_sekanina(function(ok, msg) ls = tostring(ok) .. '|' .. msg end,\n"
      "  {val_ls_mode = 'mode-ls', val_rotational_shift = 8, val_auto_center = true})");
  // The crosshair values are assigned while the script itself runs, so they can be read at once.
  // The filter reports through its callback, and ls has to be waited for.
  EXPECT_EQ(Global(runtime, "cx"), "211");
  EXPECT_EQ(Global(runtime, "cy"), "143");
  ASSERT_TRUE(PumpUntil([&] { return Global(runtime, "ls") != "nil"; }, 120));
  EXPECT_EQ(Global(runtime, "ls"), "true|LarsonSekanina completed.");
  const std::vector<uint16_t> filtered = Shown();
  ASSERT_EQ(filtered.size(), frame.size());
  EXPECT_NE(filtered, frame) << "the viewer shows the filtered image";
  EXPECT_TRUE(viewer_->IsShowStack());
  EXPECT_EQ(std::vector<uint16_t>(first->GetPixels(), first->GetPixels() + frame.size()), frame)
      << "the loaded image is left as it was";
  EXPECT_EQ(alerts_.Count(), 0u);

  RunScript("host.images.reset_view()");
  // Starting from -1 keeps a call that writes nothing from passing as frame 0.
  int start = -1, end = -1;
  viewer_->GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_FALSE(viewer_->IsShowStack());
  EXPECT_EQ(Shown(), frame) << "the first image again";
  EXPECT_EQ(core().GetImageManagerDlg()->GetSelectedRows(), std::vector<int>{0});

  // Once the viewer is closed the crosshair reads 0 and the filter refuses with its alert.
  core().ShowCatalogWindow("WndImgViewer", false);
  // The viewer must be gone before the next script runs, or the crosshair would still give the old
  // centre and the filter would find an open viewer.
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() == nullptr; }, 10));
  PluginLua& later = RunScript(
      "cx, cy = host.images.get_crosshair_x(), host.images.get_crosshair_y()\n"
      "host.images.larson_sekanina(function(ok, msg) ls = tostring(ok) .. '|' .. msg end, {val_rotational_shift = 8})");
  EXPECT_EQ(Global(later, "cx"), "0");
  EXPECT_EQ(Global(later, "cy"), "0");
  ASSERT_TRUE(PumpUntil([&] { return Global(later, "ls") != "nil"; }, 30));
  EXPECT_EQ(Global(later, "ls"), "false|LarsonSekanina failed");
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Image Viewer must be open");
}

// The same constant goes into the fitted orbit and is later searched for byte by byte, so both
// sides must use this one double.
constexpr double kFittedEccentricity = 0.3141592;

// The orbit program's answer to a fit: version word, status 400 (a fit), the orbit and its
// statistics without residual rows.
std::string OrbitFitBlock(const char* name) {
  FINDORB_ORBIT orbit{};
  std::snprintf(orbit.name, sizeof orbit.name, "%s", name);
  orbit.a = 2.5;
  orbit.e = kFittedEccentricity;
  FINDORB_ORBIT_STATS stats{};
  // Eight bytes of header come first: the version in bytes 0 to 3 and the status in bytes 4 to 7.
  // The two structures follow directly, so the block is 8 + sizeof orbit + sizeof stats bytes
  // long.
  std::string bytes(8, '\0');
  const uint32_t version = 0x1FFFF;
  const int32_t fitted = 400;
  std::memcpy(bytes.data(), &version, 4);
  std::memcpy(bytes.data() + 4, &fitted, 4);
  bytes.append(reinterpret_cast<const char*>(&orbit), sizeof orbit);
  bytes.append(reinterpret_cast<const char*>(&stats), sizeof stats);
  return bytes;
}

TEST_F(PluginViewerProgramTest, AttachEphemerisFitsTheObservationsWithTheLocalProgramAndTheImagesGetTheEphemeris) {
  testsupport::FindOrbStandIn program;
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  program.SetBlockOfKind(400, OrbitFitBlock("K19A00A"));
  ephemerisbytes::Record record;
  record.rate = 4.5;
  record.angle = 123.25;
  const std::vector<uint8_t> block = ephemerisbytes::BlockBytes({record});
  program.SetBlockOfKind(100, std::string(block.begin(), block.end()));
  const std::string obs = (scripts_ / "obs.txt").string();
  // The observation is a fixed-column record, so the spaces are part of its format. Its
  // designation K19A00A is the name given to the fitted orbit above.
  testsupport::WriteBinaryFile(obs, "     K19A00A  C2019 07 20.00000 12 34 56.78 +12 34 56.7          18.0 V      J95\n");

  PluginLua& runtime = RunScript(
      "host.images.attach_ephemeris(function(ok, msg) a = tostring(ok) .. '|' .. msg end, "
      "{Path_Observations_File = '" + obs + "'})");
  ASSERT_TRUE(PumpUntil([&] { return Global(runtime, "a") != "nil"; }, 120));
  EXPECT_EQ(Global(runtime, "a"), "true|AttachEphemeris completed.");
  EXPECT_EQ(program.Call(0).at(1), "100") << "the ephemeris ran last";
  // The orbit is handed over in binary form, so the search uses the raw bytes of the double and
  // not its decimal text. Finding them in the input of the ephemeris call ties that call to the
  // result of the fit.
  const std::string eccentricity(reinterpret_cast<const char*>(&kFittedEccentricity), sizeof(double));
  EXPECT_NE(program.Received("objects", 0).find(eccentricity), std::string::npos) << "of the fitted orbit";
  double rate = 0, angle = 0, x = 0, y = 0;
  ASSERT_TRUE(core().GetImageManagerDlg()->GetEntryEphemeris(0, &rate, &angle, &x, &y));
  EXPECT_DOUBLE_EQ(angle, 123.25);
  EXPECT_FALSE(core().GetTrackerRunOptions().pluginWaiting);
  EXPECT_EQ(alerts_.Count(), 0u);
}

}  // namespace
}  // namespace windowtest
