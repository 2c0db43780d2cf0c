// The open panel that chooses the Lua script of a run over a folder.
#pragma once

#include <optional>
#include <string>

// One "lua" or "txt" file, starting in the home folder; no value when cancelled.
std::optional<std::string> BrowseForLuaScript();
