// The images table's viewer, object and filter functions against a recording host: the view
// centre, the steps that wait for a controller operation (and that every such wait ends), the
// filter's options and its toast to a plug-in page.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "plugin/images_table_fixture.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_manager_host.h"

namespace plugintest {
namespace {

TEST_F(ImagesTableTest, TheCrosshairIsTheViewCentreAndZeroWithoutAViewer) {
  // Both coordinates are set to unequal, non-zero numbers before the viewer state is touched, so a
  // 0 can come only from the closed viewer, and an x and y mixed up would show as 812 against 377.
  host_.viewCentreX = 812;
  host_.viewCentreY = 377;
  host_.viewerOpen = false;
  EXPECT_EQ(Eval("host.images.get_crosshair_x()"), "0");
  EXPECT_EQ(Eval("host.images.get_crosshair_y()"), "0");
  host_.viewerOpen = true;
  EXPECT_EQ(Eval("host.images.get_crosshair_x()"), "812");
  EXPECT_EQ(Eval("host.images.get_crosshair_y()"), "377");
  // Lua keeps integers and floats apart, and a float would reach a script's text as 377.0, so the
  // number's subtype is checked as well as its value.
  EXPECT_EQ(Eval("math.type(host.images.get_crosshair_y())"), "integer");
  ASSERT_TRUE(Run("host.images.reset_view()"));
  EXPECT_EQ(host_.Calls(), std::vector<std::string>{"reset_view"}) << "on the script's thread, at once";
}

// Each of the three functions is run through the same three endings: a signal with success, a
// signal with failure, and no signal at all. The callback must come in all nine runs, and a wait
// that runs out must give the same text as an operation that failed.
TEST_F(ImagesTableTest, EveryWaitingStepEndsWithItsOperationOrByTheTimeLimit) {
  struct Case {
    const char* function;
    const char* done;
    const char* failed;
  };
  const Case cases[] = {
      {"open_img_viewer", "Open Image Viewer Completed.", "Open Image Viewer failed"},
      {"load_known_objects", "Load Known Objects Completed.", "Load Known Objects failed"},
      {"attach_ephemeris", "AttachEphemeris completed.", "AttachEphemeris failed"},
  };
  // The limit is short so that the three endings without a signal do not hold the test up, and it
  // has to stay above the 250 ms that those endings are measured against.
  host_.waitLimitSeconds = 0.3;
  for (const Case& c : cases) {
    // Clearing r inside the same script keeps WaitUntil from being satisfied by the value of the
    // previous ending. The callback joins its two arguments, giving for instance "true|Open Image
    // Viewer Completed.".
    const std::string call = std::string("r = nil; host.images.") + c.function +
                             "(function(ok, msg) r = tostring(ok) .. '|' .. msg end, {})";
    struct Ending {
      const char* name;
      bool ends;
      bool result;
      std::string expected;
    };
    // The last ending keeps the host's result at true but sends no signal. Its expected text is
    // still the failure, so a wait that ran out must not be taken for success because of the
    // stored result.
    for (const Ending& e : {Ending{"ends", true, true, std::string("true|") + c.done},
                            Ending{"ends failed", true, false, std::string("false|") + c.failed},
                            Ending{"never ends", false, true, std::string("false|") + c.failed}}) {
      host_.result = e.result;
      // The signal is what ends the wait. With an empty function nothing signals the runtime, and
      // the time limit is all that is left to end it.
      host_.endOperation = e.ends ? std::function<void()>([this] { runtime_->Signal(); }) : nullptr;
      const auto start = std::chrono::steady_clock::now();
      ASSERT_TRUE(Run(call));
      ASSERT_TRUE(WaitUntil("r ~= nil")) << c.function << " " << e.name;
      EXPECT_EQ(Global("r"), e.expected) << c.function << " " << e.name;
      // A call that gave up at once would report the same failure text, so the elapsed time is
      // what shows that it waited. The bound is 50 ms under the limit to leave room for timing.
      if (!e.ends) EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    }
  }
}

TEST_F(ImagesTableTest, TheObjectStepsHandTheirPathsToTheProgram) {
  host_.endOperation = [this] { runtime_->Signal(); };
  // One waiting step at a time: a runtime waits for one operation.
  ASSERT_TRUE(Run("host.images.load_known_objects(function(ok) k = ok end, {Path_Output_CSV = '/tmp/objects.csv'})"));
  ASSERT_TRUE(WaitUntil("k ~= nil"));
  EXPECT_EQ(host_.knownObjectsCsv, "/tmp/objects.csv");
  // Without a signal this call fails after 0.2 seconds and its callback gets false. That is enough
  // for the wait below, because false is not nil in Lua; the step checks the path, not the
  // outcome.
  host_.endOperation = nullptr;
  host_.waitLimitSeconds = 0.2;
  ASSERT_TRUE(Run("host.images.attach_ephemeris(function(ok) a = ok end, {Path_Observations_File = '/obs/one.txt'})"));
  // The observation file is stored while the call reads its options, before its worker runs.
  EXPECT_EQ(host_.observationsFile, "/obs/one.txt");
  ASSERT_TRUE(WaitUntil("a ~= nil"));
  host_.endOperation = [this] { runtime_->Signal(); };
  // Without the key the path is kept for the next call.
  ASSERT_TRUE(Run("host.images.attach_ephemeris(function(ok) b = ok end, {})"));
  ASSERT_TRUE(WaitUntil("b ~= nil"));
  EXPECT_EQ(host_.observationsFile, "/obs/one.txt");
  // The wrong kind of value raises inside the call, which pcall turns into false, and it must do
  // so before the stored path is overwritten.
  EXPECT_EQ(Eval("pcall(host.images.attach_ephemeris, function() end, {Path_Observations_File = 5})"), "false");
  EXPECT_EQ(host_.observationsFile, "/obs/one.txt");
}

TEST_F(ImagesTableTest, LarsonSekaninaReadsItsOptionsAndReportsWithoutThemToo) {
  ASSERT_TRUE(Run(R"lua(
    host.images.larson_sekanina(function(ok, msg) r1 = tostring(ok) .. '|' .. msg end,
      {val_ls_mode = 'mode-ls', val_radial_shift = 1.5, val_rotational_shift = -12.5, val_auto_center = true,
       val_pos_center_x = 402, val_pos_center_y = 17.5, PluginName = 'Comets', PluginID = 9})
  )lua"));
  ASSERT_TRUE(WaitUntil("r1 ~= nil"));
  EXPECT_EQ(Global("r1"), "true|LarsonSekanina completed.");
  // This is a reference into the host, so these checks have to come before the next call of the
  // filter, which puts its own options in the same place.
  const LarsonSekaninaOptions& o = host_.larsonSekanina;
  EXPECT_EQ(o.mode, "mode-ls");
  EXPECT_EQ(o.radialShift, 1.5);
  EXPECT_EQ(o.rotationalShift, -12.5);
  EXPECT_TRUE(o.autoCentre);
  EXPECT_EQ(o.centreX, 402);
  EXPECT_EQ(o.centreY, 18) << "an integer key, rounded half away from zero";
  EXPECT_EQ(o.pluginName, "Comets");
  EXPECT_EQ(o.pluginId, 9);

  // Both calls below run with a failing host, so their callbacks get the same text although the
  // first reaches the filter and the second does not. The count at the end of the test is what
  // tells them apart.
  host_.result = false;
  ASSERT_TRUE(Run("host.images.larson_sekanina(function(ok, msg) r2 = tostring(ok) .. '|' .. msg end, {})\n"
                  "host.images.larson_sekanina(function(ok, msg) r3 = tostring(ok) .. '|' .. msg end)"));
  ASSERT_TRUE(WaitUntil("r2 ~= nil and r3 ~= nil"));
  EXPECT_EQ(Global("r2"), "false|LarsonSekanina failed");
  EXPECT_EQ(host_.larsonSekanina.mode, "none") << "the defaults of an empty table";
  EXPECT_EQ(host_.larsonSekanina.rotationalShift, 0);
  EXPECT_EQ(Global("r3"), "false|LarsonSekanina failed") << "without options: failure, and no filter";
  // A key of the wrong kind is the script's error, raised by the call.
  EXPECT_EQ(Eval("select(2, pcall(host.images.larson_sekanina, function() end, {val_rotational_shift = '10'}))"),
            "lua: error: Expected number for 'val_rotational_shift'");
  const auto calls = host_.Calls();
  // Four calls were made. The full table and the empty table reach the host; the call without
  // options and the one with a text for a number do not, which leaves 2.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "larson_sekanina"), 2);
}

// A registry whose plug-ins reach the recording images host and whose pages record their messages.
class PageRecordingHost : public PluginManagerHost {
 public:
  // Only a reference is kept, so the images host must outlive this object; in the test below it
  // belongs to the fixture.
  explicit PageRecordingHost(PluginImagesHost& images) : images_(images) {}
  int AddPluginsMenuItem(const std::string&) override { return -1; }
  bool OpenComponentView(CPluginComponent&, int, const std::string&) override { return false; }
  PluginImagesHost* ImagesHost() override { return &images_; }
  PluginTrackerHost* TrackerHost() override { return nullptr; }
  void PostHostMessageToViews(const std::string& name, int pluginId, const std::string& text) override {
    // The three arguments are joined into one text, so a single comparison covers the message
    // name, the plug-in's number and the body.
    messages.push_back(name + "|" + std::to_string(pluginId) + "|" + text);
  }
  bool GetCobsDefaults(std::vector<std::pair<std::string, std::string>>*) override { return false; }

  std::vector<std::string> messages;

 private:
  PluginImagesHost& images_;
};

TEST_F(ImagesTableTest, WithoutACallbackTheFilterToastsItsOutcomeToTheNamedPluginsPage) {
  // The registry is given a pointer to this host, so the host is declared first and is therefore
  // destroyed after the registry.
  PageRecordingHost pages(host_);
  CPluginManager manager(&pages);
  const std::string script = WriteScript(
      "toast.lua", "host.images.larson_sekanina(nil, {PluginName = 'Comet <Jets> & Co', PluginID = 42, "
                   "val_rotational_shift = 5})");
  for (const bool ok : {true, false}) {
    host_.result = ok;
    pages.messages.clear();
    ASSERT_TRUE(manager.RunScriptFile(script));
    // The toast arrives through the main thread's queue, so this thread has to drain it while it
    // waits. The loop gives up after 2000 rounds of at least 1 ms, and the comparison below then
    // fails on an empty list.
    for (int i = 0; i < 2000 && pages.messages.empty(); ++i) {
      Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop above leaves at the first message. Letting the workers finish and draining once
    // more brings in a second toast, if there were one, before the list is compared with exactly
    // one entry.
    WaitForPluginApiWorkers();
    Drain();
    // The plug-in's name must arrive with its angle brackets and ampersand unchanged, while the
    // outcome is wrapped in tags, as in "Comet <Jets> & Co|42|<type>toast</type><msg>OK</msg>".
    EXPECT_EQ(pages.messages, std::vector<std::string>{std::string("Comet <Jets> & Co|42|<type>toast</type><msg>") +
                                                       (ok ? "OK" : "Error") + "</msg>"});
  }
  EXPECT_EQ(host_.larsonSekanina.rotationalShift, 5);
}

}  // namespace
}  // namespace plugintest
