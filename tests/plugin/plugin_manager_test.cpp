// The plug-in registry over plug-in folders written by the tests: description files, load order,
// the Plugins-menu items, starting components, the local list and the manifest switch.
#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include "core/file_utils.h"
#include "core/tagged_text.h"
#include "platform/main_thread.h"
#include "plugin/local_plugin_map.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_manager_host.h"
#include "plugin/replace_between_markers.h"
#include "support/https_test_server.h"
#include "comets/settings_cobs_options.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "plugin/plugin_test_folders.h"

namespace plugintest {
namespace {

namespace fs = std::filesystem;

// Runs CPluginManager against real plug-in folders written below a scoped application-data
// directory, with a recording host in place of the window that owns the menu and the views. A
// typical test writes its folders first, then creates the manager, calls LoadPlugins and, where
// items or views matter, BuildPluginsMenu, whose tags it hands back to OnPluginsMenuItem. What
// happened is read from the host's vectors, from Lua globals of the started components, and from
// the recorded status lines, alerts and notices. Work posted from other threads reaches the host
// only when the test itself pumps the plain loop.
class RecordingPluginHost : public PluginManagerHost {
 public:
  // Hands out 8500, 8501 and so on in call order. The refusal returns -1 before nextTag is
  // touched, so a missing Plugins entry uses up no tag.
  int AddPluginsMenuItem(const std::string& title) override {
    if (!hasPluginsEntry) return -1;
    items.emplace_back(title, nextTag);
    return nextTag++;
  }
  bool OpenComponentView(CPluginComponent& component, int windowIndex, const std::string& windowKey) override {
    views.push_back({&component, windowIndex, windowKey});
    return true;
  }
  PluginImagesHost* ImagesHost() override { return nullptr; }
  PluginTrackerHost* TrackerHost() override { return nullptr; }
  // Joins the three arguments with "|" so that one string comparison checks them all, as in "Send
  // to COBS|1001|bound".
  void PostHostMessageToViews(const std::string& name, int pluginId, const std::string& text) override {
    messages.push_back(name + "|" + std::to_string(pluginId) + "|" + text);
  }
  // Supplies a single field, and only while cometWindowOpen is set; otherwise the caller's vector
  // stays as it was. Scripts have to provide their own value for every other field name.
  bool GetCobsDefaults(std::vector<std::pair<std::string, std::string>>* fields) override {
    if (!cometWindowOpen) return false;
    fields->emplace_back("observer_icq", "ABC01");
    return true;
  }
  bool cometWindowOpen = false;
  struct View {
    // Borrowed from the manager that owns the component, so a recorded view may be dereferenced
    // only while that manager lives.
    CPluginComponent* component;
    int index;
    std::string key;
  };
  bool hasPluginsEntry = true;
  int nextTag = 8500;
  std::vector<std::pair<std::string, int>> items;
  std::vector<View> views;
  std::vector<std::string> messages;
};

// A free function has no fixture to write into, so notices go to a list at namespace level. It
// outlives a test, which is why SetUp has to empty it.
std::vector<std::string> g_notices;
void RecordNotice(const char*, const char* text, MessageBoxStyle) { g_notices.emplace_back(text); }

class PluginManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    g_notices.clear();
    SetTaggedTextNotice(&RecordNotice);
  }
  // The manager local to the test body is already gone here, while host_ and the other fixture
  // members still exist. Draining the loop now keeps callbacks queued by this test from running in
  // a later one.
  void TearDown() override {
    SetTaggedTextNotice(nullptr);
    platform::DefaultPlainLoop().ProcessPending();
  }
  fs::path PluginsDir() const { return fs::path(appData_.dir().path()) / "plugins"; }
  fs::path AddPlugin(const std::string& folder, const std::string& manifest, const std::vector<ComponentSpec>& components) {
    const fs::path dir = PluginsDir() / folder;
    WritePlugin(dir, manifest, components);
    return dir;
  }
  // luaL_tolstring pushes the text on top of the global's value, so two slots are popped, and the
  // text is copied before the pop because Lua may free it afterwards. An unset global reads as
  // "nil", which the tests use to show that a script did not run.
  static std::string Global(CPluginComponent& component, const char* name) {
    lua_State* L = component.Runtime().State();
    lua_getglobal(L, name);
    const std::string text = luaL_tolstring(L, -1, nullptr);
    lua_pop(L, 2);
    return text;
  }

  // Declared first, so the data directory is set up before the sinks and the host, and is
  // destroyed after them.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingStatusSink status_;
  testsupport::RecordingMessageBox alerts_;
  RecordingPluginHost host_;
};

TEST_F(PluginManagerTest, ManifestTagsMustStandInOrderAndHoldAtMost499Characters) {
  const std::string ordered = Manifest("Name", 7);
  std::string swapped = ordered;  // enabled moved before plugin_version
  // Erasing with only a position cuts from the tag to the end of the text, so no second <enabled>
  // remains once the line is put back at the front. The search for the tag in its proper place
  // then fails, and the notice names it.
  swapped.erase(swapped.find("<enabled>"));
  swapped = "<enabled>1</enabled>\n" + swapped;
  std::string upper = ordered;
  // Raises both the opening and the closing tag and leaves the value alone. The replacement has
  // the same length as the tag, so nothing else in the manifest moves.
  for (const char* tag : {"<plugin_name>", "</plugin_name>"}) {
    const size_t at = upper.find(tag);
    std::string up = tag;
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    upper.replace(at, up.size(), up);
  }
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    std::string notice;
  } cases[] = {
      {"in order", ordered, true, ""},
      {"tags in upper case", upper, true, ""},
      {"enabled first", swapped, false, "Could not locate [<enabled>]"},
      {"499 characters", Manifest("Name", 7, 13890, true, std::string(499, 'd')), true, ""},
      {"500 characters", Manifest("Name", 7, 13890, true, std::string(500, 'd')), false,
       "Could not locate [<plugin_desc>] at expected position (2)"},
  };
  for (const Case& c : cases) {
    // The checks look at whether the list is empty and at its last entry, so notices from an
    // earlier case would spoil both.
    g_notices.clear();
    PluginManifestValues values;
    EXPECT_EQ(ParsePluginManifestText(c.text, values), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(values.plugin_name, "Name") << c.what;
      EXPECT_EQ(values.plugin_id, 7) << c.what;
      EXPECT_TRUE(values.enabled) << c.what;
      EXPECT_TRUE(g_notices.empty()) << c.what;
    } else {
      ASSERT_FALSE(g_notices.empty()) << c.what;
      EXPECT_EQ(g_notices.back(), c.notice) << c.what;
    }
  }
}

TEST_F(PluginManagerTest, AManifestNeedingANewerProgramIsRefusedWithAStatusLine) {
  // The pair stands on both sides of the limit: 13890 loads and 13891 is refused, so the program's
  // own version has to count as 13890 here. When that version rises, both numbers must move with
  // it. LoadPlugins still returns true, because one refused plug-in does not fail the whole load.
  AddPlugin("a", Manifest("Current", 1, 13890), {{.folder = "c", .label = "Current item"}});
  AddPlugin("b", Manifest("Newer", 2, 13891), {{.folder = "c", .label = "Newer item"}});
  CPluginManager manager(&host_);
  ASSERT_TRUE(manager.LoadPlugins(false));
  ASSERT_EQ(manager.Plugins().size(), 1u);
  EXPECT_EQ(manager.Plugins()[0]->Values().plugin_name, "Current");
  ASSERT_FALSE(status_.Lines().empty());
  EXPECT_EQ(status_.Lines().back().text, "Error: Plugin [Newer] requires min Norvex version [13891]");
}

TEST_F(PluginManagerTest, MenuItemsFollowDisplayOrderAndTheListKeepsInjectionOrder) {
  // Equal dispOrder values fall back to injectionOrder: the two components at 1 come out as "One
  // early" (2) before "One late" (3), and "Two" follows. "Hidden" and "Disabled" have the lowest
  // dispOrder but get no item and take no tag, so the tags run from 8500 to 8502 without a gap.
  AddPlugin("p", Manifest("Menus", 3),
            {{.folder = "a", .dispOrder = 2, .injectionOrder = 1, .label = "Two"},
             {.folder = "b", .dispOrder = 1, .injectionOrder = 3, .label = "One late"},
             {.folder = "c", .dispOrder = 1, .injectionOrder = 2, .label = "One early"},
             {.folder = "d", .dispOrder = 0, .injectionOrder = 4, .menu = false, .label = "Hidden"},
             {.folder = "e", .enabled = false, .dispOrder = 0, .injectionOrder = 5, .label = "Disabled"}});
  CPluginManager manager(&host_);
  ASSERT_TRUE(manager.LoadPlugins(false));
  manager.BuildPluginsMenu();
  const std::vector<std::pair<std::string, int>> expected = {{"One early", 8500}, {"One late", 8501}, {"Two", 8502}};
  EXPECT_EQ(host_.items, expected);
  std::vector<std::string> order;
  // The component list ignores dispOrder and keeps the components without an item, so a position
  // in the menu is no index into this list.
  for (const auto& c : manager.Plugins()[0]->Components()) order.push_back(c->Values().plugin_menu_label);
  EXPECT_EQ(order, (std::vector<std::string>{"Two", "One early", "One late", "Hidden", "Disabled"}));

  // Tag 8501 is the second menu item, "One late", which stands at index 2 of the injection-ordered
  // list. Index 1 is "One early", and its script must not have run.
  manager.OnPluginsMenuItem(8501);
  EXPECT_EQ(Global(*manager.Plugins()[0]->Components()[2], "started"), "1") << "the item's own component ran";
  EXPECT_EQ(Global(*manager.Plugins()[0]->Components()[1], "started"), "nil");
}

TEST_F(PluginManagerTest, WithoutAPluginsEntryNoItemIsMadeAndNoTagTaken) {
  AddPlugin("p", Manifest("Menus", 3), {{.folder = "a", .label = "Item"}});
  host_.hasPluginsEntry = false;
  CPluginManager manager(&host_);
  ASSERT_TRUE(manager.LoadPlugins(false));
  manager.BuildPluginsMenu();
  EXPECT_TRUE(host_.items.empty());
  // A component without an item has the tag -1, and the missing menu entry is not reported to the
  // user by an alert.
  EXPECT_EQ(manager.Plugins()[0]->Components()[0]->MenuTag(), -1);
  EXPECT_TRUE(alerts_.Alerts().empty());
}

TEST_F(PluginManagerTest, StartingByNameReachesEveryComponentOfAnEnabledPluginOnly) {
  AddPlugin("off", Manifest("Switched off", 5, 13890, false), {{.folder = "c", .label = "Off"}});
  AddPlugin("on", Manifest("Send to COBS", 1001),
            {{.folder = "a", .injectionOrder = 1, .menu = false, .label = "No item"},
             {.folder = "b", .enabled = false, .injectionOrder = 2, .label = "Disabled"}});
  CPluginManager manager(&host_);
  ASSERT_TRUE(manager.LoadPlugins(false));
  manager.BuildPluginsMenu();
  EXPECT_TRUE(host_.items.empty());
  ASSERT_EQ(manager.Plugins().size(), 1u) << "a disabled plug-in is absent";

  struct Case {
    std::string name;
    int id;
    bool found;
    // found and the result answer different questions: found says that a loaded plug-in has this
    // exact name, the result that its components were started. The right name with id 1002
    // therefore gives found but not started, while a name in other letter case is not found at
    // all.
    bool started;
  } cases[] = {{"Switched off", 5, false, false}, {"Send to COBS", 1002, true, false}, {"send to cobs", 1001, false, false},
               {"Send to COBS", 1001, true, true}};
  for (const Case& c : cases) {
    // Preset to the opposite of the expected value, so a call that never writes the flag fails the
    // check.
    bool found = !c.found;
    EXPECT_EQ(manager.StartComponentByName(c.name, c.id, &found), c.started) << c.name << " " << c.id;
    EXPECT_EQ(found, c.found) << c.name << " " << c.id;
  }
  // The one successful call started both components, including the one without a menu item and the
  // one marked disabled. Those two switches affect the menu, not a start by name.
  for (const auto& component : manager.Plugins()[0]->Components()) {
    EXPECT_EQ(Global(*component, "started"), "1") << component->Values().plugin_menu_label;
  }
}

TEST_F(PluginManagerTest, ViewComponentsKeepTheirWindowIndexUnderThePluginsKey) {
  AddPlugin("cobs", Manifest("Send to COBS!", 1001),
            {{.folder = "a", .injectionOrder = 1, .label = "First", .hasGui = true},
             {.folder = "b", .injectionOrder = 2, .label = "Second", .hasGui = true}});
  CPluginManager manager(&host_);
  ASSERT_TRUE(manager.LoadPlugins(false));
  manager.BuildPluginsMenu();
  ASSERT_EQ(host_.items.size(), 2u);
  // Window indexes are given out in the order of first opening, not in menu order: "Second" gets
  // 0, "First" gets 1, and opening "Second" again reuses 0.
  manager.OnPluginsMenuItem(host_.items[1].second);  // "Second" opens first
  manager.OnPluginsMenuItem(host_.items[0].second);
  manager.OnPluginsMenuItem(host_.items[1].second);
  ASSERT_EQ(host_.views.size(), 3u);
  // The key is the plug-in name without its spaces and "!", then "---", the id 1001 and the window
  // index, so the last digit of 10010 is index 0.
  EXPECT_EQ(host_.views[0].key, "SendtoCOBS---10010");
  EXPECT_EQ(host_.views[1].key, "SendtoCOBS---10011");
  EXPECT_EQ(host_.views[2].key, "SendtoCOBS---10010");
  EXPECT_EQ(host_.views[2].component->Values().plugin_menu_label, "Second");
  EXPECT_EQ(host_.views[2].component->PagePath(), (PluginsDir() / "cobs" / "b").string() + "/ui/index.html");
}

TEST_F(PluginManagerTest, LocalPluginsComeFromTheListInPathOrder) {
  // These two plug-ins lie outside the plug-ins folder, so the loader can reach them only through
  // the local list.
  testsupport::TempDir elsewhere;
  const fs::path base(elsewhere.path());
  for (const char* name : {"zeta", "alpha"}) {
    WriteFile(base / name / "manifest.txt", Manifest(name, 9));
    WriteFile(base / name / "c" / "component.txt", ComponentText({.folder = "c", .label = name}));
  }
  const std::string alpha = (base / "alpha" / "manifest.txt").string();
  const std::string zeta = (base / "zeta" / "manifest.txt").string();
  AddPlugin("inside", Manifest("inside", 4), {{.folder = "c", .label = "inside"}});
  // The list names zeta, alpha and zeta again. The result must be alpha then zeta, both after the
  // plug-in from the plug-ins folder, so neither the order in the file nor the repetition shows.
  WriteFile(LocalPluginMapPath(), "<version>131071</version>\r\n<plugin>\r\n<plugin_path>" + zeta +
                                      "</plugin_path>\r\n</plugin>\r\n<plugin>\r\n<plugin_path>" + alpha +
                                      "</plugin_path>\r\n</plugin>\r\n<plugin>\r\n<plugin_path>" + zeta +
                                      "</plugin_path>\r\n</plugin>\r\n");
  CPluginManager manager(&host_);
  ASSERT_TRUE(manager.LoadPlugins(false));
  std::vector<std::unique_ptr<PLUGIN_MANIFEST>> infos;
  manager.GetPluginInfos(infos);
  ASSERT_EQ(infos.size(), 3u) << "a path listed twice is loaded once";
  EXPECT_EQ(infos[0]->plugin_name, "inside");
  EXPECT_FALSE(infos[0]->local);
  EXPECT_EQ(infos[0]->path, (PluginsDir() / "inside" / "manifest.txt").string());
  EXPECT_EQ(infos[1]->plugin_name, "alpha");
  EXPECT_TRUE(infos[1]->local);
  EXPECT_EQ(infos[1]->path, alpha);
  EXPECT_EQ(infos[2]->plugin_name, "zeta");
  EXPECT_EQ(infos[2]->installed_version, "");
}

TEST_F(PluginManagerTest, TheLocalListIsReadOnlyAtItsVersionAndWrittenBackByteForByte) {
  const std::string listed =
      "<version>131071</version>\r\n<plugin>\r\n<plugin_path>/a/manifest.txt</plugin_path>\r\n</plugin>\r\n"
      "<plugin>\r\n<plugin_path>/b/manifest.txt</plugin_path>\r\n</plugin>\r\n";
  WriteFile(LocalPluginMapPath(), listed);
  LocalPluginMap map;
  ASSERT_TRUE(ReadLocalPluginMap(map));
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at("/a/manifest.txt")->installed_version, "---") << "an unreadable manifest keeps its path";
  // With the old file gone, the text compared below can only come from WriteLocalPluginMap.
  DeleteFileIfExists(LocalPluginMapPath());
  ASSERT_TRUE(WriteLocalPluginMap(map));
  std::string written;
  ASSERT_TRUE(ReadTextFile(LocalPluginMapPath(), written));
  EXPECT_EQ(written, listed);

  // Works on the stored file, not on the map above: the other record and the version line are kept
  // byte for byte.
  RemoveLocalPlugin("/a/manifest.txt");
  ASSERT_TRUE(ReadTextFile(LocalPluginMapPath(), written));
  EXPECT_EQ(written, "<version>131071</version>\r\n<plugin>\r\n<plugin_path>/b/manifest.txt</plugin_path>\r\n</plugin>\r\n");

  std::string other = listed;
  // Only the version differs from the list that was accepted above. The read must then fail and
  // leave the map empty, even though the records themselves are well formed.
  other.replace(other.find("131071"), 6, "131072");
  WriteFile(LocalPluginMapPath(), other);
  LocalPluginMap ignored;
  EXPECT_FALSE(ReadLocalPluginMap(ignored));
  EXPECT_TRUE(ignored.empty());
}

TEST_F(PluginManagerTest, ReplaceBetweenMarkersSwitchesTheValueOrLeavesTheFileAlone) {
  testsupport::TempDir dir;
  const std::string path = (fs::path(dir.path()) / "manifest.txt").string();
  // The markers are found in any letter case and keep their own spelling, so only the "1" between
  // <ENABLED> and </Enabled> becomes "0". An end marker that is missing, or that stands only
  // before the start marker, gives false and an unchanged file.
  struct Case {
    std::string before;
    bool ok;
    std::string after;
  } cases[] = {
      {"<name>x</name>\n<ENABLED>1</Enabled>\ntail", true, "<name>x</name>\n<ENABLED>0</Enabled>\ntail"},
      {"<enabled>1\nno end marker", false, "<enabled>1\nno end marker"},
      {"</enabled> before <enabled>1", false, "</enabled> before <enabled>1"},
  };
  for (const Case& c : cases) {
    WriteFile(path, c.before);
    EXPECT_EQ(ReplaceBetweenMarkers(path, "<enabled>", "</enabled>", "0"), c.ok) << c.before;
    std::string after;
    ASSERT_TRUE(ReadTextFile(path, after));
    EXPECT_EQ(after, c.after);
    // No file with ".2" added to the path may be left behind, whether the replacement succeeded or
    // not.
    EXPECT_FALSE(FileExists(path + ".2"));
  }
  EXPECT_FALSE(ReplaceBetweenMarkers(path + ".missing", "<enabled>", "</enabled>", "0"));
}

TEST_F(PluginManagerTest, ACommandLineScriptRunsInAHolderThatWaitingWakes) {
  testsupport::TempDir dir;
  CPluginManager manager(&host_);
  manager.SetCmdLineScript((fs::path(dir.path()) / "absent.lua").string());
  EXPECT_FALSE(manager.RunCmdLineScript());
  ASSERT_EQ(alerts_.Alerts().size(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Specified path to script file does not exist.");

  const std::string failing = (fs::path(dir.path()) / "failing.lua").string();
  WriteFile(failing, "error('broken')\n");
  manager.SetCmdLineScript(failing);
  EXPECT_FALSE(manager.RunCmdLineScript());
  // Alerts add up over the test, so the second failure is entry 1. A script that fails to run is
  // reported with its path, unlike a path that does not exist.
  ASSERT_EQ(alerts_.Alerts().size(), 2u);
  EXPECT_EQ(alerts_.Alerts()[1].request.text, "Failed to run main script [" + failing + "]");

  const std::string good = (fs::path(dir.path()) / "good.lua").string();
  WriteFile(good, "value = 6 * 7\n");
  manager.SetCmdLineScript(good);
  EXPECT_TRUE(manager.RunCmdLineScript());
  // Only one of the three runs succeeded, yet two holders exist, so a run that returned false can
  // still leave one behind. The newest holder is the last.
  ASSERT_EQ(manager.Plugins().size(), 2u);
  CPlugin& holder = *manager.Plugins().back();
  EXPECT_TRUE(holder.IsLocal());
  EXPECT_EQ(holder.Values().plugin_id, -1);
  ASSERT_EQ(holder.Components().size(), 1u);
  // The component sits in the holder's list but has no owner, so code that goes from a component
  // to its plug-in has to expect null for command-line scripts.
  EXPECT_EQ(holder.Components()[0]->Owner(), nullptr);
  EXPECT_EQ(Global(*holder.Components()[0], "value"), "42");

  PluginLua& runtime = holder.Components()[0]->Runtime();
  // The ticket is taken before the worker starts, so a notification that comes before the worker
  // has entered WaitForSignal must still count. The 30 seconds are only an upper limit for a wait
  // that is never woken.
  const uint64_t ticket = runtime.BeginWait();
  std::thread worker([&] { EXPECT_TRUE(runtime.WaitForSignal(ticket, std::chrono::seconds(30))); });
  manager.NotifyWaitingRuntimes();
  worker.join();
}

TEST_F(PluginManagerTest, HostMessagesReachTheViewsOnTheMainThread) {
  CPluginManager manager(&host_);
  const auto poster = manager.HostMessagePoster();
  ASSERT_TRUE(poster);
  // Joining at once makes sure the post has happened before the check, so an empty list means that
  // delivery is deferred and not merely late.
  std::thread([&] { poster("Send to COBS", 1001, "<type>toast</type><msg>hi</msg>"); }).join();
  EXPECT_TRUE(host_.messages.empty()) << "the walk waits for the main thread";
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_EQ(host_.messages, (std::vector<std::string>{"Send to COBS|1001|<type>toast</type><msg>hi</msg>"}));

  // The sink has the name and id bound in, so a worker passes only the text.
  const auto sink = manager.HostMessageSink("Send to COBS", 1001);
  ASSERT_TRUE(sink);
  std::thread([&] { sink("bound"); }).join();
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_EQ(host_.messages.back(), "Send to COBS|1001|bound");

  // A message still queued when its manager goes is dropped, and so is one posted afterwards by a
  // worker that kept the poster.
  auto gone = std::make_unique<CPluginManager>(&host_);
  const auto kept = gone->HostMessagePoster();
  const auto keptSink = gone->HostMessageSink("Send to COBS", 1001);
  kept("Send to COBS", 1001, "late");
  // The manager is destroyed before the loop runs, so "late" is still queued at that moment. The
  // two callables outlive the manager and must cope with its absence.
  gone.reset();
  platform::DefaultPlainLoop().ProcessPending();
  std::thread([&] {
    kept("Send to COBS", 1001, "after");
    keptSink("after");
  }).join();
  platform::DefaultPlainLoop().ProcessPending();
  // The two messages are the toast and "bound" from above; neither "late" nor either "after" was
  // added.
  EXPECT_EQ(host_.messages.size(), 2u);

  // A manager that only lists plug-ins has nothing to post to.
  CPluginManager listing(nullptr);
  // Without a host the result is an empty callable, so callers have to test it before use.
  EXPECT_FALSE(listing.HostMessagePoster());
  EXPECT_FALSE(listing.HostMessageSink("Send to COBS", 1001));
}

TEST_F(PluginManagerTest, OnlyTheSendToCobsPluginSubmitsAndItsToastReachesItsPages) {
  testsupport::HttpsTestServer server(
      [](const testsupport::HttpRequest&) { return testsupport::TextReply(200, "{\"message\":\"<accepted>\"}"); });
  SETTINGS_COBS_OPTIONS options = MakeDefaultCOBSOptions();
  // The options are saved with the address of the local test server before any script runs, so the
  // submission goes there.
  SetCOBSOptionsText(options.url, server.BaseUrl() + "/api/single_obs.api");
  SetCOBSOptionsText(options.token, "0123456789abcdef0123456789abcdef01234567");
  options.useCustomToken = 1;
  ASSERT_TRUE(SaveCOBSOptions(options));
  // Both plug-ins run this same script, so a difference in their results can only come from who
  // they are. Fields the host does not supply become "", which gives cobs_submit a table holding a
  // value for each listed name.
  const std::string script = R"lua(
    local d = host.get_cobs_defaults()
    observer = d.observer_icq
    local t = {}
    for _, k in ipairs({"obs_type","observer_icq","comet_name","obs_date","submit_mode","obs_location",
      "obs_magnitude","obs_method","ref_catalog","inst_type","inst_aperture","inst_ratio","inst_power",
      "coma_diameter","phot_aper_shape","phot_aper_size","phot_aper_unit","cam_type","chip_type","software",
      "img_corr","obs_pub","img_num","img_coadd","mag_error","comp_star_mag","pix_size_x","pix_size_y",
      "pix_size_unit","obs_comment","tail_length","tail_length_unit","tail_pa"}) do t[k] = d[k] or "" end
    local r = host.cobs_submit(t)
    result = tostring(r.success) .. "|" .. r.message
  )lua";
  AddPlugin("cobs", Manifest("Send to COBS", 1001), {{.folder = "a", .label = "Send", .script = script}});
  AddPlugin("other", Manifest("Other", 7), {{.folder = "b", .label = "Other", .script = script}});
  // Has to be set before the components start, since their scripts ask for the defaults while they
  // run.
  host_.cometWindowOpen = true;
  CPluginManager manager(&host_);
  ASSERT_TRUE(manager.LoadPlugins(false));
  bool found = false;
  ASSERT_TRUE(manager.StartComponentByName("Other", 7, &found));
  ASSERT_TRUE(manager.StartComponentByName("Send to COBS", 1001, &found));
  // The return type is spelled out so that the lambda returns a reference; a deduced type would
  // try to copy the component.
  auto component = [&](const char* name) -> CPluginComponent& {
    for (const auto& plugin : manager.Plugins())
      if (plugin->Values().plugin_name == name) return *plugin->Components()[0];
    throw std::runtime_error(name);
  };
  CPluginComponent& other = component("Other");
  CPluginComponent& cobs = component("Send to COBS");
  EXPECT_EQ(Global(cobs, "observer"), "ABC01") << "the host's defaults";
  EXPECT_EQ(Global(other, "result"), "false|cobs_submit is only available to the \"Send to COBS\" plugin.");
  EXPECT_EQ(Global(cobs, "result"), "true|OK");
  // cobs_submit has already returned "true|OK", but the toast arrives through the main-thread
  // loop, which runs only when pumped here. The loop ends at the first message or after 1000
  // rounds of 10 ms, about ten seconds plus the pumping.
  for (int i = 0; i < 1000 && host_.messages.empty(); ++i) {
    platform::DefaultPlainLoop().ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The angle brackets of the server's reply arrive escaped, so the reply cannot be mistaken for
  // tags of the message around it.
  EXPECT_EQ(host_.messages, (std::vector<std::string>{
                                "Send to COBS|1001|<type>toast</type><msg>{\"message\":\"&lt;accepted&gt;\"}</msg>"}));
  ASSERT_EQ(server.Requests().size(), 1u) << "the other plug-in sent nothing";
  // Fields the script filled with "" are left out of the body, and an empty submit_mode goes out
  // as validate_only true.
  EXPECT_EQ(server.Requests()[0].body, "{\"type\":\"C\",\"observer_icq\":\"ABC01\",\"validate_only\":true}");
}

}  // namespace
}  // namespace plugintest
