// The known-objects window's logic: placing, listing, filtering and the row actions.
#include "orbits/known_objects_dlg.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/astro_math.h"
#include "core/elements_entry.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "orbits/chosen_comet_name.h"
#include "orbits/element_columns.h"
#include "orbits/findorb_client.h"
#include "orbits/known_objects_csv.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_filter_known_obj.h"

namespace {

// The place in the image's array pixels (pixel i centred on i): the plate solution's coordinates
// count the first pixel's centre as 1.
std::array<double, 2> KnownObjectArrayPixel(const CImgData& image, double ra, double dec) {
  std::array<double, 2> pixel{};
  image.SkyToArrayPixel(ra, dec, &pixel[0], &pixel[1]);
  return pixel;
}

}  // namespace

// The view may be null and is tested before use. The host is called without a test, so it must
// exist and outlive this window.
CKnownObjectsDlg::CKnownObjectsDlg(KnownObjectsHost* host, KnownObjectsView* view)
    : m_pHost(host), m_pView(view), m_settings(MakeDefaultKnownObjectsSettings()) {}

CKnownObjectsDlg::~CKnownObjectsDlg() { CloseListingFile(); }

// True means only that the computation was started; the objects arrive later through
// HandleMessage, which calls PlaceResults. On failure a waiting listing is ended at once, so the
// host still gets its answer.
bool CKnownObjectsDlg::Init() {
  LoadKnownObjectsSettings(m_settings);
  // Must be settled before the computation starts, because PlaceResults decides by it whether to
  // write the listing and report its end.
  m_bCsvMode = m_pHost->HasViewer() && m_pHost->IsImgKnownObjListingActive();
  if (m_pHost->BeginFieldPositions(this)) return true;
  EndListingUnstarted();
  return false;
}

void CKnownObjectsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_OBS_DOWNLOADED) {
    if (wParam == 0) {
      MessageBox("Error", "Download failed", MessageBoxStyle::kCritical);
    } else {
      m_pHost->ShowDownloadedObservations(lParam);
    }
    return;
  }
  if (code != MSG_MPCORB_LOADED) return;
  switch (lParam) {
    case kMpcorbPositionsComputed:
      // wParam carries the job's address, so the job has to live until this call returns.
      if (const auto* job = reinterpret_cast<const OBJ_KNOWN_JOB*>(wParam)) PlaceResults(job->results);
      break;
    case kMpcorbLoadFinished:
      // The store had to load first; now the places can be computed.
      if (!m_pHost->BeginFieldPositions(this)) EndListingUnstarted();
      break;
    case kMpcorbFileNotOpened:
    case kMpcorbLoadAborted:
      EndListingUnstarted();
      break;
    default:
      break;
  }
}

// Does nothing outside listing mode, so each failure path can call it. The mode is cleared before
// the host is told, so a second failure message does not report the end twice.
void CKnownObjectsDlg::EndListingUnstarted() {
  if (!m_bCsvMode) return;
  m_bCsvMode = false;
  m_pHost->AddStatusLine("Known objects: the position computation could not start");
  m_pHost->EndImgKnownObjListing(false);
}

bool CKnownObjectsDlg::OpenListingFile() {
  // Cleared first, so a file that cannot be opened counts as not written. PlaceResults ignores the
  // return value and goes by m_pCsvFile and this flag.
  m_bCsvWritten = false;
  const std::string path = m_pHost->GetImgKnownObjOutputPath();
  m_pCsvFile = std::fopen(path.c_str(), "wb");
  if (m_pCsvFile == nullptr) {
    m_pHost->AddStatusLine("Known objects: unable to open [" + path + "] for writing");
    return false;
  }
  // The flag becomes true here; a later failed write or close turns it false, and nothing sets it
  // back during the same listing.
  m_bCsvWritten = std::fputs(kImgKnownObjCsvHeader, m_pCsvFile) >= 0;
  return true;
}

void CKnownObjectsDlg::CloseListingFile() {
  if (m_pCsvFile == nullptr) return;
  // Buffered text may reach the disk only now, so a full disk can first show up here. PlaceResults
  // therefore closes the file before it reads the flag.
  if (std::fclose(m_pCsvFile) != 0) m_bCsvWritten = false;
  m_pCsvFile = nullptr;
}

// Converts the results, keeps those that fall inside the first image, writes the listing if one is
// wanted, then filters and refreshes. Without a first image the earlier objects stay and a waiting
// listing is reported as failed.
void CKnownObjectsDlg::PlaceResults(const ObjKnownResults& results) {
  std::vector<std::unique_ptr<OBJ_KNOWN>> converted;
  ResultsToObjKnownVector(results, &converted);
  const CImgData* first = m_pHost->GetFirstImage();
  if (first != nullptr) {
    m_objects.clear();
    // m_shown holds plain pointers to objects owned by m_objects, so it has to be emptied along
    // with it; ApplyFilterAndRefresh fills it again.
    m_shown.clear();
    if (m_bCsvMode) OpenListingFile();
    for (const auto& record : converted) {
      // These records pass IsKnownObjectCandidate at any distance, but they are not listed as
      // objects.
      if (record->source_key == kElementsSourceUncertainty) continue;
      int x = -1;
      int y = -1;
      if (!first->SkyToPixelInImage(record->ra, record->dec, &x, &y)) continue;
      auto placed = std::make_unique<OBJ_KNOWN>(*record);
      placed->x = x;
      placed->y = y;
      // The name is changed before the listing line is built, so the file and the table show the
      // same text.
      std::string name = KnownObjectNameText(*placed);
      CutAtParenthesis(&name);
      CopyToField(placed->name, sizeof placed->name, name);
      m_objects.push_back(std::move(placed));
      if (m_pCsvFile != nullptr) {
        // The size after the insertion is the item number, so skipped results leave no gaps. The
        // filter runs only after this loop, so the listing also holds objects that the table will
        // hide.
        const std::string line = ImgKnownObjCsvLine(static_cast<int>(m_objects.size()), *m_objects.back());
        if (std::fputs(line.c_str(), m_pCsvFile) < 0) m_bCsvWritten = false;
      }
    }
  }
  CloseListingFile();
  ApplyFilterAndRefresh();
  if (m_bCsvMode) {
    // One listing for each Init: with the mode cleared, later results only fill the table.
    m_bCsvMode = false;
    m_pHost->EndImgKnownObjListing(first != nullptr && m_bCsvWritten);
  }
}

void CKnownObjectsDlg::ApplyFilterAndRefresh() {
  if (m_settings.applyFilter) {
    SETTINGS_FILTER_KNOWN_OBJ filter;
    // Loaded afresh at each call, so a changed filter takes effect the next time this runs.
    LoadFilterKnownObj(filter);
    for (auto& object : m_objects) ApplyKnownObjectFilter(filter, *object);
  } else {
    // Clears the filter's bit alone; what the user toggled is kept.
    for (auto& object : m_objects) object->flags &= ~kObjKnownFilteredOut;
  }
  // Rebuilding renumbers the rows: a row number taken before this point may afterwards mean
  // another object or none.
  m_shown.clear();
  for (auto& object : m_objects) {
    if ((object->flags & kObjKnownFilteredOut) == 0) m_shown.push_back(object.get());
  }
  if (m_pView != nullptr) m_pView->RefreshTable();
  m_pHost->RedrawViewer();
}

// Saves and redraws only. A change of applyFilter reaches the rows when ApplyFilterAndRefresh
// runs.
void CKnownObjectsDlg::SettingsChanged() {
  SaveKnownObjectsSettings(m_settings);
  m_pHost->RedrawViewer();
}

// The row actions go through this check, so -1 or a row left over from a longer list gives null
// and not a stray access.
const OBJ_KNOWN* CKnownObjectsDlg::ShownObject(int row) const {
  if (row < 0 || row >= static_cast<int>(m_shown.size())) return nullptr;
  return m_shown[static_cast<size_t>(row)];
}

void CKnownObjectsDlg::ToggleRows(const std::vector<int>& rows) {
  if (rows.empty()) {
    m_pHost->AddStatusLine("No selection.");
    return;
  }
  for (const int row : rows) {
    // The flag is flipped, so a row given twice ends as it began. The cast is allowed because
    // PlaceResults creates the objects as non-const.
    if (const OBJ_KNOWN* object = ShownObject(row)) const_cast<OBJ_KNOWN*>(object)->flags ^= kObjKnownUserToggled;
  }
  if (m_pView != nullptr) m_pView->RefreshTable();
  m_pHost->RedrawViewer();
}

void CKnownObjectsDlg::ResetToggle() {
  for (auto& object : m_objects) object->flags &= ~kObjKnownUserToggled;
  ApplyFilterAndRefresh();
}

// Gives the moment to which the placed x and y are taken to belong. On false *t is left as it was.
bool CKnownObjectsDlg::GetSetMidTime(double* t) {
  const CImgData* first = m_pHost->GetFirstImage();
  const CImgData* last = m_pHost->GetLastImage();
  if (first == nullptr || last == nullptr) return false;
  MidTimeOfPair(m_pHost->GetTimeRule(), t, first->GetObsTime(), last->GetObsTime(), first->GetExposure(),
                last->GetExposure());
  return true;
}

bool CKnownObjectsDlg::ObjectRates(const OBJ_KNOWN& object, double* rateX, double* rateY) {
  const CImgData* first = m_pHost->GetFirstImage();
  if (first == nullptr) return false;
  first->MotionToPixelRates(object.speed, object.pa, rateX, rateY);
  return true;
}

namespace {

// The pixel offset of dt seconds at rate seconds per pixel (none for a motion without that axis).
double KnownMotionOffset(double dt, double rate) {
  // The rate is time per pixel, hence the division: 600 s at -20 s per pixel gives -30 pixels. A
  // zero or infinite rate stands for no motion along that axis.
  return rate != 0 && std::isfinite(rate) ? dt / rate : 0.0;
}

}  // namespace

void CKnownObjectsDlg::SelectRow(int row) {
  const OBJ_KNOWN* object = ShownObject(row);
  if (object == nullptr) return;
  if (m_settings.autoStackOnHighlight) {
    ViewStackedImage(row);
    return;
  }
  if (m_pHost->GetFirstImage() == nullptr || !m_pHost->HasViewer()) return;
  // The call returns which frame is now displayed, and that frame's mid-time is needed below.
  const int shown = m_pHost->ShowPlainFrame();
  double rateX = 0;
  double rateY = 0;
  double setMid = 0;
  double shownMid = 0;
  if (!ObjectRates(*object, &rateX, &rateY) || !GetSetMidTime(&setMid) || !m_pHost->GetImageMidTime(shown, &shownMid)) {
    return;
  }
  // The object has moved between the middle of the set and the shown frame. A frame before the
  // middle gives a negative dt and shifts the centre back along the motion.
  const double dt = shownMid - setMid;
  m_pHost->CenterViewerOn(static_cast<int>(object->x + KnownMotionOffset(dt, rateX)),
                          static_cast<int>(object->y + KnownMotionOffset(dt, rateY)));
}

void CKnownObjectsDlg::ViewStackedImage(int row) {
  const OBJ_KNOWN* object = ShownObject(row);
  const CImgData* first = m_pHost->GetFirstImage();
  if (object == nullptr || first == nullptr || !first->HasWCS() || !m_pHost->HasViewer()) return;
  double rateX = 0;
  double rateY = 0;
  // The result needs no test: ObjectRates fails only without a first image, which was checked
  // above.
  ObjectRates(*object, &rateX, &rateY);
  const bool allImages = m_settings.stackSelected == 0;
  if (!m_pHost->StackAlongMotion(allImages, rateX, rateY)) return;
  if (allImages) {
    // A stack of all images needs no time shift. The place is computed again from the sky position
    // because the stored x and y are whole pixels, and it is rounded to the nearest pixel.
    const auto pixel = KnownObjectArrayPixel(*first, object->ra, object->dec);
    m_pHost->CenterViewerOn(static_cast<int>(std::lround(pixel[0])), static_cast<int>(std::lround(pixel[1])));
    return;
  }
  double setMid = 0;
  double selectionMid = 0;
  if (!GetSetMidTime(&setMid) || !m_pHost->GetSelectionMidTime(&selectionMid)) return;
  // A stack of selected images is centred for the selection's own mid-time, so the object is moved
  // on from the middle of the whole set.
  const double dt = selectionMid - setMid;
  m_pHost->CenterViewerOn(static_cast<int>(object->x + KnownMotionOffset(dt, rateX)),
                          static_cast<int>(object->y + KnownMotionOffset(dt, rateY)));
}

void CKnownObjectsDlg::AddToTrackNavigator(const std::vector<int>& rows) {
  const CImgData* first = m_pHost->GetFirstImage();
  // Placing a track needs the sky-to-pixel conversion of a plate solution, so without one no row
  // is added.
  if (first == nullptr || !first->HasWCS()) return;
  for (const int row : rows) {
    const OBJ_KNOWN* object = ShownObject(row);
    if (object == nullptr) continue;
    double rateX = 0;
    double rateY = 0;
    ObjectRates(*object, &rateX, &rateY);
    // Passed on unrounded, so the track starts from the exact computed place and not from the
    // whole pixels of the table.
    const auto pixel = KnownObjectArrayPixel(*first, object->ra, object->dec);
    m_pHost->AddTrackForObject(*object, pixel[0], pixel[1], rateX, rateY);
  }
}

void CKnownObjectsDlg::DownloadObservations(int row, bool neocp) {
  const OBJ_KNOWN* object = ShownObject(row);
  if (object == nullptr) return;
  // This window is named as the receiver; the outcome is handled in HandleMessage under
  // MSG_OBS_DOWNLOADED.
  m_pHost->BeginObservationDownload(*object, neocp, this);
}

void CKnownObjectsDlg::ApplyObjectInformation(int row) {
  const OBJ_KNOWN* object = ShownObject(row);
  if (object == nullptr) return;
  StoreChosenCometName(*object);
  auto job = std::make_unique<EPHEMERIS_JOB>();
  FindOrbClient::FillEphemerisJobFromObject(job.get(), *object);
  // Set after the fill, so it holds whatever the fill may have put there.
  job->kind = kEphemerisViewer;
  // Ownership goes to the host; job is null from here on.
  m_pHost->QueueEphemerisJob(std::move(job));
}

bool CKnownObjectsDlg::ExportCsv(const std::string& path) {
  std::vector<const OBJ_KNOWN*> objects;
  // All placed objects are passed in their placing order, hidden ones included;
  // WriteKnownObjectsExport leaves those out.
  for (const auto& object : m_objects) objects.push_back(object.get());
  if (WriteKnownObjectsExport(path, objects)) return true;
  MessageBox("Error", "Unable to open file for writing", MessageBoxStyle::kCritical);
  return false;
}
