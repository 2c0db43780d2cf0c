// The application-data folder, the resource folder and the names of settings files, including the
// per-observatory-profile copies switched by a one-byte flag file.
#pragma once

#include <functional>
#include <string>

// The application-data folder without a trailing "/": $NORVEX_APPDATA when set, else
// $XDG_DATA_HOME/Norvex, else ~/.local/share/Norvex. Created with its parents when missing; the
// outcome of the creation is not reported.
std::string GetAppDataDir();
// The user's home folder: $HOME when set, else the account's, else "/tmp".
std::string GetHomeDir();
// out := the application-data folder joined with name; false when the folder could not be created.
bool GetAppDataFilePath(const std::string& name, std::string& out);
// out := the resource folder joined with name; always true.
bool GetResourcePath(const std::string& name, std::string& out);

// Where per-observatory settings files take the id of the profile in effect from. The observatory
// profiles install their look-up here; until then (and with nullptr) the id is -1.
void SetSettingsObservatoryIdSource(std::function<int()> source);
int SettingsObservatoryId();

// GetAppDataDir + "/" + (perObservatory: "obs<id>_") + name.
std::string BuildSettingsFilePath(const std::string& name, bool perObservatory);
// The path a per-observatory-capable settings file is read from: the profile's copy when its flag
// is set and that copy exists, else the common file.
std::string GetSettingsFilePath(const std::string& name);
// The byte in "obs_" + name; 0 when that file cannot be read.
int ReadPerObservatoryFlag(const std::string& name);
// Writes the low byte of flag as "obs_" + name; an unwritable file is skipped silently.
void WritePerObservatoryFlag(const std::string& name, int flag);
