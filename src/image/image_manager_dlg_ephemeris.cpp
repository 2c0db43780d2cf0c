// The image list's dataset ephemeris: generating it from one of its sources, giving each entry
// its nearest line, following the target, interpolating, and saving and loading it with a run.
#include <cmath>
#include <filesystem>

#include "core/message_box.h"
#include "core/mid_exposure.h"
#include "core/status_log.h"
#include "image/ephemeris_files.h"
#include "image/fits_file_info.h"
#include "image/image_context.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "image/jpl_ephemeris_reply.h"
#include "image/wcs_solution.h"

// Turns an ephemeris source into lines, gives each list entry its nearest line and passes the
// pixel positions on to the loaded images. GenerateEphemeris and LoadDatasetEphemeris fill
// m_listEphemeris, and AssignEphemerisToEntries then copies lines to the entries and to a map by
// file path, from which a list refresh restores them. Following, the viewer offset and the motion
// for stacking read those results. Loaded images and list entries are paired by index, so both
// have to be in the same order.
CImgData* CImageManagerDlg::GetLoadedImage(int index) const {
  const ImageContext* context = GetImageContext();
  if (context == nullptr || index < 0 || index >= context->GetImageCount()) return nullptr;
  return context->GetImage(index);
}

// False means no usable plate solution, but width and height may already hold the frame size by
// then: they are read from the header before the solution is tried. wcs is written only on
// success.
bool CImageManagerDlg::ReadFirstEntryPlate(WCS_SOLUTION* wcs, int* width, int* height) const {
  const IMG_MGR_ENTRY* first = GetFirstEntry();
  int bitpix = 0;
  *width = 0;
  *height = 0;
  if (first == nullptr || !ReadFITSDimensions(first->path, &bitpix, width, height)) return false;
  CImgData scratch;
  scratch.SetContext(GetImageContext());
  if (!scratch.LoadWCSFromFile(first->path)) return false;
  *wcs = *scratch.GetWCS();
  return true;
}

void CImageManagerDlg::GenerateEphemeris(const std::string& path, int kind,
                                         const std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>>* points) {
  // Back to the default before any source is read; the satellite branch and a JPL reply in TLE
  // mode replace it below.
  m_szEphColumnTitle = "EPH_MAG";
  if (m_vecEntries.empty()) return;
  WCS_SOLUTION wcs{};
  int width = 0, height = 0;
  // Without a plate solution the line readers get a null plate, and generation goes on with it.
  const WCS_SOLUTION* plate = ReadFirstEntryPlate(&wcs, &width, &height) ? &wcs : nullptr;
  m_mapEphemerisByPath.clear();

  std::vector<LINE_EPHEMERIS> lines;
  std::string error;
  if (kind == EPH_SOURCE_SATELLITE) {
    if (points != nullptr) {
      for (const auto& result : *points) {
        for (const auto& point : result) lines.push_back(LineFromSatellitePoint(point, plate, width, height));
      }
    }
    m_szEphColumnTitle = "EPH_VIS";
    // The points arrive as one series per result, appended one after the other. Series with times
    // 10, 20 and 15, 25 become 10, 15, 20, 25; lines of equal time keep the order of their series.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  } else if (kind == EPH_SOURCE_JPL) {
    JPL_REPLY_OPTIONS options = JplReplyOptionsFor(GetImageContext());
    if (!ReadJplEphemerisReply(path, options, plate, width, height, lines)) return;
    if (options.tleMode) m_szEphColumnTitle = "EPH_VIS";
  } else if (kind == EPH_SOURCE_ORBIT_FIT) {
    if (!ReadOrbitFitEphemeris(path, plate, width, height, lines, &error)) return;
    // The reader can succeed and still leave a text in error; that text goes to the status log and
    // the lines are used.
    if (!error.empty()) AddStatus0("Ephemeris: " + error, false);
  } else {
    return;
  }

  m_listEphemeris.clear();
  // An unattended run has nobody to close the box, so it goes on without one.
  if (lines.empty() && !IsUnattendedRun()) MessageBox("Info", "No ephemeris was generated.", MessageBoxStyle::kInfo);
  m_listEphemeris = std::move(lines);
  AssignEphemerisToEntries();
  if (kind == EPH_SOURCE_JPL) {
    AddStatus0("LoadEphemeris_JPL_Horizons=[" + std::to_string(m_listEphemeris.size()) + "]", false);
  }
  AfterEphemerisChanged();
  // Sent for generated ephemerides only. Lines that come in through SetDatasetEphemeris, as after
  // loading a saved file, raise just the changed notice in AfterEphemerisChanged.
  if (m_pHost != nullptr) m_pHost->DatasetEphemerisGenerated();
}

std::vector<double> CImageManagerDlg::GetEntryMidExposureTimes() const {
  const MID_EXPOSURE_RULE rule = GetMidExposureRule();
  const ImageTimeReader reader = [this](int index, double* t, double* exposure) {
    const IMG_MGR_ENTRY* entry = GetEntry(index);
    // An observation time of 0 means that the entry has no time; its slot in the result keeps the
    // initial 0.0, so indexes still match the list.
    if (entry == nullptr || entry->obsTime == 0) return false;
    *t = entry->obsTime;
    *exposure = entry->exposure;
    return true;
  };
  std::vector<double> times(static_cast<size_t>(GetCount()), 0.0);
  for (int i = 0; i < GetCount(); ++i) GetImageMidExposureTime(reader, rule, i, &times[static_cast<size_t>(i)]);
  return times;
}

// Works in two passes: first the entries, which needs no loaded images, then the images the host
// has in memory. An empty dataset ephemeris returns at once and changes nothing.
void CImageManagerDlg::AssignEphemerisToEntries() {
  if (m_listEphemeris.empty()) return;
  const std::vector<double> times = GetEntryMidExposureTimes();
  for (int i = 0; i < GetCount(); ++i) {
    IMG_MGR_ENTRY& entry = *m_vecEntries[static_cast<size_t>(i)];
    const double t = times[static_cast<size_t>(i)];
    const int nearest = NearestEphemerisLine(m_listEphemeris, t);
    if (nearest < 0) continue;
    const LINE_EPHEMERIS& line = m_listEphemeris[static_cast<size_t>(nearest)];
    m_mapEphemerisByPath.emplace(entry.path, line);
    // An existing line object is overwritten in place instead of replaced, so whoever shares the
    // pointer sees the new values too.
    if (!entry.ephemeris) entry.ephemeris = std::make_shared<LINE_EPHEMERIS>();
    *entry.ephemeris = line;
  }
  // Image 0 carries the frame table for the whole set, so without it the second pass has nothing
  // to work on.
  CImgData* reference = GetLoadedImage(0);
  if (reference == nullptr) return;
  for (int i = 0; i < GetCount(); ++i) {
    CImgData* image = GetLoadedImage(i);
    const IMG_MGR_ENTRY& entry = *m_vecEntries[static_cast<size_t>(i)];
    if (image == nullptr || !entry.ephemeris) continue;
    image->SetEphemerisXY(entry.ephemeris->pixelX, entry.ephemeris->pixelY);
    // Runs after the position has been set on the image, and only for an index inside the frame
    // count of image 0.
    if (reference->GetFrameTable() != nullptr && i < reference->GetFrameCount()) image->StoreAsFrame(reference, i);
  }
}

// Lookup goes by file path, not index, so it gives the same result before and after a sort. An
// entry whose path is not in the map loses its line, so that it cannot show one that no longer
// belongs to it.
void CImageManagerDlg::RestoreEntryEphemeris() {
  for (auto& entry : m_vecEntries) {
    const auto found = m_mapEphemerisByPath.find(entry->path);
    if (found == m_mapEphemerisByPath.end()) {
      entry->ephemeris.reset();
      continue;
    }
    if (!entry->ephemeris) entry->ephemeris = std::make_shared<LINE_EPHEMERIS>();
    *entry->ephemeris = found->second;
  }
}

void CImageManagerDlg::SetDatasetEphemeris(const std::vector<LINE_EPHEMERIS>& lines) {
  m_listEphemeris = lines;
  AssignEphemerisToEntries();
  AfterEphemerisChanged();
}

void CImageManagerDlg::AfterEphemerisChanged() {
  if (m_pHost != nullptr) m_pHost->DatasetEphemerisChanged();
  m_pView->ReloadTable();
}

bool CImageManagerDlg::GetEntryEphemeris(int index, double* rate, double* angle, double* x, double* y) const {
  // Outputs are zeroed before the lookup, so a caller that ignores the return value reads 0 and
  // not old values.
  for (double* out : {rate, angle, x, y}) {
    if (out != nullptr) *out = 0;
  }
  // For an empty list -1 becomes GetCount() - 1, again -1, which GetEntry answers with null.
  const IMG_MGR_ENTRY* entry = GetEntry(index == -1 ? GetCount() - 1 : index);
  if (entry == nullptr || !entry->ephemeris) return false;
  const LINE_EPHEMERIS& line = *entry->ephemeris;
  if (rate != nullptr) *rate = line.motionRate;
  if (angle != nullptr) *angle = line.motionPA;
  if (x != nullptr) *x = line.pixelX;
  if (y != nullptr) *y = line.pixelY;
  return true;
}

bool CImageManagerDlg::GetFollowPosition(int imageIndex, double* x, double* y) {
  if (m_settings.followObject == 0) return false;
  const CImgData* image = GetLoadedImage(imageIndex);
  double ex = 0, ey = 0;
  if (image == nullptr || !image->GetEphemerisXY(&ex, &ey)) return false;
  // The position is remembered without the offset. ApplyEphemerisOffset subtracts it from the
  // viewer's centre, so a second offset replaces the first instead of adding to it.
  m_dLastEphX = ex;
  m_dLastEphY = ey;
  m_bLastEphSet = true;
  if (m_bOffsetActive) {
    ex += m_dOffsetX;
    ey += m_dOffsetY;
  }
  *x = ex;
  *y = ey;
  return true;
}

bool CImageManagerDlg::RequireDatasetEphemeris(const char* what) const {
  if (!m_listEphemeris.empty()) return true;
  const std::string text = std::string(what) +
                           "\r\nNo ephemeris is attached to the image list. Attach one with Ephemeris->Attach from "
                           "Find_Orb or Ephemeris->Attach From JPL Horizons.";
  MessageBox("Info", text.c_str(), MessageBoxStyle::kInfo);
  return false;
}

void CImageManagerDlg::ApplyEphemerisOffset() {
  if (!RequireDatasetEphemeris("There is no object position to take an offset from.")) return;
  int cx = 0, cy = 0;
  if (m_pHost == nullptr || !m_pHost->GetViewerCenter(&cx, &cy)) {
    MessageBox("Info", "The offset is taken from the image viewer's centre: open the image viewer (View Images) first.",
               MessageBoxStyle::kInfo);
    return;
  }
  // Without a followed position the offset would be the whole centre.
  if (!m_bLastEphSet) {
    MessageBox("Info",
               "The view has not followed the object yet.\r\nWith Follow Object on Selection on, select one image, "
               "centre the view on the object, then apply the offset.",
               MessageBoxStyle::kInfo);
    return;
  }
  // With the object expected at (500, 400) and the viewer centred on (510, 395), the offset is
  // (10, -5); a later image with its object expected at (520, 400) is then centred on (530, 395).
  m_dOffsetX = cx - m_dLastEphX;
  m_dOffsetY = cy - m_dLastEphY;
  m_bOffsetActive = true;
}

void CImageManagerDlg::ResetEphemerisOffset() {
  if (!RequireDatasetEphemeris("There is no ephemeris offset to reset.")) return;
  m_dOffsetX = 0;
  m_dOffsetY = 0;
  m_bOffsetActive = false;
}

bool CImageManagerDlg::InterpolateEphemeris(double t, LINE_EPHEMERIS* out) const {
  return InterpolateEphemerisLines(m_listEphemeris, t, out);
}

// Averages the two observation times as they are, without the mid-exposure rule: 1000 and 1600
// give 1300.
double CImageManagerDlg::GetDatasetMidTime() const {
  const ImageContext* context = GetImageContext();
  if (context == nullptr) return 0;
  const CImgData* first = GetLoadedImage(0);
  // With no images loaded the index is -1, which gives null and so the result 0.
  const CImgData* last = GetLoadedImage(context->GetImageCount() - 1);
  if (first == nullptr || last == nullptr) return 0;
  return (first->GetObsTime() + last->GetObsTime()) / 2;
}

// The return value has to be checked before the outputs are used: the four rates are written
// before the interpolation, so they can be set even when the result is false. With quiet no
// message is shown.
bool CImageManagerDlg::GetEphemerisMotion(double* rateX0, double* rateY0, double* rateX1, double* rateY1, double* x,
                                          double* y, bool quiet, LINE_EPHEMERIS* out) {
  const CImgData* reference = GetLoadedImage(0);
  if (reference == nullptr) return false;
  if (!reference->HasWCS()) {
    if (!quiet) MessageBox("Error", "First image lacks WCS information -- please plate solve it", MessageBoxStyle::kCritical);
    return false;
  }
  int first = 0, last = 0;
  // With no row or a single row selected this gives the whole list, because motion needs a span
  // between two images.
  GetSelection(&first, &last, true);
  const CImgData* firstImage = GetLoadedImage(first);
  const CImgData* lastImage = GetLoadedImage(last);
  const IMG_MGR_ENTRY* firstEntry = GetEntry(first);
  const IMG_MGR_ENTRY* lastEntry = GetEntry(last);
  if (firstImage == nullptr || lastImage == nullptr || firstEntry == nullptr || lastEntry == nullptr) return false;
  const MID_EXPOSURE_RULE rule = GetMidExposureRule();
  double t0 = firstImage->GetObsTime();
  double t1 = lastImage->GetObsTime();
  // Both times are shifted in place to mid-exposure, the same rule by which the entries got their
  // lines, so the midpoint below is on the same time base.
  ToMidExposure(&t0, rule, firstImage->GetExposure());
  ToMidExposure(&t1, rule, lastImage->GetExposure());
  // Without the dataset's ephemeris over the range there is no motion to stack along; a command
  // the user chose says so.
  const auto noEphemeris = [quiet] {
    if (!quiet) {
      MessageBox("Error",
                 "Please attach ephemeris to the dataset.  Refer to the Ephemeris menu from the \"Image Manager\" window.",
                 MessageBoxStyle::kCritical);
    }
    return false;
  };
  if (!firstEntry->ephemeris || !lastEntry->ephemeris) return noEphemeris();
  const LINE_EPHEMERIS& a = *firstEntry->ephemeris;
  const LINE_EPHEMERIS& b = *lastEntry->ephemeris;
  // A motion rate of 0 counts as no ephemeris: the results are seconds per pixel, which have no
  // finite value for a target that does not move.
  if (a.motionRate == 0 || b.motionRate == 0) return noEphemeris();
  // Both ends are converted with the first image's plate solution, so the two pairs of rates share
  // one pixel grid.
  reference->MotionToPixelRates(a.motionRate, a.motionPA, rateX0, rateY0);
  reference->MotionToPixelRates(b.motionRate, b.motionPA, rateX1, rateY1);
  LINE_EPHEMERIS middle{};
  // The position belongs to the middle of the selected span: mid-exposures at 100 s and 700 s ask
  // for the line at 400 s.
  if (!InterpolateEphemeris((t0 + t1) / 2, &middle)) return noEphemeris();
  *x = middle.pixelX;
  *y = middle.pixelY;
  if (out != nullptr) *out = middle;
  return true;
}

// False is also the normal answer in an attended session, where nothing is written.
bool CImageManagerDlg::SaveDatasetEphemerisIfAny(const std::string& folder) {
  if (m_listEphemeris.empty() || !IsUnattendedRun() || folder.empty()) return false;
  // A file that cannot be written is skipped without a notice.
  return WriteDatasetEphemeris(DatasetEphemerisPath(folder), m_listEphemeris, nullptr);
}

bool CImageManagerDlg::LoadDatasetEphemeris(const std::string& trackFilePath) {
  const std::string folder = std::filesystem::path(trackFilePath).parent_path().string();
  std::vector<LINE_EPHEMERIS> lines;
  // A bare file name has no parent folder and is looked up in the current directory. Lines are
  // read into a local list, so a failed read leaves the present dataset ephemeris untouched.
  if (!ReadDatasetEphemeris(DatasetEphemerisPath(folder.empty() ? "." : folder), lines, nullptr)) return false;
  SetDatasetEphemeris(lines);
  return true;
}
