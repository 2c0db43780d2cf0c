// ObsListHost: what the observation list's window actions ask of the controller — the ADES label
// dialog, other windows by name and the viewer. The controller implements it; each answer
// defaults to "none".
#pragma once

#include <cstddef>

struct OBSERVATION_ENTRY;

// The size of the three label texts handed to and from the label dialog.
constexpr size_t kLabelTextSize = 50;

class ObsListHost {
 public:
  virtual ~ObsListHost() = default;
  // Runs the ADES label dialog modally over the three texts (kLabelTextSize bytes each, edited in
  // place); true when the user confirmed.
  virtual bool RunLabelADESDialog(char* /*permID*/, char* /*provID*/, char* /*trkSub*/, bool /*disableAutoIncrement*/) {
    return false;
  }
  // Shows the window of that name, opening it when needed.
  virtual void ShowWindowByName(const char* /*name*/) {}
  // Whether the window of that name is open.
  virtual bool IsWindowOpen(const char* /*name*/) { return false; }
  // Shows an entry of the list in the image viewer (the row the user selected).
  virtual void ShowEntryInViewer(const OBSERVATION_ENTRY& /*entry*/) {}
};
