// The option records of the images table's processing steps: each starts from the step's stored
// settings (with the override keys of an unattended run where the step has them) and then takes
// the keys of the script's options table, read in the step's order. A key of the wrong kind raises
// the readers' Lua error; keys a step does not know are ignored; nothing is ever saved.
#pragma once

#include "plugin/plugin_images_host.h"

struct lua_State;

// The defaults of each step, read afresh at every call.
CalibrateOptions PluginCalibrateDefaults();
DebayerOptions PluginDebayerDefaults();
ResizeOptions PluginResizeDefaults();
PLATESOLVE_OPTIONS PluginPlateSolveDefaults();
ALIGN_OPTIONS PluginAlignDefaults();
DrizzleOptions PluginDrizzleDefaults();
EvalImagesRunOptions PluginEvaluateDefaults();
TEST_TARGET_OPTIONS PluginInjectTargetsDefaults();
MERGE_PLUGIN_OPTIONS PluginMergeDefaults();
// Shuffle has no settings: no override and no folder.
SHUFFLE_RUN_OPTIONS PluginShuffleDefaults();

// The keys of the options table at tableIndex (anything but a table: nothing is read).
void ReadPluginCalibrateOptions(lua_State* L, int tableIndex, CalibrateOptions& o);
void ReadPluginDebayerOptions(lua_State* L, int tableIndex, DebayerOptions& o);
void ReadPluginResizeOptions(lua_State* L, int tableIndex, ResizeOptions& o);
void ReadPluginPlateSolveOptions(lua_State* L, int tableIndex, PLATESOLVE_OPTIONS& o);
void ReadPluginAlignOptions(lua_State* L, int tableIndex, ALIGN_OPTIONS& o);
void ReadPluginDrizzleOptions(lua_State* L, int tableIndex, DrizzleOptions& o);
void ReadPluginEvaluateOptions(lua_State* L, int tableIndex, EvalImagesRunOptions& o);
void ReadPluginInjectTargetsOptions(lua_State* L, int tableIndex, TEST_TARGET_OPTIONS& o);
void ReadPluginShuffleOptions(lua_State* L, int tableIndex, SHUFFLE_RUN_OPTIONS& o);
void ReadPluginMergeOptions(lua_State* L, int tableIndex, MERGE_PLUGIN_OPTIONS& o);
// larson_sekanina has no stored settings: its record starts from the defaults of its struct.
void ReadPluginLarsonSekaninaOptions(lua_State* L, int tableIndex, LarsonSekaninaOptions& o);
