// Detection and linking of the Z.A.Z.O. search: every loaded image's objects are detected, then
// tracks are started from pairs of objects in consecutive images, extended image by image and
// accepted or not; the objects of an accepted track leave play.
#pragma once

#include <vector>

#include "tracking/fast_search_params.h"
#include "tracking/fast_streak_scan.h"
#include "tracking/fast_track.h"

class FastSearchHost;

class FastTrackBuilder {
 public:
  FastTrackBuilder(FAST_SEARCH_PARAMS& params, FastTrackList& tracks, FastSearchHost& host)
      : m_params(params), m_tracks(tracks), m_host(host) {}

  // Empties the track list, detects the objects of every image and links them into the list.
  // Stops at the next image on an abort request, keeping the tracks made so far. Afterwards the
  // object lists are released and the tracks' hit-object references are null.
  void Build();

  // Links the object lists in params (list k belongs to image k) into the track list, as Build
  // does after detection; the object references in the tracks stay set.
  void Link();

 private:
  void LinkFrom(int a);
  // Pairs the objects of image a with those of image e; true when the pairing was strict.
  bool PairImages(int a, int e);
  // Tries the tracks from o1 (image a) through the objects of image e; true when one was accepted.
  bool PairObject(FAST_OBJECT* o1, int a, int e);
  void Extend(FAST_TRACK& track, int e, bool strict);
  // Marks the claimed objects used, deletes the unaccepted tracks that hold one and takes them
  // out of every object list, except o1 and o2, which the callers take out.
  void Accept(const FAST_OBJECT* o1, const FAST_OBJECT* o2);
  double TimeOf(int image);

  FAST_SEARCH_PARAMS& m_params;
  FastTrackList& m_tracks;
  FastSearchHost& m_host;
  FastStreakScan m_scan;
  std::vector<FAST_OBJECT*> m_claimed;  // objects claimed by the track being built
  int m_count = 0;                      // loaded images
};

// FastTrackBuilder(params, tracks, host).Build().
void BuildFastTracks(FAST_SEARCH_PARAMS& params, FastTrackList& tracks, FastSearchHost& host);
