// The track navigator's actions on the track list: known objects, finds, deletion, the automatic
// mask, the alt-az filter, verification and track optimisation.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/astro_math.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "reports/download_designation.h"
#include "review/alt_az_stats.h"
#include "review/track_current_motion.h"
#include "review/track_known_match.h"
#include "review/track_navigator_dlg.h"
#include "review/track_refinement.h"

// ---- known objects

bool CTrackNavigatorDlg::LoadKnownObjects() {
  // The limits read here only prove that the settings can be loaded; MatchKnownObjects reads them
  // again on the worker when the match runs.
  KNOWN_OBJECT_MATCH_LIMITS limits;
  if (!m_pHost->LoadMatchSettings(&limits)) {
    TellMatchSettingsMissing(m_pHost->IsUnattended());
    return false;
  }
  // Matching rewrites track fields that the other background jobs also walk, so it does not start
  // beside one of them.
  if (IsBusy()) {
    ShowNotice(kNavBusyText);
    return false;
  }
  m_pHost->HideVerifyTrackWindow();
  CImgData* image = ReferenceImage();
  if (image == nullptr) return false;
  if (!image->HasWCS()) {
    ShowNotice(kNavNoWcsText);
    return false;
  }
  // True only means the work has begun. The positions come back as MSG_MPCORB_LOADED, and
  // OnMpcorbLoaded passes them to OnKnownObjectsComputed.
  return m_pHost->BeginKnownObjects(this);
}

void CTrackNavigatorDlg::OnKnownObjectsComputed(const ElementList& computed, const KNOWN_MATCH_TIME& time) {
  if (m_bMatching) return;  // the running match reads the list
  m_knownObjects.clear();
  m_knownObjectsTime = time;
  // Objects without a valid position are dropped here, so the matcher does not have to test for
  // them.
  for (const OBJ_KNOWN& object : computed) {
    if (object.position_valid != 0) m_knownObjects.push_back(object);
  }
  // Raised on the main thread before the job is queued, so IsBusy holds from this moment and no
  // deletion or table rebuild can slip in before the worker starts.
  m_bMatching = true;
  m_jobs.Async([this] {
    MatchKnownObjects();
    // Must come before the message: RefreshTrackTable returns at once while busy, so a refresh
    // handled with the flag still up would leave the table without the matches.
    m_bMatching = false;
    PostMessage(MSG_REFRESH_LIST, 0, 0);
  });
}

// On the matching worker; the busy state keeps the table from being rebuilt meanwhile.
void CTrackNavigatorDlg::MatchKnownObjects() {
  // Returning early here still ends the step, as the calling job clears the flag and posts the
  // refresh in any case.
  CImgData* image = ReferenceImage();
  if (image == nullptr) return;
  KNOWN_OBJECT_MATCH_LIMITS settings;
  m_pHost->LoadMatchSettings(&settings);
  OBJ_MATCH_OVERRIDE autoRun;
  KNOWN_OBJECT_MATCH_LIMITS plugin;
  const bool hasAutoRun = m_pHost->GetAutoRunMatchOverride(&autoRun);
  // The host is asked for plug-in limits only during a plug-in run; in any other run the pointer
  // passed below is null, which marks that source as absent.
  const bool hasPlugin = m_pHost->IsPluginRun() && m_pHost->GetPluginMatchLimits(&plugin);
  const KNOWN_OBJECT_MATCH_LIMITS limits =
      EffectiveMatchLimits(settings, hasAutoRun ? &autoRun : nullptr, hasPlugin ? &plugin : nullptr);
  MatchTracksToKnownObjects(*image, m_pHost->GetTrackList(), m_knownObjects, limits, m_knownObjectsTime);
}

// ---- finds

void CTrackNavigatorDlg::FinishFind() {
  // The mode must be on before the refresh: AddTrackItem copies value56 into a row only in
  // distance mode and otherwise stores -1, which would leave nothing to sort by.
  m_bDistanceMode = true;
  RefreshTrackTable();
  // Ascending order puts the nearest listed track in row 0, the row shown next.
  SortRows(TrackNavColumn::kDistance, true);
  ShowTrack(true, 0);
  ScrollToRow(true, 0);
}

void CTrackNavigatorDlg::FindByRADec() {
  CImgData* image = ReferenceImage();
  if (image == nullptr || !image->HasWCS()) {
    MessageBox("Error", kNavNoWcsText, MessageBoxStyle::kCritical);
    return;
  }
  double ra = 0, dec = 0;
  // When no position is given, the distances and the table stay as they were.
  if (!m_pHost->AskSkyPosition(&ra, &dec)) return;
  for (auto& track : m_pHost->GetTrackList()) {
    double tra = 0, tdec = 0;
    // A track's x, y are pixel indices: their centres, as every reported position takes them.
    image->PixelCentreToSky(track->x + 0.5, track->y + 0.5, &tra, &tdec);
    // Brings right ascension into 0 to 360. The added 720 keeps the argument of fmod positive for
    // slightly negative input: -10 becomes 710 and then 350.
    tra = std::fmod(tra + 720.0, 360.0);
    // The stored value is a sixtieth of the separation, not a pixel distance as in the other
    // finds, so value56 has a meaning only together with the find that last wrote it.
    track->value56 = AngularSeparation(ra, dec, tra, tdec) / 60.0;
  }
  FinishFind();
}

void CTrackNavigatorDlg::FindByXY() {
  TrackList* tracks = ReferenceTracks();
  double x = 0, y = 0;
  // The position is asked for only when there is a reference image to measure on.
  if (tracks == nullptr || !m_pHost->AskPixelPosition(&x, &y)) return;
  // Distance in pixels: a track at (103, 54) is 5 from the point (100, 50).
  for (auto& track : *tracks) track->value56 = std::hypot(track->x - x, track->y - y);
  FinishFind();
}

void CTrackNavigatorDlg::FindByEphemeris() {
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr) return;
  double x = 0, y = 0;
  if (!m_pHost->GetEphemerisPosition(&x, &y)) {
    MessageBox("Error", "Ephemeris information has not been attached to the dataset", MessageBoxStyle::kCritical);
    return;
  }
  for (auto& track : *tracks) track->value56 = std::hypot(track->x - x, track->y - y);
  FinishFind();
}

IMG_TRACK* CTrackNavigatorDlg::FindNearestTrack(bool storeAndSort, double x, double y, double maxDist) {
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr || tracks->empty()) return nullptr;
  IMG_TRACK* nearest = nullptr;
  double best = 0;
  // The search walks the whole track list, not the rows, so a track hidden by a filter can be the
  // nearest one.
  for (auto& track : *tracks) {
    const double d = std::hypot(track->x - x, track->y - y);
    if (storeAndSort) track->value56 = d;
    // The first track always seeds best, so its initial 0 is never compared. The strict comparison
    // keeps the earlier track when two are equally far.
    if (nearest == nullptr || d < best) {
      nearest = track.get();
      best = d;
    }
  }
  if (storeAndSort) FinishFind();
  // The limit is inclusive: with maxDist 10 a track at exactly 10 is returned, one at 10.1 is not.
  // The distances have been stored and the table sorted even when the result is null. The refresh
  // rebuilds rows but frees no track, so the pointer stays valid.
  return best > maxDist ? nullptr : nearest;
}

// ---- editing the list

void CTrackNavigatorDlg::MarkSelectedTracks() {
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr) return;
  // Flags of an earlier selection are cleared first; DeleteSelectedTracks removes whatever is
  // flagged, so a leftover flag would delete a track the user did not pick.
  for (auto& track : *tracks) track->selected = 0;
  // Row indexes are turned into flags on the records while m_rows still holds them, since
  // DeleteTracksWhere empties both the rows and the selection before it removes anything.
  for (int row : m_selectedRows) {
    if (row < static_cast<int>(m_rows.size())) m_rows[row].track->selected = 1;
  }
}

bool CTrackNavigatorDlg::DeleteTracksWhere(const std::function<bool(const IMG_TRACK&)>& doomed) {
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr) return false;
  if (IsBusy()) {  // a background job walks the list
    MessageBox("Error", kNavBusyText, MessageBoxStyle::kCritical);
    return false;
  }
  m_rows.clear();  // rows point at the records about to be freed
  m_selectedRows.clear();
  // The remembered pointer is dropped in the same pass that frees its track, so it never refers to
  // a deleted record. On a true return the rows are empty, even if nothing matched, and the caller
  // has to call RefreshTrackTable.
  std::erase_if(*tracks, [&](const std::unique_ptr<IMG_TRACK>& t) {
    const bool remove = doomed(*t);
    if (remove && m_pRememberedTrack == t.get()) m_pRememberedTrack = nullptr;
    return remove;
  });
  // From here CountUnsavedTracks counts the list again.
  m_bTracksSaved = false;
  return true;
}

void CTrackNavigatorDlg::DeleteSelectedTracks() {
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr || tracks->empty() || m_selectedRows.empty()) return;
  // Taken before the deletion, which clears the selection. The set is ordered, so this is the
  // topmost selected row.
  const int first = *m_selectedRows.begin();
  MarkSelectedTracks();
  if (!DeleteTracksWhere([](const IMG_TRACK& t) { return t.selected != 0; })) return;
  RefreshTrackTable();
  // The row above the deleted block is shown next: after deleting rows 5 and 6 it is row 4, and
  // after deleting row 0 it is the new row 0.
  const int row = std::max(first - 1, 0);
  // Null when no row is left, in which case nothing is shown.
  m_pRememberedTrack = row < static_cast<int>(m_rows.size()) ? m_rows[row].track : nullptr;
  m_pHost->HideVerifyTrackWindow();
  if (m_pRememberedTrack != nullptr) ShowAndScroll(row);
}

void CTrackNavigatorDlg::ApplyAutoMask() {
  CImgData* image = ReferenceImage();
  if (image == nullptr) return;
  // The median is cut to a whole number first: 1000.7 gives 1000 and a threshold of 800, so a
  // track on a pixel of 799 goes and one on 800 stays.
  const double threshold = 0.8 * std::trunc(image->GetBackgroundMedian());
  const int width = image->GetWidth(), height = image->GetHeight();
  const uint16_t* pixels = image->GetPixels();
  const bool deleted = DeleteTracksWhere([&](const IMG_TRACK& t) {
    // A track outside the image is deleted too; this test also keeps the pixel index below within
    // the image.
    if (t.x < 0 || t.y < 0 || t.x >= width || t.y >= height) return true;
    // The cast makes the row offset a size_t product, which does not overflow int on large images.
    // With width 100, x 5 and y 2 the index is 205. Without pixel data only the tracks outside the
    // image go.
    return pixels != nullptr && pixels[static_cast<size_t>(t.y) * width + t.x] < threshold;
  });
  // The rows were emptied by the deletion pass, so the table is rebuilt even if every track
  // survived.
  if (deleted) RefreshTrackTable();
}

void CTrackNavigatorDlg::ViewAltAzStats() {
  CImgData* image = ReferenceImage();
  if (image == nullptr) return;
  const ALT_AZ_STATS stats = ComputeAltAzStats(m_pHost->GetTrackList(), image->GetWidth(), image->GetHeight());
  MessageBox("Statistics", FormatAltAzStats(stats).c_str(), MessageBoxStyle::kInfo);
}

void CTrackNavigatorDlg::ToggleAltAzFilter() {
  CImgData* image = ReferenceImage();
  if (image == nullptr) return;
  m_bAltAzFilter = !m_bAltAzFilter;
  ApplyAltAzFilter(m_pHost->GetTrackList(), image->GetWidth(), image->GetHeight(), m_bAltAzFilter);
  RefreshTrackTable();
}

// ---- other actions

void CTrackNavigatorDlg::VerifyTrack() {
  // With only a track file there are no images or star catalogue to wait for, so the request goes
  // straight to the host.
  if (m_pHost->IsTrackFileOnly()) {
    m_pHost->VerifyTrack(GetCurrentTrack());
    return;
  }
  if (IsBusy()) {
    MessageBox("Error", kNavBusyText, MessageBoxStyle::kCritical);
    return;
  }
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr || tracks->empty()) return;
  if (!m_pHost->HasStarCatalog()) {
    // The catalogue set in Settings is loaded for the step that needs it.
    if (!m_pHost->IsLoadingStarCatalog() && m_pHost->IsStarCatalogSet()) m_pHost->LoadStarCatalog();
    // Asked again because the call above may just have started a load. VerifyTrack then returns,
    // and OnStarCatalogLoaded calls it a second time once the stars are there.
    if (m_pHost->IsLoadingStarCatalog()) {
      m_bVerifyAfterCatalogLoad = true;
      return;
    }
    if (!m_pHost->IsStarCatalogSet()) MessageBox("Error", "Please load star catalog first", MessageBoxStyle::kCritical);
    return;
  }
  if (!m_pHost->VerifyTrack(GetCurrentTrack())) ShowNotice("Track verification is not available");
}

void CTrackNavigatorDlg::OnStarCatalogLoaded(bool ok) {
  // All three requests are taken and cleared before any is acted on, so each is answered once and
  // a step run below may raise its flag anew.
  const bool verify = std::exchange(m_bVerifyAfterCatalogLoad, false);
  const bool create = std::exchange(m_bCreateAfterCatalogLoad, false);
  const bool report = std::exchange(m_bReportCatalogLoad, false);
  if (!ok) {
    if (verify || create || report) ShowNotice("Failed to load star catalog");
    return;
  }
  if (report) ShowNotice("Star catalog loaded OK");
  // If both steps were waiting, only the observations are made and the verification is dropped.
  if (create) {
    CreateObservations();
  } else if (verify) {
    // Runs through all its checks again, as the list or the busy state may have changed during the
    // load.
    VerifyTrack();
  }
}

void CTrackNavigatorDlg::OnDoubleClick() {
  // Remembered before the loading test, so the track is kept even when the verification does not
  // start.
  m_pRememberedTrack = GetSelectedTrack();
  if (m_pHost->IsLoadingStarCatalog()) return;
  VerifyTrack();
}

void CTrackNavigatorDlg::LoadStarCatalog() {
  if (m_pHost->IsTrackFileOnly()) {
    MessageBox("Error", kNavNeedsFitsText, MessageBoxStyle::kCritical);
    return;
  }
  m_pHost->LoadStarCatalog();
  // The progress window may lie under the navigator: the end of the load is told here.
  if (m_pHost->IsLoadingStarCatalog()) m_bReportCatalogLoad = true;
}

bool CTrackNavigatorDlg::OptimizeTracks() {
  if (m_pHost->IsTrackFileOnly()) {
    MessageBox("Error", kNavNeedsFitsText, MessageBoxStyle::kCritical);
    return false;
  }
  if (IsBusy()) {
    MessageBox("Error", kNavBusyText, MessageBoxStyle::kCritical);
    return false;
  }
  if (m_rows.empty()) return false;
  m_pHost->HideVerifyTrackWindow();
  m_pRememberedTrack = GetSelectedTrack();
  CImgData* reference = ReferenceImage();
  std::vector<IMG_TRACK*> tracks;
  // Only listed tracks are refined; filtered ones have no row and stay as they are.
  for (const TRACK_NAV_ROW& row : m_rows) tracks.push_back(row.track);
  m_optimizedCount = 0;
  m_optimizeTried = static_cast<int>(tracks.size());
  // Set before the job is queued: while it is up, DeleteTracksWhere refuses and RefreshTrackTable
  // does nothing, which keeps the track pointers handed to the worker valid.
  m_bOptimizing = true;
  m_jobs.Async([this, reference, tracks = std::move(tracks)] {
    if (reference != nullptr) {
      // Counted atomically because the ranges run in parallel; the total is published once, after
      // the loop.
      std::atomic<int> refined{0};
      platform::ParallelFor(tracks.size(), 1, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
          if (VerifyTrack::RefineTrack(*reference, *tracks[i])) ++refined;
        }
      });
      m_optimizedCount = refined.load();
    }
    // Lowered before MSG_TRACKS_UPDATED is posted, whose handler rebuilds the table and would be
    // turned away while busy.
    m_bOptimizing = false;
    PostMessage(MSG_TRACKS_UPDATED, 0, 0);
  });
  return true;
}

void CTrackNavigatorDlg::ApplyTrackFilter() {
  TrackList* tracks = ReferenceTracks();
  if (tracks == nullptr) return;
  const auto filter = m_pHost->LoadActiveTrackFilter();
  for (auto& track : *tracks) {
    track->filtered = 0;
    // Without an active filter every track has just been made visible, which is all that is
    // needed.
    if (!filter) continue;
    // Hidden tracks have no table row, so their motion is taken here rather than from the last listing.
    double speed = 0, pa = 0;
    ::ComputeTrackMotion(ReferenceImage(), *track, &speed, &pa);
    // Stored before the filter is called, since the filter receives only the track and would
    // otherwise judge it by old motion values.
    track->speed = speed;
    track->pa = pa;
    track->filtered = filter(*track) ? 1 : 0;
  }
  RefreshTrackTable();
}

// The designation to download: the number text without blanks and parentheses when it holds a
// letter or digit, else the name cut at " ("; at most 199 characters.
static std::string DownloadDesignation(const OBJ_KNOWN& object) {
  // The field is read up to its full width, as it need not end in a zero byte.
  const std::string number =
      StripBlanksAndParens(std::string(object.number, strnlen(object.number, sizeof object.number)));
  // The cast is needed because isalnum is undefined for negative char values.
  const bool hasDesignationChar =
      std::any_of(number.begin(), number.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  // A number text of "(1234)" gives 1234; one of "( )" is left empty by the stripping, so the name
  // is used instead.
  const std::string designation =
      hasDesignationChar ? number : CutAtParenthesis(std::string(object.name, strnlen(object.name, sizeof object.name)));
  return designation.substr(0, 199);
}

void CTrackNavigatorDlg::DownloadObservations() {
  const IMG_TRACK* track = GetSelectedTrack();
  if (ReferenceImage() == nullptr || track == nullptr) return;
  // DownloadDesignation reads the object through this pointer, so an unmatched track has to stop
  // here.
  if (track->knownObject == nullptr) {
    MessageBox("Error", "The specified track is not associated with a known object", MessageBoxStyle::kCritical);
    return;
  }
  // True only means the download has begun; its end arrives as MSG_OBS_DOWNLOADED, where a wParam
  // of 0 reports failure.
  if (!m_pHost->BeginObservationDownload(DownloadDesignation(*track->knownObject), this)) {
    ShowNotice("Downloading observations is not available");
  }
}
