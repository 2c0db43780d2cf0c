// Shared set-up of the plug-in runtime tests: a temporary application-data folder, the plain main
// loop on the test's thread, a recording status log and one runtime; scripts are written to files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/main_thread.h"
#include "plugin/plugin_lua.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace plugintest {

class PluginLuaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
    runtime_ = std::make_unique<PluginLua>();
  }
  void TearDown() override {
    runtime_.reset();
    platform::DefaultPlainLoop().ProcessPending();
  }

  // Writes text to a file of the scripts folder and returns its path.
  std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = (scripts_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Runs code as the script "main.lua" of the scripts folder.
  bool Run(const std::string& code) { return runtime_->RunScript(WriteScript("main.lua", code)); }
  // A global of the runtime as Lua's tostring gives it ("nil" when absent).
  std::string Global(const char* name) {
    lua_State* L = runtime_->State();
    lua_getglobal(L, name);
    const std::string text = luaL_tolstring(L, -1, nullptr);
    lua_pop(L, 2);
    return text;
  }
  // Runs the main thread's queued tasks (the drains of the completion queue).
  static int Drain() { return platform::DefaultPlainLoop().ProcessPending(); }
  // The status lines' texts, in order.
  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> out;
    for (const auto& line : status_.Lines()) out.push_back(line.text);
    return out;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingStatusSink status_;
  testsupport::TempDir scripts_;
  std::unique_ptr<PluginLua> runtime_;
};

}  // namespace plugintest
