// The standard libraries of a plug-in runtime, opened without any way to native code: no
// package.loadlib, an empty package.cpath, no C searchers, and load, loadfile, dofile and require
// accept text chunks only (a crafted bytecode chunk can corrupt the interpreter).
#pragma once

#include <string>

struct lua_State;

// Opens base, package, coroutine, string, table and math, in this order, into the state's globals
// and applies the restrictions above. May be called again: already opened libraries are set as
// globals again, and the restrictions are applied anew. Raises a Lua error on failure.
void OpenPluginLibraries(lua_State* L);

// package.path := the Lua files of `folder` ("folder/?.lua;folder/?/init.lua"), or the empty text
// (require finds no file) when folder is empty or holds a path separator of the template.
void SetPluginPackagePath(lua_State* L, const std::string& folder);
