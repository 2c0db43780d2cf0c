// ObsListHost: what the observation list's window actions ask of the controller — the ADES label
// dialog, other windows by name and the viewer. The controller implements it; each answer
// defaults to "none".
#pragma once

#include <cstddef>

class CImgData;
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
  // Shows an entry of the list in the image viewer (the row the user selected), its motion taken
  // towards its reference observation when it has one (may be null).
  virtual void ShowEntryInViewer(const OBSERVATION_ENTRY& /*entry*/, const OBSERVATION_ENTRY* /*reference*/) {}
  // The loaded image at index; null outside the set.
  virtual CImgData* GetImage(int /*index*/) { return nullptr; }
  // The track navigator sorts its tracks by their distance from image point (x, y) and selects
  // the nearest; false while the navigator is closed.
  virtual bool SelectNearestNavigatorTrack(double /*x*/, double /*y*/) { return false; }
};
