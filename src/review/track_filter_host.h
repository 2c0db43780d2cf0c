// What the track filter's window asks of the program: an open track navigator re-reads
// "track_filter_conf.dat" and applies it to the reference image's tracks.
#pragma once

class TrackFilterHost {
 public:
  virtual ~TrackFilterHost() = default;
  // Nothing when no navigator is open.
  virtual void ReapplyNavigatorFilter() = 0;
};
