// TrackCombineView: what the track combination logic tells its window — the state of the controls
// and that the display image was made again. Main thread.
#pragma once

#include "review/settings_track_combine.h"

class TrackCombineView {
 public:
  virtual ~TrackCombineView() = default;
  // Sets the sliders, check boxes and titles from the record without acting on them.
  virtual void ShowSettings(const SETTINGS_TRACK_COMBINE& settings) = 0;
  // The display image changed (or is gone): the view makes its picture again and redraws.
  virtual void DisplayImageChanged() = 0;
};
