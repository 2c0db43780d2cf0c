// The core functions of every plug-in runtime, stored directly in host: the program's version,
// the choice of the active observatory, arithmetic, sleep, the status log, a message box, the
// script's path, parent folders, quitting, and host.defer and host.resume_coroutine, which postpone
// work to the main thread through the runtime's completion queue.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/lua_binding.h"

class PluginLua;

class CPluginAPI_Core {
 public:
  // host is the index of the host table on L.
  CPluginAPI_Core(PluginLua& runtime, lua_State* L, int host);
  // Stores defer and resume_coroutine, then the documented functions with their records.
  void Register(lua_State* L);

 private:
  int Defer(lua_State* L);
  int ResumeCoroutine(lua_State* L);

  PluginLua& runtime_;
  lua::Reference host_;
};

// The script path as a script sees it: a path without "/" has its backslashes turned into "/";
// in any other path a backslash is part of a name and stays.
std::string PluginForwardSlashes(std::string path);
// The folder of the script path, with forward slashes and ending in "/"; empty without a separator.
std::string PluginScriptDir(const std::string& scriptPath);
// The parent folder of dir, with forward slashes and ending in "/": /a/b/c and /a/b/c/ give
// /a/b/, /a gives /, a name without a separator gives the empty text.
std::string PluginParentDir(const std::string& dir);
// How long host.sleep(ms) blocks, in microseconds: ms x 1000 truncated; 0 for a negative or
// non-finite duration.
int64_t PluginSleepMicroseconds(double ms);
