// The navigator's recording stand-in host.
#include "track_navigator_test_host.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "image/wcs_solution.h"

namespace testsupport {

NavigatorTestHost::NavigatorTestHost() {
  // At this size the reference pixel (500, 400) set in SolveImage is the middle of the image.
  image.SetSize(1000, 800);
  ResetSettingsTracker(tracker);
}

IMG_TRACK* NavigatorTestHost::AddTrack(int x, int y, int filtered) {
  auto track = std::make_unique<IMG_TRACK>();
  track->knownDistance = 1e9;
  track->trackNumber = -1;
  // Rates are seconds per pixel, the inverse of velocity, so 1e9 means practically no motion,
  // whereas 0 would not.
  track->xRateStart = track->xRateEnd = 1e9;
  track->yRateStart = track->yRateEnd = 1e9;
  track->x = x;
  track->y = y;
  track->filtered = filtered;
  result.tracks.push_back(std::move(track));
  // The list owns the track. The pointer survives further additions but not removal of the entry.
  return result.tracks.back().get();
}

void NavigatorTestHost::SolveImage(double ra, double dec) {
  WCS_SOLUTION w;
  WcsClear(&w);
  w.kind = WCS_KIND_LINEAR;
  w.CRPIX1 = 500;
  w.CRPIX2 = 400;
  w.CRVAL1 = ra;
  w.CRVAL2 = dec;
  // Scales are degrees per pixel: 1/3600 is one arcsecond. The minus sign makes right ascension
  // grow towards smaller x.
  w.CD1_1 = -1.0 / 3600;
  w.CD2_2 = 1.0 / 3600;
  // Needs the CD terms filled in, so it follows them and precedes the copy into the image.
  WcsInvertCD(&w);
  image.SetWCSValid(true);
  image.CopyWCS(w);
}

bool NavigatorTestHost::GetFirstImagePath(std::string* path) {
  // With no paths set, the caller's string stays untouched.
  if (imagePaths.empty()) return false;
  *path = imagePaths.front();
  return true;
}

bool NavigatorTestHost::LoadTrackerSettings(SETTINGS_TRACKER& settings) {
  settings = tracker;
  return true;
}

bool NavigatorTestHost::StartConfidence(CWnd* /*navigator*/) {
  log.push_back(confidenceAvailable ? "confidence" : "confidence unavailable");
  return confidenceAvailable;
}

void NavigatorTestHost::ShowTrackInViewer(const IMG_TRACK& track) {
  char text[64];
  std::snprintf(text, sizeof text, "show %i,%i", track.x, track.y);
  log.push_back(text);
}

bool NavigatorTestHost::LoadMatchSettings(KNOWN_OBJECT_MATCH_LIMITS* limits) {
  *limits = matchLimits;
  // The limits are filled in even when the answer is false.
  return matchConfigured;
}

bool NavigatorTestHost::GetAutoRunMatchOverride(OBJ_MATCH_OVERRIDE* override) {
  // A null pointer means no override; setting the pointer is all a test does to enable one.
  if (!autoRunOverride) return false;
  *override = *autoRunOverride;
  return true;
}

bool NavigatorTestHost::GetPluginMatchLimits(KNOWN_OBJECT_MATCH_LIMITS* limits) {
  if (!pluginLimits) return false;
  *limits = *pluginLimits;
  return true;
}

bool NavigatorTestHost::BeginKnownObjects(CWnd* /*receiver*/) {
  log.push_back("known objects");
  return true;
}

bool NavigatorTestHost::AskSkyPosition(double* ra, double* dec) {
  *ra = askRa;
  *dec = askDec;
  // Coordinates are written even when false reports that no position was given.
  return hasSkyPosition;
}

bool NavigatorTestHost::AskPixelPosition(double* x, double* y) {
  *x = askX;
  *y = askY;
  return hasPixelPosition;
}

bool NavigatorTestHost::SaveTrackFiles(const TRACK_SAVE_REQUEST& request, std::string* error) {
  log.push_back("save " + request.pathAll);
  // Recorded ahead of the outcome, so failed saves show up in both log and saves.
  saves.push_back(request);
  // Takes precedence over saveSucceeds: the base class then decides the result and the error text.
  if (writeTrackFiles) return TrackNavigatorHost::SaveTrackFiles(request, error);
  if (!saveSucceeds) *error = "Unable to open file for writing";
  return saveSucceeds;
}

}  // namespace testsupport
