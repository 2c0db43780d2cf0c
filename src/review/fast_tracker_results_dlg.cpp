// The Z.A.Z.O. results: the list, its settings and pruning, known-object matching, finds, the
// selection with its animation, and tracks made by hand or taken from the IOD report.
#include "review/fast_tracker_results_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "core/astro_math.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/sky_motion.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "orbits/obj_known_job.h"
#include "review/fast_track_confidence.h"
#include "review/fast_tracker_cells.h"
#include "review/known_object_copies.h"
#include "tracking/fast_image_list_host.h"
#include "tracking/fast_track_positions.h"

namespace {

// Keeps a table of rows over the host's track list and drives the work on it. Rows hold raw
// pointers into that list, so code that frees tracks has to rebuild the rows before they are used
// again. Known-object matching gathers its inputs first, compares them in a job and posts a
// message when done; the handler writes the results into the tracks and refreshes the table, while
// a busy flag keeps a second match out. Selecting a row copies its track, and the animation steps
// through the hits of that copy on the view's timer.
constexpr const char* kResultsNoWcsText = "WCS coordinates must be present in the header of the first image";

std::string ResultsTrackText(int row, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "Track %i/%i", row, count);
  return text;
}

// RA/Dec of a Z.A.Z.O. track position (pixel index, first pixel's centre at 0, 0); RA in 0..360.
bool ResultsTrackSky(const CImgData& image, double x, double y, double* ra, double* dec) {
  // PixelToSky is given positions counted from 1, so index 0 is passed as 1.0. Adding 720 before
  // the remainder also brings negative angles into range: -10 becomes 710 and then 350.
  if (!image.PixelToSky(x + 1.0, y + 1.0, ra, dec)) return false;
  *ra = std::fmod(*ra + 720.0, 360.0);
  return true;
}

// The first list entry counts as the best, and only when the track also has a satellite number.
// The returned pointer leads into the track's own list and is good only as long as that list is.
const FastSatCandidate* ResultsBestSatCandidate(const FAST_TRACK& track) {
  const auto* list = static_cast<const FastSatCandidateList*>(track.satCandidates);
  return track.satNumber != nullptr && list != nullptr && !list->empty() ? &list->front() : nullptr;
}

}  // namespace

// Equal times give a single hit, different times give two. Only sky positions, speed and angle are
// filled in; image indexes and pixel positions stay zero for the caller to set.
FAST_TRACK MakeFastTrackFromObservations(double t1, double ra1, double dec1, double t2, double ra2, double dec2) {
  FAST_TRACK track;
  // Zeroing the whole record also leaves its pointers null, so it starts without a matched object
  // or satellite.
  std::memset(&track, 0, sizeof track);
  track.manual = 1;
  track.hitCount = t1 == t2 ? 1 : 2;
  track.hitRA[0] = ra1;
  track.hitDec[0] = dec1;
  if (track.hitCount == 2) {
    track.hitRA[1] = ra2;
    track.hitDec[1] = dec2;
  }
  const double dt = t2 - t1;
  double speed = 1, pa = 0;
  // An interval below 1e-8, negative ones included, is replaced by 1.0 so that the angle can still
  // be worked out without dividing by almost nothing; the speed is then set to 1 instead of the
  // computed value.
  SpeedAndPA(&speed, &pa, ra1, dec1, ra2, dec2, dt >= 1e-8 ? dt : 1.0);
  track.speed = static_cast<float>(dt >= 1e-8 ? speed : 1.0);
  track.pa = static_cast<float>(pa);
  return track;
}

CFastTrackerResultsDlg::CFastTrackerResultsDlg(FastTrackerResultsHost* host) : m_pHost(host) {
  InitSettingsFastTrackerResults(m_settings);
  std::memset(&m_selectedTrack, 0, sizeof m_selectedTrack);
}

CFastTrackerResultsDlg::~CFastTrackerResultsDlg() {
  m_pView = nullptr;
  // The match job uses this object's members and posts to it, so it must end before they are
  // destroyed.
  m_jobs.Wait();
}

void CFastTrackerResultsDlg::OnLoad() {
  LoadSettingsFastTrackerResults(m_settings);
  // Pruning frees tracks, so it comes before the rows that point at them are built.
  if (m_pHost != nullptr && m_pHost->IsUnattended()) Prune();
  RefreshList();
  if (m_pView) m_pView->UpdateMenuCheckboxes();
}

void CFastTrackerResultsDlg::ShowNotice(const std::string& text) { ShowInfoMessage(text); }

// ---- settings

void CFastTrackerResultsDlg::SaveSettings() { SaveSettingsFastTrackerResults(m_settings); }

void CFastTrackerResultsDlg::AfterSettingChange() {
  SaveSettings();
  if (m_pView) m_pView->UpdateMenuCheckboxes();
}

// Any nonzero value counts as on, and the stored result is exactly 0 or 1.
void CFastTrackerResultsDlg::FlipSetting(uint8_t* flag) {
  *flag = *flag != 0 ? 0 : 1;
  AfterSettingChange();
}

void CFastTrackerResultsDlg::SetAnimationInterval(int milliseconds) {
  m_settings.animationInterval = milliseconds;
  AfterSettingChange();
  // A running timer keeps its old period until it is restarted. When nothing is animating, the new
  // interval takes effect at the next BeginAnimation.
  if (m_bAnimating && m_pView) {
    m_pView->StopTimerAnimation();
    m_pView->StartTimerAnimation(milliseconds);
  }
}

void CFastTrackerResultsDlg::ToggleColorizeConfidence() {
  FlipSetting(&m_settings.colorizeConfidence);
  // The rebuild puts the rows back into the order of the track list, so an earlier sort is lost.
  RefreshList();
}

void CFastTrackerResultsDlg::ToggleEnableAnimation() {
  FlipSetting(&m_settings.enableAnimation);
}

void CFastTrackerResultsDlg::ToggleDoubleClickToAnimate() {
  FlipSetting(&m_settings.doubleClickToAnimate);
  // With double-click mode off, a selected track animates without further action, so the current
  // one starts at once. If no track was loaded yet, the ticks do nothing.
  if (m_settings.doubleClickToAnimate == 0) BeginAnimation();
}

void CFastTrackerResultsDlg::ToggleAnimateAllHits() {
  FlipSetting(&m_settings.animateAllHits);
}

void CFastTrackerResultsDlg::ToggleFollowObject() {
  FlipSetting(&m_settings.followObject);
}

// ---- list

void CFastTrackerResultsDlg::Prune() {
  // A running match holds pointers to these tracks. The prune is then skipped, not put off until
  // later.
  if (IsMatchRunning()) return;
  const ConfidencePruneLimits limits = m_pHost->GetPruneLimits();
  FastTrackList& tracks = m_pHost->GetFastTracks();
  for (auto& track : tracks) track->confidence = ComputeTrackConfidence(track->hitCount, track->score);
  // Two limits apply in turn: first the confidence, then the count, which cuts from the end of the
  // list. With 500 tracks, 120 of them below the minimum, and a maximum of 300, the first step
  // leaves 380 and the second drops the last 80.
  std::erase_if(tracks, [&](std::unique_ptr<FAST_TRACK>& t) {
    if (t->confidence >= limits.minConfidence) return false;
    // The unique_ptr deletes only the record itself, so what the record owns through raw pointers
    // has to be released before it.
    FreeFastTrackOwned(*t);
    return true;
  });
  // A negative maximum becomes 0 here; cast directly, it would turn into a huge size and keep
  // every track.
  const size_t keep = static_cast<size_t>(std::max(limits.maxCount, 0));
  while (tracks.size() > keep) {
    FreeFastTrackOwned(*tracks.back());
    tracks.pop_back();
  }
}

void CFastTrackerResultsDlg::AddRow(FAST_TRACK* track) {
  FAST_TRACKER_ROW row;
  row.track = track;
  // The number is the row's place when it was added, counted from 1, and it stays with the row
  // through later sorting.
  row.num = static_cast<int>(m_rows.size()) + 1;
  row.speed = track->speed;
  row.pa = track->pa;
  if (const OBJ_KNOWN* object = track->knownObject) {
    row.matched = true;
    row.objSpeed = object->speed;
    row.objPA = object->pa;
    // The bounded length copes with a text that fills its array without a terminating null.
    row.objNum = std::string(object->number, strnlen(object->number, sizeof object->number));
    row.objName = std::string(object->name, strnlen(object->name, sizeof object->name));
    row.objDist = track->knownObjectDistance;
  }
  // Runs after the known-object block and overwrites its fields, so a satellite takes precedence
  // when a track has both.
  if (const FastSatCandidate* best = ResultsBestSatCandidate(*track)) {
    row.matched = true;
    row.satellite = true;
    row.objSpeed = best->satellite.speedClosest;
    row.objPA = best->satellite.paClosest;
    row.objNum = track->satNumber;
    row.objName = track->satName != nullptr ? track->satName : "";
    row.objDist = best->separation;
    row.offset = track->offset;
  }
  row.firstHit = track->hitImage[0] + 1;
  row.x = track->hitX[0];
  row.y = track->hitY[0];
  row.numHits = track->hitCount;
  row.score = static_cast<int>(track->score);
  // The confidence is recomputed and written back to the track, so the record and its row agree
  // even if the hits or score have changed.
  track->confidence = ComputeTrackConfidence(track->hitCount, track->score);
  row.confidence = track->confidence;
  row.distance = track->pickDistance;
  m_rows.push_back(std::move(row));
}

void CFastTrackerResultsDlg::RefreshList() {
  // The selection follows its tracks into the list order; tracks that are gone leave it.
  std::unordered_set<const FAST_TRACK*> selected;
  for (int r : m_selectedRows) {
    // The old pointers serve only as keys and are not followed, because their tracks may already
    // have been freed.
    if (r >= 0 && r < static_cast<int>(m_rows.size())) selected.insert(m_rows[static_cast<size_t>(r)].track);
  }
  m_rows.clear();
  m_selectedRows.clear();
  if (m_pHost != nullptr) {
    for (auto& track : m_pHost->GetFastTracks()) {
      // The index is taken before AddRow appends, so it equals the position the new row will get:
      // the third track is recorded as 2.
      if (selected.count(track.get()) != 0) m_selectedRows.push_back(static_cast<int>(m_rows.size()));
      AddRow(track.get());
    }
  }
  const int count = static_cast<int>(m_rows.size());
  m_trackText = ResultsTrackText(1, count);
  if (m_pView) {
    m_pView->SetTrackText(m_trackText);
    m_pView->ReloadTable();
  }
}

void CFastTrackerResultsDlg::SortRows(FastTrackerColumn column, bool ascending) {
  // Only the rows move; the track list keeps its order, which the next RefreshList brings back.
  // Being stable, the sort leaves ties as they stood, so sorting by name and then by score lists
  // equal scores by name.
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const FAST_TRACKER_ROW& a, const FAST_TRACKER_ROW& b) {
    const int order = CompareFastTrackerRows(a, b, column);
    // Descending order tests for a greater result instead of negating the ascending test, so equal
    // rows never count as before one another, as the sort requires.
    return ascending ? order < 0 : order > 0;
  });
  // The selection is kept as row positions, which now belong to other tracks.
  m_selectedRows.clear();
  if (m_pView) m_pView->ReloadTable();
}

// ---- images

CImgData* CFastTrackerResultsDlg::ImageAt(int index) const {
  // A missing host, a negative index and one past the end all give null, so callers can use this
  // as their range check.
  if (m_pHost == nullptr || index < 0) return nullptr;
  const std::vector<CImgData*> images = m_pHost->GetImages();
  return index < static_cast<int>(images.size()) ? images[static_cast<size_t>(index)] : nullptr;
}

CImgData* CFastTrackerResultsDlg::FirstImage() const { return ImageAt(0); }

// A true result also proves that the host exists, since without one there is no first image;
// callers rely on this and use m_pHost without a further test.
bool CFastTrackerResultsDlg::FirstImageUsable() const {
  const CImgData* first = FirstImage();
  return first != nullptr && !first->IsTrackFileOnly();
}

double CFastTrackerResultsDlg::MidTimeOfImage(const CImgData& image) const {
  bool defined = false;
  const MID_EXPOSURE_RULE rule = m_pHost->GetMidExposureRule(&defined);
  double t = 0;
  // The same image stands at both ends of the pair, so the result is the mid-time of that image
  // alone.
  MidTimeOfPair(rule, &t, image.GetObsTime(), image.GetObsTime(), image.GetExposure(), image.GetExposure());
  return t;
}

double CFastTrackerResultsDlg::ComputeDateObsMidpointOfDataset() {
  if (m_pHost == nullptr) return 0;
  bool defined = false;
  m_pHost->GetMidExposureRule(&defined);
  if (!defined) {
    m_pHost->AddStatus("ComputeDateObsMidpointOfDataset: Please specify observatory settings.");
    return 0;
  }
  const int count = static_cast<int>(m_pHost->GetImages().size());
  // The middle is the upper one for an even count: 4 images and 5 images both give index 2. With
  // no images the lookup gives null and the result is 0.
  const CImgData* middle = ImageAt(count / 2);
  return middle != nullptr ? MidTimeOfImage(*middle) : 0;
}

// ---- known objects

KNOWN_OBJECT_MATCH_LIMITS CFastTrackerResultsDlg::EffectiveLimits() {
  KNOWN_OBJECT_MATCH_LIMITS settings;
  m_pHost->LoadMatchSettings(&settings);
  OBJ_MATCH_OVERRIDE autoRun;
  KNOWN_OBJECT_MATCH_LIMITS plugin;
  const bool hasAutoRun = m_pHost->GetAutoRunMatchOverride(&autoRun);
  // The plugin's limits are asked for only during a plugin run. A source that does not apply is
  // passed on as null.
  const bool hasPlugin = m_pHost->IsPluginRun() && m_pHost->GetPluginMatchLimits(&plugin);
  return EffectiveMatchLimits(settings, hasAutoRun ? &autoRun : nullptr, hasPlugin ? &plugin : nullptr);
}

// True means only that the host has started computing the objects in the field. The comparison
// with the tracks begins later, when the positions arrive through OnMpcorbLoaded.
bool CFastTrackerResultsDlg::MatchKnownObjects() {
  if (m_pHost == nullptr) return false;
  KNOWN_OBJECT_MATCH_LIMITS limits;
  if (!m_pHost->LoadMatchSettings(&limits)) {
    TellMatchSettingsMissing(m_pHost->IsUnattended());
    return false;
  }
  if (m_bKnownBusy) {
    ShowNotice(kFastResultsBusyText);
    return false;
  }
  m_pHost->HideVerifyTrackWindow();
  const CImgData* first = FirstImage();
  if (first == nullptr) return false;
  if (!first->HasWCS()) {
    ShowNotice(kResultsNoWcsText);
    return false;
  }
  return m_pHost->StartObjectsInField(this);
}

void CFastTrackerResultsDlg::OnMpcorbLoaded(int64_t wParam, int64_t kind) {
  switch (kind) {
    case 0:
      ShowNotice("MPCORB file cannot be read\r\nVerify correct path in Settings->MPCORB");
      break;
    case 1:
      ShowNotice("Load process aborted by user");
      break;
    case 2:
      // With the orbit file loaded, the objects in the field are asked for again; their positions
      // come back under the kind handled next.
      if (m_pHost != nullptr) m_pHost->StartObjectsInField(this);
      break;
    case kMpcorbPositionsComputed: {
      // The message carries the job as a pointer in an integer, so the job must stay alive until
      // this handler returns. A null job goes on with an empty list and a time of 0.
      const auto* job = reinterpret_cast<const OBJ_KNOWN_JOB*>(wParam);
      ElementList computed;
      double secondsAfterFirst = 0;
      if (job != nullptr) {
        ResultsToObjKnownList(job->results, &computed);
        secondsAfterFirst = MatchTimeOfJob(*job).secondsAfterFirst;
      }
      OnKnownObjectsComputed(computed, secondsAfterFirst);
      break;
    }
    default:
      break;
  }
}

void CFastTrackerResultsDlg::OnKnownObjectsComputed(const ElementList& computed, double secondsAfterFirst) {
  if (m_bKnownBusy || m_pHost == nullptr) return;  // the running match reads the list
  const CImgData* first = FirstImage();
  if (first == nullptr) return;
  // The worker reads this member and its results point into it, so it must stay unchanged until
  // ApplyKnownMatch has copied what it needs.
  m_knownObjects = computed;
  auto job = std::make_unique<KnownMatchJob>();
  // The limits are fetched from the host here, before the job starts, so the worker does not have
  // to call the host.
  job->limits = EffectiveLimits();
  for (auto& track : m_pHost->GetFastTracks()) {
    // The objects' places stand at the set's mid-time and a track's reference position at the
    // first image's: the track is compared where it was at the objects' moment.
    KnownMatchInput in{track.get(), FastTrackWithoutReferences(*track), 0, 0, track->speed, track->pa, false};
    // Motion is in pixels per second: a start of 100 with a motion of 0.02 gives 112 after 600
    // seconds.
    const double x = track->startX + track->motionX * secondsAfterFirst;
    const double y = track->startY + track->motionY * secondsAfterFirst;
    // A position that cannot be converted still gets an entry, so inputs and results share their
    // indexes; the worker skips it and its result stays without an object.
    in.placed = ResultsTrackSky(*first, x, y, &in.ra, &in.dec);
    job->inputs.push_back(in);
  }
  // Sizing the results beforehand lets the worker write by index without the vector reallocating.
  job->results.resize(job->inputs.size());
  m_bKnownBusy = true;
  m_pKnownJob = std::move(job);
  // The worker borrows the job through this pointer. m_pKnownJob remains the owner and is reset
  // only when the finished results are applied.
  KnownMatchJob* running = m_pKnownJob.get();
  m_jobs.Async([this, running] {
    for (size_t i = 0; i < running->inputs.size(); ++i) {
      const KnownMatchInput& in = running->inputs[i];
      if (!in.placed) continue;
      KnownMatchResult& out = running->results[i];
      out.object = MatchKnownObject(running->limits, m_knownObjects, &out.separation, in.ra, in.dec, in.speed, in.pa);
    }
    // The worker changes no track itself; the first argument 0 tells HandleMessage to apply this
    // match there.
    PostMessage(MSG_REFRESH_LIST, 0, 0);
  });
}

void CFastTrackerResultsDlg::ApplyKnownMatch() {
  if (!m_pKnownJob || m_pHost == nullptr) return;
  std::unordered_set<const FAST_TRACK*> present;
  // The addresses in the job may be stale, so each is looked up among the present tracks before it
  // is followed.
  for (const auto& track : m_pHost->GetFastTracks()) present.insert(track.get());
  for (size_t i = 0; i < m_pKnownJob->inputs.size(); ++i) {
    FAST_TRACK* track = m_pKnownJob->inputs[i].track;
    if (present.count(track) == 0) continue;  // freed since the match started
    // A record made since then at the same address is another track.
    if (!SameFastTrack(*track, m_pKnownJob->inputs[i].snapshot)) continue;
    // Cleared before the result is looked at, so a track that no longer matches loses its earlier
    // object.
    track->knownObject = nullptr;
    const KnownMatchResult& result = m_pKnownJob->results[i];
    if (result.object == nullptr) continue;
    OBJ_KNOWN copy = *result.object;
    // The texts must be terminated before the name is read as a string below.
    TerminateObjKnownTexts(&copy);
    const std::string name = CutAtParenthesis(copy.name);
    std::memset(copy.name, 0, sizeof copy.name);
    // At most one byte less than the array is copied over the zeroed name, which keeps the final
    // null in place.
    std::memcpy(copy.name, name.data(), std::min(name.size(), sizeof copy.name - 1));
    // A kept copy, so that the record's reference outlives this window and its list.
    track->knownObject = KnownObjectCopies::KeepAsPredicted(copy);
    // The separation is divided by 60 for the record, so 90 is stored as 1.5.
    track->knownObjectDistance = static_cast<float>(result.separation / 60.0);
  }
  m_pKnownJob.reset();
}

void CFastTrackerResultsDlg::OnMatchEnded() {
  RefreshList();
  if (m_pHost == nullptr) return;
  // Known-object and satellite matches both end here. A plugin run takes precedence: its waiting
  // plugins resume and no command-line step is reported.
  if (m_pHost->IsPluginRun()) {
    m_pHost->ResumeWaitingPlugins();
  } else if (m_pHost->IsCmdLineAutoRun()) {
    m_pHost->PostAutoRunStepDone(7, 0);
  }
}

void CFastTrackerResultsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  switch (code) {
    case MSG_MPCORB_LOADED:
      OnMpcorbLoaded(wParam, lParam);
      break;
    case MSG_REFRESH_LIST:
      if (wParam == 0) {
        ApplyKnownMatch();
        // The flag falls only after the results are applied, because until then the object list is
        // still in use, and before OnMatchEnded, whose follow-up steps may ask for another match.
        m_bKnownBusy = false;
      } else if (wParam == 1) {
        OnSatMatchDone(lParam);
      }
      OnMatchEnded();
      break;
    default:
      break;
  }
}

// ---- finds

void CFastTrackerResultsDlg::TrackPositionInImage(const FAST_TRACK& track, int index, double* x, double* y) const {
  // A measured hit in the image is preferred. Otherwise the position is predicted from the track's
  // motion, and if that fails the first hit stands in, so both outputs are set in every case.
  const int hits = std::clamp(track.hitCount, 0, kFastTrackMaxHits);
  for (int k = 0; k < hits; ++k) {
    if (track.hitImage[k] == index) {
      *x = track.hitX[k];
      *y = track.hitY[k];
      return;
    }
  }
  const CImgData* image = ImageAt(index);
  // Only the images are asked for: the prediction uses no time-stamp rule.
  FastImageListHost images(m_pHost != nullptr ? m_pHost->GetImages() : std::vector<CImgData*>{}, MID_EXPOSURE_RULE{});
  // A prediction comes in whole pixels, while a measured hit keeps its fraction.
  int ix = 0, iy = 0;
  if (image == nullptr ||
      !PredictFastTrackPosition(track, 0, &ix, &iy, image->GetObsTime(), track.motionX, track.motionY, images)) {
    *x = track.hitX[0];
    *y = track.hitY[0];
    return;
  }
  *x = ix;
  *y = iy;
}

void CFastTrackerResultsDlg::FinishFind() {
  // The rebuild copies the new distances from the tracks into the rows, so it has to come before
  // the sort.
  RefreshList();
  SortRows(FastTrackerColumn::kDistance, true);
}

void CFastTrackerResultsDlg::FindNearestPixel(int imageNumber, double x, double y) {
  const int index = imageNumber - 1;
  if (ImageAt(index) != nullptr) {
    for (auto& track : m_pHost->GetFastTracks()) {
      double tx = 0, ty = 0;
      TrackPositionInImage(*track, index, &tx, &ty);
      // For a track at 103, 104 and a wanted point at 100, 100 the distance is 5; 6 is stored and
      // the table shows "5.00".
      track->pickDistance = std::hypot(tx - x, ty - y) + 1.0;
    }
  }
  FinishFind();
}

bool CFastTrackerResultsDlg::FindNearestSky(int imageNumber, double ra, double dec) {
  const CImgData* first = FirstImage();
  if (first == nullptr || !first->HasWCS()) {
    MessageBox("Error", "Error: Image must be plate solved.", MessageBoxStyle::kCritical);
    return false;
  }
  const int index = imageNumber - 1;
  if (ImageAt(index) != nullptr) {
    for (auto& track : m_pHost->GetFastTracks()) {
      double tx = 0, ty = 0, tra = 0, tdec = 0;
      TrackPositionInImage(*track, index, &tx, &ty);
      if (!ResultsTrackSky(*first, tx, ty, &tra, &tdec)) continue;
      // The separation is divided by 60 and raised by one like the pixel distance: 120 is stored
      // as 3 and shown as "2.00".
      track->pickDistance = AngularSeparation(ra, dec, tra, tdec) / 60.0 + 1.0;
    }
  }
  FinishFind();
  return true;
}

void CFastTrackerResultsDlg::FindTrackByXY() {
  if (m_pHost == nullptr) return;
  int image = 0;
  double x = 0, y = 0;
  if (m_pHost->AskPixelPosition(&image, &x, &y)) FindNearestPixel(image, x, y);
}

void CFastTrackerResultsDlg::FindTrackByRADec() {
  if (m_pHost == nullptr) return;
  const CImgData* first = FirstImage();
  // Tested before the question, so that the user is not asked for a position that could not be
  // used.
  if (first == nullptr || !first->HasWCS()) {
    MessageBox("Error", "Error: Image must be plate solved.", MessageBoxStyle::kCritical);
    return;
  }
  int image = 0;
  double ra = 0, dec = 0;
  if (m_pHost->AskSkyPosition(&image, &ra, &dec)) FindNearestSky(image, ra, dec);
}

void CFastTrackerResultsDlg::FindTrackByEphemeris() {
  if (m_pHost == nullptr) return;
  // The host takes this index from 0, while FindNearestPixel expects a number from 1: with 7
  // images the index is 3 and the number passed on is 4.
  const int middle = static_cast<int>(m_pHost->GetImages().size()) / 2;
  double x = 0, y = 0;
  if (!m_pHost->GetEntryEphemeris(middle, &x, &y)) {
    MessageBox("Error", "Ephemeris information has not been attached to the dataset.", MessageBoxStyle::kCritical);
    return;
  }
  FindNearestPixel(middle + 1, x, y);
}

// ---- selection and animation

FAST_TRACK* CFastTrackerResultsDlg::GetSelectedTrack() const {
  if (m_selectedRows.empty()) return nullptr;
  // With several rows selected, the topmost one stands for the selection. The pointer returned
  // belongs to the host's list and must not be kept beyond a change to it.
  const int first = *std::min_element(m_selectedRows.begin(), m_selectedRows.end());
  return first < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(first)].track : nullptr;
}

void CFastTrackerResultsDlg::OnSelectionChanged(const std::vector<int>& rows) {
  m_selectedRows = rows;
  std::sort(m_selectedRows.begin(), m_selectedRows.end());
  // Positions outside the table are dropped, so later code can index the rows directly.
  std::erase_if(m_selectedRows, [this](int r) { return r < 0 || r >= static_cast<int>(m_rows.size()); });
  if (m_settings.doubleClickToAnimate != 0) StopAnimation();
  const FAST_TRACK* track = GetSelectedTrack();
  if (track == nullptr) return;
  const int row = *std::min_element(m_selectedRows.begin(), m_selectedRows.end());
  m_trackText = ResultsTrackText(row + 1, static_cast<int>(m_rows.size()));
  if (m_pView) m_pView->SetTrackText(m_trackText);
  // The animation works on this copy, so it can go on even if the track is later removed from the
  // list.
  m_selectedTrack = FastTrackWithoutReferences(*track);
  m_bTrackLoaded = true;
  if (!FirstImageUsable()) return;
  if (!m_pHost->HasViewer()) m_pHost->OpenViewer();
  // Asked a second time because opening the viewer may not have produced one.
  if (!m_pHost->HasViewer()) return;
  m_pHost->CentreViewerOn(m_selectedTrack.hitX[0], m_selectedTrack.hitY[0]);
  m_pHost->SelectOnlyImage(m_selectedTrack.hitImage[0], false);
  m_iAnimationIndex = 0;
  if (m_settings.doubleClickToAnimate == 0) BeginAnimation();
  m_pHost->ShowTrackPositions();
}

// The row only has to be valid; what gets animated is the track copied at the last selection.
void CFastTrackerResultsDlg::OnDoubleClick(int row) {
  if (row < 0) return;
  m_iAnimationIndex = 0;
  BeginAnimation();
}

void CFastTrackerResultsDlg::BeginAnimation() {
  StopAnimation();
  m_bAnimating = true;
  // The first step is taken at once, so the user does not wait a full interval for the first
  // image.
  OnAnimationTick();
  if (m_pView) m_pView->StartTimerAnimation(m_settings.animationInterval);
}

void CFastTrackerResultsDlg::StopAnimation() {
  if (m_pView) m_pView->StopTimerAnimation();
  m_bAnimating = false;
}

void CFastTrackerResultsDlg::OnAnimationTick() {
  if (!m_bTrackLoaded || m_settings.enableAnimation == 0 || !FirstImageUsable()) return;
  if (!m_pHost->HasImageManager() || !m_pHost->HasViewer()) return;
  // The lower bound of 1 keeps the remainder below from dividing by zero.
  const int hits = std::clamp(m_selectedTrack.hitCount, 1, kFastTrackMaxHits);
  // The index may come from a longer track or another mode, so it is brought back into range
  // before use.
  if (m_iAnimationIndex < 0 || m_iAnimationIndex >= hits) m_iAnimationIndex = 0;
  const int shown = m_iAnimationIndex;
  if (m_settings.animateAllHits != 0) {
    // Three hits run 0, 1, 2, 0. In the other mode only the first two alternate, 0, 1, 0, and a
    // single hit stays at 0.
    m_iAnimationIndex = (m_iAnimationIndex + 1) % hits;
  } else {
    m_iAnimationIndex = hits >= 2 && m_iAnimationIndex == 0 ? 1 : 0;
  }
  if (m_settings.followObject != 0) m_pHost->CentreViewerOn(m_selectedTrack.hitX[shown], m_selectedTrack.hitY[shown]);
  m_pHost->SelectOnlyImage(m_selectedTrack.hitImage[shown], true);
}

void CFastTrackerResultsDlg::ShowHit(const FAST_TRACK& track, int index, bool stopAnimation) {
  // The index is checked against the track passed in, which need not be the one being animated.
  if (m_pHost == nullptr || index < 0 || index >= std::clamp(track.hitCount, 0, kFastTrackMaxHits)) return;
  if (stopAnimation) StopAnimation();
  if (m_settings.followObject != 0) m_pHost->CentreViewerOn(track.hitX[index], track.hitY[index]);
  m_pHost->SelectOnlyImage(track.hitImage[index], false);
}

// ---- tracks from outside

void CFastTrackerResultsDlg::SetTrackTextFor(int row) {
  m_trackText = ResultsTrackText(row, static_cast<int>(m_rows.size()));
  if (m_pView) m_pView->SetTrackText(m_trackText);
}

void CFastTrackerResultsDlg::AppendAndSelect(std::unique_ptr<FAST_TRACK> track) {
  FastTrackList& tracks = m_pHost->GetFastTracks();
  tracks.push_back(std::move(track));
  // The parameter is empty after the move, so the row is built from the list's own element.
  AddRow(tracks.back().get());
  if (m_pView) m_pView->ReloadTable();
  SetTrackTextFor(1);
  const int last = static_cast<int>(m_rows.size()) - 1;
  if (m_pView) {
    m_pView->SelectRow(last);
  } else {
    // Without a view there is no table to select in, so the selection handler is called directly.
    OnSelectionChanged({last});
  }
}

void CFastTrackerResultsDlg::AddManualTrack(double t1, double x1, double y1, double t2, double x2, double y2) {
  if (m_pHost == nullptr) return;
  bool defined = false;
  FastImageListHost images(m_pHost->GetImages(), m_pHost->GetMidExposureRule(&defined));
  const int i1 = FindImageNearestTime(t1, images);
  const int i2 = FindImageNearestTime(t2, images);
  // Nothing has been added yet, so a time without an image leaves the list untouched.
  if (i1 < 0 || i2 < 0) return;
  const double interval = GetMidTimeDifference(i1, i2, images);
  // The markers are viewer positions, whose pixel centres lie half a pixel before the array
  // positions the search converts.
  auto sky = [&images](int image, double x, double y, double* ra, double* dec) {
    const auto radec = PixelToSkyForImage(image, x - 0.5, y - 0.5, images);
    *ra = radec[0];
    *dec = radec[1];
  };
  double ra1 = 0, dec1 = 0, ra2 = 0, dec2 = 0;
  sky(i1, x1, y1, &ra1, &dec1);
  sky(i2, x2, y2, &ra2, &dec2);

  auto track = std::make_unique<FAST_TRACK>();
  std::memset(track.get(), 0, sizeof(FAST_TRACK));
  track->manual = 1;
  track->hitImage[0] = i1;
  if (i1 == i2) {
    // Both ends of one trail: the hit is its middle.
    track->hitCount = 1;
    // Ends at 100 and 110 give a hit at 105; the sky position is converted from that middle as
    // well, not averaged from the ends.
    track->hitX[0] = static_cast<float>((x1 + x2) / 2);
    track->hitY[0] = static_cast<float>((y1 + y2) / 2);
    sky(i1, (x1 + x2) / 2, (y1 + y2) / 2, &track->hitRA[0], &track->hitDec[0]);
  } else {
    track->hitCount = 2;
    track->hitX[0] = static_cast<float>(x1);
    track->hitY[0] = static_cast<float>(y1);
    track->hitRA[0] = ra1;
    track->hitDec[0] = dec1;
    track->hitImage[1] = i2;
    track->hitX[1] = static_cast<float>(x2);
    track->hitY[1] = static_cast<float>(y2);
    track->hitRA[1] = ra2;
    track->hitDec[1] = dec2;
  }
  // The start is the first marker cut to whole pixels, 120.7 becoming 120, even where the hit is
  // the middle of a trail.
  track->startX = static_cast<int32_t>(x1);
  track->startY = static_cast<int32_t>(y1);
  // Only speed and angle are taken from this helper record. An interval below 1e-8 gives speed 1,
  // while the two ends still give the angle.
  const FAST_TRACK motion = MakeFastTrackFromObservations(0, ra1, dec1, interval, ra2, dec2);
  track->speed = motion.speed;
  track->pa = motion.pa;

  AppendAndSelect(std::move(track));
}

void CFastTrackerResultsDlg::MatchCustomTrack(const FAST_TRACK& track, double latitude, double longitude, double height,
                                              double t1, double ra1, double dec1, double t2, double ra2, double dec2) {
  if (m_pHost == nullptr) return;
  // A running match still works on the records the list holds.
  if (IsMatchRunning()) {
    ShowNotice(kFastResultsBusyText);
    return;
  }
  // Kept for GetCustomPosition and GetCustomSite, and set before the satellite match starts.
  m_custom = {latitude, longitude, height, t1, ra1, dec1, t2, ra2, dec2};
  m_bCustom = true;
  // The rows point into the list, so they go before its tracks are freed; the RefreshList below
  // could not use them otherwise.
  m_rows.clear();
  m_selectedRows.clear();
  ClearFastTrackList(m_pHost->GetFastTracks());
  // The copy drops the references, so the list does not come to share objects with the caller's
  // record.
  AppendAndSelect(std::make_unique<FAST_TRACK>(FastTrackWithoutReferences(track)));
  RefreshList();
  StartMatchArtSats();
}

bool CFastTrackerResultsDlg::GetCustomPosition(double* ra, double* dec) const {
  // Until a custom track has been given, the outputs are left as they were.
  if (!m_bCustom) return false;
  *ra = m_custom.ra1;
  *dec = m_custom.dec1;
  return true;
}

bool CFastTrackerResultsDlg::GetCustomSite(double* latitude, double* longitude, double* height) const {
  // The site comes from the same call as the custom position, so the two always belong together.
  if (!m_bCustom) return false;
  *latitude = m_custom.latitude;
  *longitude = m_custom.longitude;
  *height = m_custom.height;
  return true;
}
