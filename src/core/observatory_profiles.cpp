// The active observatory profile.
#include "core/observatory_profiles.h"

#include <cstring>
#include <mutex>
#include <utility>

#include "core/telescope_text.h"

namespace {

// Each mutex covers only the copying or replacing of its std::function; the call itself is made on
// a copy after the lock is released. A source or hook may therefore install another one without a
// deadlock, and one that was just replaced can still run once more from such a copy.
std::mutex g_overrideMutex;  // guards g_overrideSource
std::function<int()> g_overrideSource;
std::mutex g_changedHookMutex;  // guards g_changedHook
std::function<void()> g_changedHook;

int OverrideNumber() {
  std::function<int()> source;
  {
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    source = g_overrideSource;
  }
  return source ? source() : -1;
}

// The profile active in the file copied into out; false when there is none.
template <class Field>
bool CopyActiveField(std::string& out, Field OBSERVATORY_INFO::*field) {
  out = "none";
  SETTINGS_OBSERVATORY list;
  LoadObservatoryList(list);
  const OBSERVATORY_INFO* active = FindActiveObservatory(list, true);
  if (!active) return false;
  // The pointer refers to a record of the local list, so the field is copied before the list goes.
  out = active->*field;
  return true;
}

// Compares by id when it is not -1, else by code when given, else by label when given.
bool Matches(const OBSERVATORY_INFO& profile, int id, const char* code, const char* label) {
  // An id other than -1 decides alone, whatever code and label hold.
  if (id != -1) return profile.unique_id == id;
  if (code) return std::strcmp(profile.mpc_code, code) == 0;
  return label && std::strcmp(profile.label, label) == 0;
}

// Makes the first matching profile active (see Matches).
bool SetActiveObservatory(int id, const char* code, const char* label) {
  SETTINGS_OBSERVATORY list;
  if (!LoadObservatoryList(list)) return false;
  const OBSERVATORY_INFO* match = nullptr;
  for (const auto& profile : list.profiles) {
    if (Matches(*profile, id, code, label)) {
      match = profile.get();
      break;
    }
  }
  if (!match) return false;
  // The identity is stored, not the position. An override in force still wins in later look-ups
  // that apply it.
  list.active_observatory = match->unique_id;
  SaveObservatoryList(list);
  // The hook comes after the save, because a reload started by it reads the file.
  NotifyObservatoryChanged();
  return true;
}

}  // namespace

void SetObservatoryOverrideSource(std::function<int()> observatoryNumber) {
  std::lock_guard<std::mutex> lock(g_overrideMutex);
  g_overrideSource = std::move(observatoryNumber);
}

int ObservatoryIdFromNumber(const SETTINGS_OBSERVATORY& list, int n) {
  // An identity is returned without a check that list holds it; smaller numbers are positions
  // counted from 1. With three profiles, 3 gives the id of profiles[2], while 0 and 4 give -1.
  if (n >= kFirstObservatoryId) return n;
  if (n < 1 || static_cast<size_t>(n) > list.profiles.size()) return -1;
  return list.profiles[static_cast<size_t>(n) - 1]->unique_id;
}

int GetObservatoryOverrideId() {
  const int n = OverrideNumber();
  // An identity needs no list, so the file is read only for a position.
  if (n >= kFirstObservatoryId) return n;
  if (n < 1) return -1;
  SETTINGS_OBSERVATORY list;
  if (!LoadObservatoryList(list)) return -1;
  return ObservatoryIdFromNumber(list, n);
}

OBSERVATORY_INFO* FindActiveObservatory(SETTINGS_OBSERVATORY& list, bool useOverride) {
  int id = list.active_observatory;
  if (useOverride) {
    const int overrideId = GetObservatoryOverrideId();
    // An override position beyond the end of the list gives -1 and leaves the list's own active id
    // in use. An override identity that no profile has is still taken, and the search then ends
    // with null.
    if (overrideId >= kFirstObservatoryId) id = overrideId;
  }
  OBSERVATORY_INFO* active = FindObservatoryById(list, id);
  // The design is shortened inside list itself, so a caller that saves the list afterwards stores
  // the short form.
  if (active) ExtractTelescopeDesign(active->telescope_design);
  return active;
}

bool LoadActiveObservatory(OBSERVATORY_INFO& out, bool useOverride) {
  InitObservatoryInfo(out);
  SETTINGS_OBSERVATORY list;
  if (!LoadObservatoryList(list)) return false;
  const OBSERVATORY_INFO* active = FindActiveObservatory(list, useOverride);
  if (!active) return false;
  out = *active;
  return true;
}

int GetActiveObservatoryId() {
  const int overrideId = GetObservatoryOverrideId();
  if (overrideId >= kFirstObservatoryId) return overrideId;
  SETTINGS_OBSERVATORY list;
  LoadObservatoryList(list);  // a list that cannot be read has no active profile
  return list.active_observatory;
}

bool GetActiveObservatoryCode(std::string& out) { return CopyActiveField(out, &OBSERVATORY_INFO::mpc_code); }

bool GetActiveObservatoryLabel(std::string& out) { return CopyActiveField(out, &OBSERVATORY_INFO::label); }

// An id of -1 leaves Matches with no criterion at all, so nothing matches and the result is false.
bool SetActiveObservatoryById(int id) { return SetActiveObservatory(id, nullptr, nullptr); }

bool SetActiveObservatoryByCode(const char* code) {
  // A null code is turned away before the file is read.
  return code && SetActiveObservatory(-1, code, nullptr);
}

bool SetActiveObservatoryByLabel(const char* label) {
  return label && SetActiveObservatory(-1, nullptr, label);
}

void SetObservatoryChangedHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(g_changedHookMutex);
  g_changedHook = std::move(hook);
}

void NotifyObservatoryChanged() {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(g_changedHookMutex);
    hook = g_changedHook;
  }
  if (hook) hook();
}
