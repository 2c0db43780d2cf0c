// Known-object matching of the navigator's tracks.
#include "review/track_known_match.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/message_box.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "review/known_object_copies.h"
#include "review/track_current_motion.h"

// Works out which tolerances apply and gives each navigator track the known object that fits it.
// EffectiveMatchLimits supplies the limits and MatchTimeOfJob the moment the objects' places stand
// for; MatchTracksToKnownObjects takes both, moves each track to that moment, converts it to sky
// coordinates and searches the object list. The matched object is copied, so a track refers to the
// kept copy and not to the list's entry.
KNOWN_OBJECT_MATCH_LIMITS EffectiveMatchLimits(const KNOWN_OBJECT_MATCH_LIMITS& settings, const OBJ_MATCH_OVERRIDE* autoRun,
                                               const KNOWN_OBJECT_MATCH_LIMITS* plugin) {
  KNOWN_OBJECT_MATCH_LIMITS limits = settings;
  if (autoRun != nullptr) {
    if (autoRun->useDistance) limits.match_distance = autoRun->distance;
    if (autoRun->useSpeed) limits.speed_tolerance = autoRun->speedTolerance;
    if (autoRun->usePA) limits.pa_tolerance = autoRun->paTolerance;
  }
  // The plug-in's limits come last and replace the whole structure, so the unattended values set
  // above no longer count.
  if (plugin != nullptr) limits = *plugin;
  return limits;
}

void TellMatchSettingsMissing(bool unattended) {
  constexpr const char* kText = "Please configure settings\r\nMain Menu->Settings->Known Objects";
  if (unattended) {
    WriteAutoRunLog(kText);
  } else {
    MessageBox("Error", kText, MessageBoxStyle::kCritical);
  }
}

// The space is part of the search: "A(1)" stays whole, and a name that starts with " (" becomes
// empty.
std::string CutAtParenthesis(const std::string& name) {
  const size_t at = name.find(" (");
  return at == std::string::npos ? name : name.substr(0, at);
}

KNOWN_MATCH_TIME MatchTimeOfJob(const OBJ_KNOWN_JOB& job) {
  double mid = 0, firstMid = 0;
  MidTimeOfPair(job.time_rule, &mid, job.first_time, job.last_time, job.first_exposure, job.last_exposure);
  // Passing the first image as both ends gives its own mid-time under the same rule. If the pair
  // gives 330 s and the first image alone 30 s, the places stand 300 s after the first.
  MidTimeOfPair(job.time_rule, &firstMid, job.first_time, job.first_time, job.first_exposure, job.first_exposure);
  return {mid - firstMid, job.last_time - job.first_time};
}

int MatchTracksToKnownObjects(const CImgData& reference, TrackList& tracks, const ElementList& objects,
                              const KNOWN_OBJECT_MATCH_LIMITS& limits, const KNOWN_MATCH_TIME& time) {
  int matched = 0;
  for (auto& track : tracks) {
    // Clearing comes before any continue, so a null knownObject marks an unmatched track; its
    // other known-object fields are not reset.
    track->knownObject = nullptr;
    // A track's X, Y stand at the first image's mid-time, the objects' places at theirs: a
    // moving object is compared where it was at that same moment.
    double x = 0, y = 0;
    TrackPositionAfter(*track, time.secondsAfterFirst, time.span, &x, &y);
    double ra = 0, dec = 0;
    // x, y count in pixel indices: the pixel's centre, as the observations take it.
    if (!reference.PixelCentreToSky(x + 0.5, y + 0.5, &ra, &dec)) continue;
    // Adding two full turns first keeps fmod's result from being negative: -10 becomes 710, then
    // 350.
    ra = std::fmod(ra + 720.0, 360.0);
    double separation = 0;
    const OBJ_KNOWN* match = MatchKnownObject(limits, objects, &separation, ra, dec, track->speed, track->pa);
    if (match == nullptr) continue;
    OBJ_KNOWN copy = *match;
    // The texts must be terminated before copy.name is read as a C string below.
    TerminateObjKnownTexts(&copy);
    const std::string name = CutAtParenthesis(copy.name);
    std::memset(copy.name, 0, sizeof copy.name);
    // One byte less than the array is copied, so the zero fill always leaves a terminator.
    std::memcpy(copy.name, name.data(), std::min(name.size(), sizeof copy.name - 1));
    track->knownObject = KnownObjectCopies::Keep(copy);
    track->knownDistance = separation / 60.0;
    track->matchValue1 = 0;
    track->matchValue2 = 0;
    track->knownSpeed = match->speed;
    track->knownPA = match->pa;
    track->knownValue = match->mag;
    ++matched;
  }
  return matched;
}
