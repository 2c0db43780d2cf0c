// The images table through the built program in mode 17: a script that chains the steps over a
// copy of the sample (load, calibrate with a pedestal, save, add the output, load, evaluate, bin),
// checked with numpy and astropy, and scripts that start further instances over a folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "plugin/plugin_kvp.h"
#include "support/demo_settings.h"
#include "support/norvex_program.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// The samples folder is looked up as a sibling of the tests folder, so the two have to stay under
// the same parent directory.
fs::path ChainSamplesDir() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

// The chain; every callback stores its flag and text, and a failed step ends the script early.
constexpr const char kChainScript[] = R"lua(
local kvp = host.kvp.load('chain')
local function keep(step, ok, text)
  kvp:set_string(step, tostring(ok) .. '|' .. text)
  if not ok then kvp:save() host.exit() end
end
local parent = host.get_parent_dir(host.images.get_dir_images())
kvp:set_int('count', host.images.get_count())
host.images.load(function(ok, text)
  keep('load1', ok, text)
  host.images.calibrate(function(ok, text)
    keep('calibrate', ok, text)
    host.images.save(function(ok, text)
      keep('save', ok, text)
      host.images.add_output(function(ok, text)
        keep('add_output', ok, text)
        kvp:set_string('dir2', host.images.get_dir_images())
        host.images.load(function(ok, text)
          keep('load2', ok, text)
          host.images.evaluate(function(ok, text, r)
            keep('evaluate', ok, text)
            kvp:set_double('center_ra', r.center_ra)
            kvp:set_double('center_dec', r.center_dec)
            kvp:set_double('width_arcmin', r.width_arcmin)
            host.images.resize(function(ok, text, folders)
              keep('resize', ok, text)
              kvp:set_string('folders', table.concat(folders, ';'))
              kvp:save()
              host.exit()
            end, {Bin_Amount = 2, Override_Output_Dir = true, Path_Output_Dir = parent .. 'bin'})
          end)
        end)
      end)
    end, false)
  end, {Apply_Pedestal_ADU = true, Pedestal_Amount_ADU = 100, Override_Output_Dir = true,
        Path_Output_Dir = parent .. 'cal'})
end)
)lua";

// Gives each test its own application data, temporary folder and copy of the sample. The test
// process and the programs it starts meet in the application data: SetUp writes the settings
// before a program runs, and the test afterwards reads back the values a script saved.
class PluginImagesProgram : public ::testing::Test {
 protected:
  // Works on a copy so that the shared sample stays as it was. A failed assertion here keeps the
  // test body from running, so missing settings do not show up later as a failed image step.
  void SetUp() override {
    fs::copy(ChainSamplesDir() / "demofield", dataset, fs::copy_options::recursive);
    std::string error;
    ASSERT_TRUE(testsupport::WriteDemoSettings((ChainSamplesDir() / "catalog" / "gaia_edr3").string(), &error)) << error;
  }
  std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = (temp / name).string();
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before its path reaches a program.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Loads a store into the test process, so call it after the program that writes it has ended.
  // The label must match the one the script gave to host.kvp.load. The checks pass defaults they
  // would not accept, such as -1 or an empty text, so a missing key shows as a failure.
  static CPluginKVP Stored(const std::string& label) {
    CPluginKVP kvp;
    kvp.Load(label);
    return kvp;
  }

  testsupport::ScopedAppData appData;
  testsupport::ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
  testsupport::TempDir temp;
  // Built from temp during member initialization, so it has to stay declared after temp.
  const fs::path dataset = temp / "demofield";
};

TEST_F(PluginImagesProgram, AChainOfStepsCalibratesEvaluatesAndBinsTheSample) {
  const platform::ChildResult result =
      testsupport::RunNorvex({"17", "1", WriteScript("chain.lua", kChainScript), dataset.string()}, 900);
  ASSERT_TRUE(result.started) << result.error;
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // Exit status 0 alone does not prove the chain, because a failed step also leaves through
  // host.exit(). The stored flags tell how far the script came: steps after a failure were not
  // stored and read back as the empty default.
  const CPluginKVP kvp = Stored("chain");
  SCOPED_TRACE(result.err);
  EXPECT_EQ(kvp.GetInt("count", -1), 12);
  EXPECT_EQ(kvp.GetString("load1", ""), "true|Success");
  EXPECT_EQ(kvp.GetString("calibrate", ""), "true|Calibration completed.");
  EXPECT_EQ(kvp.GetString("save", ""), "true|Save completed.");
  EXPECT_EQ(kvp.GetString("add_output", ""), "true|Add completed.");
  // The image folder comes back with a closing slash, while the folder that resize hands to its
  // callback is expected without one.
  EXPECT_EQ(kvp.GetString("dir2", ""), (temp / "cal").string() + "/");
  EXPECT_EQ(kvp.GetString("load2", ""), "true|Success");
  EXPECT_EQ(kvp.GetString("evaluate", ""), "true|Evaluate images completed.");
  // Fatal, unlike the checks above it, because the reference script below is given the binned
  // folder.
  ASSERT_EQ(kvp.GetString("resize", ""), "true|Resize completed.");
  EXPECT_EQ(kvp.GetString("folders", ""), (temp / "bin").string());
  // 512 pixels of 1.5 arcseconds.
  EXPECT_NEAR(kvp.GetDouble("width_arcmin", 0), 12.8, 0.01);

  // The last argument repeats the 100 of Pedestal_Amount_ADU in the chain script, so the two have
  // to change together.
  const platform::ChildResult reference = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "plugin" / "chain_reference.py",
      {dataset.string(), (temp / "cal").string(), (temp / "bin").string(), "100"});
  ASSERT_TRUE(reference.Succeeded()) << reference.err << reference.error;
  const nlohmann::json r = nlohmann::json::parse(reference.out);
  EXPECT_EQ(r["originals"], 12);
  EXPECT_EQ(r["calibrated"], 12);
  EXPECT_EQ(r["binned"], 12);
  EXPECT_EQ(r["pixel_diff"].get<double>(), 0.0);
  EXPECT_LT(r["wcs_change"].get<double>(), 1e-9);
  // Bin_Amount = 2 halves each side of the 512 pixel frames, which gives 256.
  EXPECT_EQ(r["binned_sizes"], nlohmann::json::array({"256x256"}));
  EXPECT_LE(r["bin_diff"].get<double>(), 1.0);
  // A step in right ascension shrinks on the sky with the cosine of the declination, so it is
  // scaled before the two differences are combined. At declination 60, a difference of 0.001
  // degrees counts as 0.0005, or 1.8 arcseconds after the factor 3600, which would pass the limit
  // of 2.
  const double dRa = (kvp.GetDouble("center_ra", 0) - r["center_ra"].get<double>()) *
                     std::cos(r["center_dec"].get<double>() * M_PI / 180);
  const double dDec = kvp.GetDouble("center_dec", 0) - r["center_dec"].get<double>();
  EXPECT_LT(std::hypot(dRa, dDec) * 3600, 2.0);
}

// A child script that records the folder it ran over and its image count under a label the
// parent chooses.
constexpr const char kChildScript[] = R"lua(
local dir = host.images.get_dir_images()
local kvp = host.kvp.load('child_' .. #dir)
kvp:set_string('dir', dir)
kvp:set_int('count', host.images.get_count())
kvp:save()
host.exit()
)lua";

// Builds a script that starts the child over the folder and then copies what the child stored into
// its own store. The child names its store after the length of its folder name, closing slash
// included, hence size() + 1: a folder of 40 bytes is read from child_41. The long brackets [==[
// ]==] let Lua take quotes, dollar signs and backslashes literally, so a path needs no escaping
// unless it contains ]==].
std::string ParentScript(const std::string& child, const std::string& folder, const std::string& label) {
  return "local kvp = host.kvp.load('" + label + "')\n" +
         "host.images.run_script_on_dir([==[" + child + "]==], [==[" + folder + "]==], 1)\n" +
         "local seen = host.kvp.load('child_" + std::to_string(folder.size() + 1) + "')\n" +
         "kvp:set_string('seen', seen:get_string('dir', 'nothing'))\n" +
         "kvp:save()\n"
         "host.exit()\n";
}

TEST_F(PluginImagesProgram, RunScriptOnDirHandsAnyFolderNameUnchangedAndWaitsForTheInstance) {
  const std::string child = WriteScript("child.lua", kChildScript);
  // Two parents at once, each over a folder whose name a shell would take apart.
  const fs::path odd[2] = {temp / "night 'one' \"x\" $HOME `id`", temp / "n$(echo two) ; `"};
  // The two names differ in length, 26 and 16 characters under the same parent. They must, since
  // the length picks the child's label and equal lengths would make both children write one store.
  for (const fs::path& folder : odd) fs::copy(dataset, folder, fs::copy_options::recursive);
  platform::ChildResult results[2];
  // The thread writes results[1] while this thread writes results[0], and each creates a script
  // file of its own name, so they share no written object.
  std::thread second([&] {
    results[1] = testsupport::RunNorvex(
        {"17", "1", WriteScript("parent2.lua", ParentScript(child, odd[1].string(), "parent2")), dataset.string()}, 600);
  });
  results[0] = testsupport::RunNorvex(
      {"17", "1", WriteScript("parent1.lua", ParentScript(child, odd[0].string(), "parent1")), dataset.string()}, 600);
  // Joined before any assertion: a fatal one returns from the test, and destroying a thread that
  // is still joinable would terminate the test process.
  second.join();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(results[i].err);
    ASSERT_TRUE(results[i].exited) << results[i].error;
    EXPECT_EQ(results[i].exitStatus, 0);
    const std::string folder = odd[i].string() + "/";
    // The folder already carries its slash here, so its plain size gives the label the child
    // computed with #dir.
    const CPluginKVP childKvp = Stored("child_" + std::to_string(folder.size()));
    EXPECT_EQ(childKvp.GetString("dir", ""), folder);
    EXPECT_EQ(childKvp.GetInt("count", -1), 12);
    // The parent's next line ran after the child had stored its values.
    EXPECT_EQ(Stored("parent" + std::to_string(i + 1)).GetString("seen", ""), folder);
  }
}

}  // namespace
