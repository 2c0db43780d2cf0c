// What the observatory settings windows ask of the program: running a sheet window by name, the
// observatory-codes window and the look-up of a code's site; and what a sheet offers for the
// working profile it edits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/observatory_info.h"
#include "core/window_controller_link.h"

// A sheet of an add or edit pass: it edits a working copy of one profile.
class ObservatoryInfoSheet {
 public:
  virtual ~ObservatoryInfoSheet() = default;
  // Copies the whole record into the sheet's working record and shows it.
  virtual void applyObsInfo(const OBSERVATORY_INFO& info) = 0;
  virtual const OBSERVATORY_INFO& getObsInfo() const = 0;
};

// The site of an observatory code: name, geodetic latitude, east longitude (-180 ... 180), height.
struct ObservatoryCodeSite {
  std::string name;
  double latitude = 0;
  double longitude = 0;
  double height = 0;
};

class ObservatorySettingsHost {
 public:
  virtual ~ObservatorySettingsHost() = default;
  // Main thread. Creates the window of that name, lets prepare set it up, runs it modally, lets
  // collect read it and releases it; the code it ended with (0 when it could not be made).
  virtual int64_t RunSheet(const std::string& name, const std::function<void(WindowControllerLink&)>& prepare,
                           const std::function<void(WindowControllerLink&)>& collect) = 0;
  // Opens the observatory-codes window.
  virtual void ShowObsCodes() = 0;
  // The site of the code from the code list; false (after telling the user and offering an update
  // of the list) when the list is missing or does not hold the code.
  virtual bool LookupObservatoryCode(const std::string& code, ObservatoryCodeSite& out) = 0;
};
