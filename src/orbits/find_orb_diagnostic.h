// The diagnostic of the local orbit program: asks the program for its identifier (kind 500) and
// tells whether that version is supported.
#pragma once

#include <cstdint>
#include <string>

#include "orbits/settings_find_orb.h"

// Where the diagnostic writes its lines: the settings window's output view.
class FindOrbTestOutput {
 public:
  virtual ~FindOrbTestOutput() = default;
  // Appends one line and scrolls it into view.
  virtual void AddOutputLine(const std::string& line) = 0;
};

// Online mode: nothing. A path of 4 characters or fewer or one that does not exist: a failure line.
// Otherwise sets *found, runs the program with kind 500 in its own folder and reports the
// identifier it answers with. `output` may be null: then only *found and *identifier are set.
void TestLocalFindOrb(FindOrbTestOutput* output, const SETTINGS_FIND_ORB& settings, bool* found,
                      int32_t* identifier);
