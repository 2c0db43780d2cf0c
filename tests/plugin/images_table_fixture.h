// The runtime tests of the images table: a runtime whose table answers through a recording host,
// and the wait for the callbacks its workers queue.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "plugin/plugin_api_workers.h"
#include "plugin/plugin_lua_fixture.h"
#include "plugin/recording_images_host.h"

namespace plugintest {

class ImagesTableTest : public PluginLuaTest {
 protected:
  void SetUp() override {
    PluginLuaTest::SetUp();
    runtime_ = std::make_unique<PluginLua>(&host_);
  }
  void TearDown() override {
    WaitForPluginApiWorkers();
    PluginLuaTest::TearDown();
  }
  // Serves the main thread until the Lua expression is true (at most 20 s).
  bool WaitUntil(const std::string& expression) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      Drain();
      if (Eval(expression) == "true") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The value of a Lua expression as tostring gives it.
  std::string Eval(const std::string& expression) {
    lua_State* L = runtime_->State();
    const std::string chunk = "return tostring(" + expression + ")";
    if (luaL_dostring(L, chunk.c_str()) != LUA_OK) {
      const std::string error = lua_tostring(L, -1);
      lua_pop(L, 1);
      return "error: " + error;
    }
    const std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
  }

  RecordingImagesHost host_;
};

}  // namespace plugintest
