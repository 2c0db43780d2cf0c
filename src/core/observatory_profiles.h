// The active observatory profile: finding it in the list file (with the per-process override of
// unattended runs), making a profile active, and announcing a change through an installed hook. Every
// operation reads the file anew; they may be called from any thread.
#pragma once

#include <functional>
#include <string>

#include "core/observatory_info.h"
#include "core/observatory_list.h"

// Where the observatory override of unattended runs comes from: the observatory number while the
// override is in force (n >= 1000 an identity, 1 ... 999 the n-th profile of the file), anything
// below 1 otherwise. The auto-run logic installs it; without one there is no override.
void SetObservatoryOverrideSource(std::function<int()> observatoryNumber);
// The identity the override stands for; -1 without an override, or when the n-th profile does
// not exist or the file cannot be read.
int GetObservatoryOverrideId();
// The identity the observatory number n stands for in list (see SetObservatoryOverrideSource).
int ObservatoryIdFromNumber(const SETTINGS_OBSERVATORY& list, int n);

// The active profile in list: the first with the list's active identity, or with the override's
// when useOverride and the override is in force. A whole telescope description in its design is
// reduced to the bare design. Null when no profile has that identity.
OBSERVATORY_INFO* FindActiveObservatory(SETTINGS_OBSERVATORY& list, bool useOverride);
// out := the defaults, then the active profile of the file; false when there is none.
bool LoadActiveObservatory(OBSERVATORY_INFO& out, bool useOverride);
// The override's identity when it is in force, else the file's active identity (-1 when none).
int GetActiveObservatoryId();
// out := "none", then the active profile's code or label (override applied); true when found.
bool GetActiveObservatoryCode(std::string& out);
bool GetActiveObservatoryLabel(std::string& out);

// Make the first profile with this identity, code or label (exact comparison) active, save the
// file and announce the change; false, leaving the file untouched, when no profile matches or the
// file cannot be read.
bool SetActiveObservatoryById(int id);
bool SetActiveObservatoryByCode(const char* code);
bool SetActiveObservatoryByLabel(const char* label);

// What NotifyObservatoryChanged calls (the controller installs its reload; nullptr removes it);
// without one a change is announced to nobody.
void SetObservatoryChangedHook(std::function<void()> hook);
// Announces a change of the active profile through the installed hook; any thread.
void NotifyObservatoryChanged();
