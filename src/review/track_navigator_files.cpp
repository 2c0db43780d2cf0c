// The track navigator's track files and CSV lists: what goes into a save, the automatic save after
// a run, and CSV export of all, known and unknown tracks.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/path_utils.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "review/track_navigator_dlg.h"
#include "tracking/track_file.h"

namespace {

// The first count tracks (-1: all), those with a known object and those without; with renumber
// each track's number becomes its position from 0.
void SplitForExport(TrackList& tracks, int count, bool renumber, std::vector<IMG_TRACK*>* all,
                    std::vector<IMG_TRACK*>* known, std::vector<IMG_TRACK*>* unknown) {
  // A count above the list size is cut to that size, and 0 leaves all three outputs empty.
  const size_t n = count < 0 ? tracks.size() : std::min(tracks.size(), static_cast<size_t>(count));
  for (size_t i = 0; i < n; ++i) {
    IMG_TRACK* track = tracks[i].get();
    // This writes to the host's own track, not to a copy, so the new number remains after the
    // export. The pointers collected below are borrowed and hold only while the list keeps its
    // tracks.
    if (renumber) track->trackNumber = static_cast<int32_t>(i);
    all->push_back(track);
    (track->knownObject != nullptr ? known : unknown)->push_back(track);
  }
}

}  // namespace

// The leading :: selects the global function; without it the call would find this member and
// recurse without end.
bool TrackNavigatorHost::IsUnattended() { return ::IsUnattended(); }

bool TrackNavigatorHost::SaveTrackFiles(const TRACK_SAVE_REQUEST& request, std::string* error) {
  TrackFile file;
  // Negative sizes are raised to 0 before the unsigned cast, which would otherwise turn -1 into
  // 4294967295. Width and height get the same treatment.
  file.SetNumImages(static_cast<uint32_t>(std::max(request.imageCount, 0)));
  file.SetThreshold(static_cast<uint16_t>(request.backgroundLevel));
  file.SetMinThreshold(static_cast<uint16_t>(request.minThreshold));
  file.SetSensitivity(request.sensitivity);
  file.SetStartTime(request.startTime);
  file.SetExposure(request.exposure);
  file.SetWidth(static_cast<uint32_t>(std::max(request.width, 0)));
  file.SetHeight(static_cast<uint32_t>(std::max(request.height, 0)));
  if (request.hasWCS) file.SetWCS(request.wcs);
  // The request holds the shared pointer for the whole call, so this raw pointer, which may be
  // null, stays valid until SaveSplit returns.
  file.SetMetadata(request.metadata.get());
  // TrackList owns its elements through unique_ptr, so each track of the const request is copied
  // to the heap. The list sits at function scope to outlive the SaveSplit call.
  TrackList tracks;
  for (const IMG_TRACK& track : request.tracks) tracks.push_back(std::make_unique<IMG_TRACK>(track));
  file.SetTracks(tracks);
  file.SetFileNames(request.imageFileNames);
  file.SetChecksum(request.checksum);
  return file.SaveSplit(request.pathAll, request.pathKnown, request.pathUnknown, *error, request.count,
                        request.renumber);
}

double TrackNavigatorHost::GetUtcNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The directory comes without a trailing slash, since the name brings its own. For "/data" and
// 86400.9 the floor gives 86400, hence "/data/tracks_19700102_000000.trk". Two calls within the
// same second produce the same name.
std::string AutoSaveTrackFileName(const std::string& directory, double utcSeconds) {
  const std::time_t t = static_cast<std::time_t>(std::floor(utcSeconds));
  std::tm utc{};
  gmtime_r(&t, &utc);
  char name[64];
  std::snprintf(name, sizeof name, "/tracks_%i%02i%02i_%02i%02i%02i.trk", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return directory + name;
}

// Gathers everything into a request by value, so the host's writer needs neither the image nor the
// live list. Returns false silently without a reference image, while a writer failure is shown as
// a notice first.
bool CTrackNavigatorDlg::SaveTracks(const std::string& path, const std::string& pathKnown,
                                    const std::string& pathUnknown, int count) {
  TRACK_SAVE_REQUEST request;
  // Interactive saves keep the existing track numbers, unlike ExportCSV, which renumbers on every
  // call.
  request.renumber = m_pHost->IsUnattended() || m_pHost->IsCmdLineReviewActive();
  CImgData* image = ReferenceImage();
  if (image == nullptr) return false;
  request.pathAll = path;
  request.pathKnown = pathKnown;
  request.pathUnknown = pathUnknown;
  request.count = count;
  for (const auto& track : m_pHost->GetTrackList()) request.tracks.push_back(*track);
  request.metadata = m_pHost->GetTrackerMetadata();
  request.imageCount = m_pHost->GetImageCount();
  request.backgroundLevel = image->GetThreshold();
  request.minThreshold = image->GetMinThreshold();
  request.sensitivity = image->GetSensitivity();
  request.startTime = image->GetObsTime();
  request.exposure = image->GetExposure();
  request.width = image->GetWidth();
  request.height = image->GetHeight();
  request.hasWCS = image->HasWCS();
  request.wcs = *image->GetWCS();
  for (const std::string& imagePath : m_pHost->GetImagePaths()) request.imageFileNames.push_back(GetPathFilename(imagePath));
  request.checksum = m_pHost->GetLastImageChecksum();
  std::string error;
  if (!m_pHost->SaveTrackFiles(request, &error)) {
    ShowNotice(error);
    return false;
  }
  // Part of the tracks (count) or of the kinds in a file keeps the rest unsaved.
  if (count < 0) m_bTracksSaved = true;
  return true;
}

void CTrackNavigatorDlg::SaveTracksFromMenu(const std::string& path) {
  if (SaveTracks(path, "", "", -1)) MessageBox("Info", "Save OK", MessageBoxStyle::kInfo);
}

// The file lands beside the first image. The result is not passed on: a writer failure surfaces
// through the notice in SaveTracks, and success marks the tracks as saved because count is -1.
void CTrackNavigatorDlg::AutoSaveTracks() {
  std::string first;
  if (!m_pHost->GetFirstImagePath(&first)) return;
  SaveTracks(AutoSaveTrackFileName(GetPathDirectory(first), m_pHost->GetUtcNow()), "", "", -1);
}

bool CTrackNavigatorDlg::ExportCSV(const std::string& path, const std::string& pathKnown,
                                   const std::string& pathUnknown, int count, bool fromMenu) {
  CImgData* image = ReferenceImage();
  if (image == nullptr) return false;
  std::vector<IMG_TRACK*> all, known, unknown;
  SplitForExport(m_pHost->GetTrackList(), count, true, &all, &known, &unknown);
  TRACK_CSV_CONTEXT context;
  context.reference = image;
  context.imageTimes = m_pHost->GetImageTimes();
  context.measureFlux = m_pHost->GetFluxMeasure();
  const std::pair<const std::string*, const std::vector<IMG_TRACK*>*> targets[] = {
      {&path, &all}, {&pathKnown, &known}, {&pathUnknown, &unknown}};
  // Files are written in the order all, known, unknown, and the first failure ends the export,
  // leaving files already written in place. An empty path skips its list.
  for (const auto& [target, list] : targets) {
    if (target->empty()) continue;
    SETTINGS_TRACK_NAVIGATOR settings;
    LoadSettingsTrackNavigator(settings);
    if (!WriteTrackCSV(*target, *list, context, TrackCsvColumns(settings, fromMenu))) return false;
  }
  return true;
}

void CTrackNavigatorDlg::ExportCSVFromMenu(const std::string& path) {
  // With flux columns the export runs as a background job; otherwise it runs right here. Both
  // routes end in MSG_EXPORT_RESULT with 1 or 0, so the outcome is handled in one place.
  if (m_settings.includeFlux != 0) {
    // exchange tests and sets the flag in one atomic step, so a second request is refused until
    // the running job clears it.
    if (m_bCsvExportRunning.exchange(true)) {
      MessageBox("Error", "CSV export in progress -- please wait.", MessageBoxStyle::kCritical);
      return;
    }
    // Written only after the flag is won, so no running job can be reading the member. The path is
    // cut to 4095 characters.
    m_csvExportPath = path.substr(0, 4095);
    // The job captures this and works on the dialog's members, so the dialog must outlive it.
    m_jobs.Async([this] {
      const bool ok = ExportCSV(m_csvExportPath, "", "", -1, true);
      // Cleared before the result is posted, so that a new export can already start when the
      // message is handled.
      m_bCsvExportRunning = false;
      PostMessage(MSG_EXPORT_RESULT, ok ? 1 : 0, 0);
    });
    return;
  }
  HandleMessage(MSG_EXPORT_RESULT, ExportCSV(path, "", "", -1, true) ? 1 : 0, 0);
}
