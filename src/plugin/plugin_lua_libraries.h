// The standard libraries of a plug-in runtime, opened without any way to native code: no
// package.loadlib, an empty package.cpath, no C searchers, and load, loadfile, dofile and require
// accept text chunks only (a crafted bytecode chunk can corrupt the interpreter). loadfile, dofile
// and require read only files inside the runtime's folder (the plug-in's own), and their errors
// name the file and line but never quote its text.
#pragma once

#include <string>

struct lua_State;

// Opens base, package, coroutine, string, table and math, in this order, into the state's globals
// and applies the restrictions above; pattern matching, string.rep and table.move are the bounded
// versions of plugin_lua_bounded_calls.h. May be called again: already opened libraries are set as
// globals again, and the restrictions are applied anew. Raises a Lua error on failure.
void OpenPluginLibraries(lua_State* L);

// package.path := the Lua files of `folder` ("folder/?.lua;folder/?/init.lua"), or the empty text
// (require finds no file) when folder is empty or holds a path separator of the template.
void SetPluginPackagePath(lua_State* L, const std::string& folder);

// The folder loadfile, dofile and require may read from (and below); links are resolved, so a
// link that leads out of it is refused. Empty: no file is loaded.
void SetPluginFileRoot(lua_State* L, const std::string& folder);

// Loads the file as a text chunk when it lies inside the folder set above and pushes the function
// (LUA_OK), else pushes an error text that names the file (and the line of a syntax error) and
// returns the error status.
int LoadPluginFile(lua_State* L, const std::string& name);
