// The image list: entries, refresh, tiles and settings.
#include "image/image_manager_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/mid_exposure.h"
#include "image/ephemeris_result_file.h"
#include "image/fits_frame.h"
#include "image/image_file_adder.h"
#include "image/image_context.h"
#include "image/image_file_list.h"
#include "image/image_list_texts.h"
#include "image/img_data.h"

// Keeps the image entries in one vector and derives the table values and tile texts from it. Paths
// reach the file adder through AddFiles, which AddDirectory and AddFilesByName also use.
// RefreshEntries then re-reads the files, restores each entry's ephemeris line, sorts by time and
// renumbers, and finally updates the tiles and the view. AddEntry, ClearEntries and RemoveMarked
// leave list numbers, time differences and tiles as they were, so a refresh has to follow them.
// Display goes through m_pView, which is the plain view while no window is attached.
CImageManagerDlg::CImageManagerDlg() { ResetImgMgrSettings(m_settings); }

CImageManagerDlg::~CImageManagerDlg() = default;

void CImageManagerDlg::HandleMessage(int code, int64_t, int64_t) {
  if (code == MSG_EPHEMERIS_READY) GenerateEphemeris(GetOnlineFindOrbResultPath(), EPH_SOURCE_ORBIT_FIT);
}

ImageContext* CImageManagerDlg::GetImageContext() const { return m_pHost ? m_pHost->GetImageContext() : nullptr; }

MID_EXPOSURE_RULE CImageManagerDlg::GetMidExposureRule() const {
  const ImageContext* context = GetImageContext();
  return context ? context->GetMidExposureRule() : MID_EXPOSURE_RULE{};
}

// Replacing null by the plain view keeps m_pView non-null, which is why the other methods call it
// without a test.
void CImageManagerDlg::AttachView(ImageManagerView* view) { m_pView = view ? view : &m_plainView; }

void CImageManagerDlg::AttachWindow(ImageManagerView* view) {
  AttachView(view);
  LoadSettings();
  UpdateInfoPanel();
}

void CImageManagerDlg::EnableReset(bool enable) {
  m_bResetEnabled = enable;
  m_pView->EnableResetButton(enable);
}

// The list keeps ownership. A sort moves only the owning pointers, so an entry's address survives
// RefreshEntries while its index may change; removing the entry ends the pointer's life.
IMG_MGR_ENTRY* CImageManagerDlg::GetEntry(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_vecEntries[static_cast<size_t>(index)].get();
}

bool CImageManagerDlg::GetPath(int index, std::string& out) const {
  const IMG_MGR_ENTRY* entry = GetEntry(index);
  if (!entry) return false;
  out = entry->path;
  return true;
}

void CImageManagerDlg::AddEntry(std::unique_ptr<IMG_MGR_ENTRY> entry) {
  if (entry) m_vecEntries.push_back(std::move(entry));
}

void CImageManagerDlg::ClearEntries() { m_vecEntries.clear(); }

void CImageManagerDlg::ClearList() {
  ClearEntries();
  m_pView->DeselectAll();
  m_pView->ReloadTable();
  UpdateInfoPanel();
  m_pView->ListChanged();
}

void CImageManagerDlg::SetRemoveMarkForAll(bool mark) {
  for (auto& entry : m_vecEntries) entry->removeMark = mark;
}

void CImageManagerDlg::RemoveMarked() {
  std::erase_if(m_vecEntries, [](const auto& entry) { return entry->removeMark; });
  // Rows after a removed entry move up, so a kept selection would point at other images.
  m_pView->DeselectAll();
}

namespace {

bool HasValidDimensions(const IMG_MGR_ENTRY& e) {
  return e.width >= kMinFrameSide && e.width <= kMaxFrameSide && e.height >= kMinFrameSide && e.height <= kMaxFrameSide;
}

}  // namespace

bool CImageManagerDlg::AreDimensionsValid(std::string* firstInvalid) const {
  for (const auto& e : m_vecEntries) {
    if (HasValidDimensions(*e)) continue;
    if (firstInvalid != nullptr) *firstInvalid = e->path;
    return false;
  }
  return true;
}

void CImageManagerDlg::GetDimensionSummary(bool* sameSize, bool* sameBitpix, int* maxWidth, int* maxHeight) const {
  *sameSize = true;
  *sameBitpix = true;
  *maxWidth = -1;
  *maxHeight = -1;
  for (const auto& e : m_vecEntries) {
    // Taking front() inside the loop means that it is not reached for an empty list.
    const IMG_MGR_ENTRY& first = *m_vecEntries.front();
    if (e->width != first.width || e->height != first.height) *sameSize = false;
    if (e->bitpix != first.bitpix) *sameBitpix = false;
    *maxWidth = std::max(*maxWidth, e->width);
    *maxHeight = std::max(*maxHeight, e->height);
  }
}

const IMG_MGR_ENTRY* CImageManagerDlg::FirstEntryOfOtherSize() const {
  for (const auto& e : m_vecEntries) {
    const IMG_MGR_ENTRY& first = *m_vecEntries.front();
    if (e->width != first.width || e->height != first.height) return e.get();
  }
  return nullptr;
}

void CImageManagerDlg::ToggleFollowObject() {
  m_settings.followObject = m_settings.followObject ? 0 : 1;
  // Saved before the message below, so the new setting is on disk whatever the user is told; a
  // missing ephemeris does not switch it back.
  SaveSettings();
  if (m_settings.followObject) RequireDatasetEphemeris("Follow Object on Selection is on, but the view has no object to follow.");
}

bool CImageManagerDlg::AddFiles(CWnd* notify, int msgCode, std::vector<std::string> paths, bool wait) {
  AddImageFiles(this, paths, notify, msgCode, wait);
  return true;
}

void CImageManagerDlg::AddDirectory(CWnd* notify, int msgCode, const std::string& folder) {
  std::vector<std::string> paths;
  for (const std::string& name : GetDirectoryContents(folder, true)) {
    const std::string path = folder + "/" + name;
    if (IsAcceptedImageFile(path)) paths.push_back(path);
  }
  AddFiles(notify, msgCode, std::move(paths), false);
}

bool CImageManagerDlg::AddFilesByName(CWnd* notify, int msgCode, const std::string& folder,
                                      const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    paths.push_back(folder + "/" + name);
    // Returning here, before AddFiles is reached, makes the call all or nothing: one missing name
    // and no file is added.
    if (!FileExists(paths.back())) return false;
  }
  return AddFiles(notify, msgCode, std::move(paths), false);
}

void CImageManagerDlg::RefreshEntries() {
  // Cleared first because the empty list returns early; otherwise the host would keep the flag of
  // images that are gone.
  if (m_pHost) m_pHost->SetAnyImageIsStack(false);
  if (m_vecEntries.empty()) {
    UpdateInfoPanel();
    m_pView->ReloadTable();
    m_pView->ListChanged();
    return;
  }
  const MID_EXPOSURE_RULE rule = GetMidExposureRule();
  CImgData scratch;
  bool anyStack = false;
  // The read stands on the left of || on purpose: the other way round, the first stack found would
  // short-circuit the rest and leave those files unread.
  for (auto& entry : m_vecEntries) anyStack = ReadEntryFromFile(*entry, scratch, rule) || anyStack;
  RestoreEntryEphemeris();
  // Stable, so entries with equal times keep their previous order from one refresh to the next.
  std::stable_sort(m_vecEntries.begin(), m_vecEntries.end(),
                   [](const auto& a, const auto& b) { return a->obsTime < b->obsTime; });
  // Bound after the sort, since elapsed times count from the earliest entry.
  const IMG_MGR_ENTRY& first = *m_vecEntries.front();
  m_bSameBitpix = true;
  for (size_t i = 0; i < m_vecEntries.size(); ++i) {
    IMG_MGR_ENTRY& entry = *m_vecEntries[i];
    entry.listIndex = static_cast<int>(i);
    // Delta runs from start to start, while elapsed includes the first exposure. With starts at 0
    // s and 120 s and a first exposure of 60 s, the rows show delta 0 and 2 minutes and elapsed 1
    // and 3 minutes.
    entry.deltaMinutes = i == 0 ? 0.0 : (entry.obsTime - m_vecEntries[i - 1]->obsTime) / 60.0;
    entry.elapsedMinutes = (entry.obsTime - first.obsTime + first.exposure) / 60.0;
    // Comparing neighbours is enough: when no adjacent pair differs, all entries share one value.
    if (i > 0 && entry.bitpix != m_vecEntries[i - 1]->bitpix) m_bSameBitpix = false;
  }
  if (m_pHost) m_pHost->SetAnyImageIsStack(anyStack);
  UpdateInfoPanel();
  m_pView->ReloadTable();
  m_pView->ListChanged();
}

void CImageManagerDlg::UpdateInfoPanel() {
  const int count = GetCount();
  double totalBytes = 0, totalTime = 0, totalExposure = 0;
  bool plateSolved = false;
  if (count > 0) {
    const IMG_MGR_ENTRY& first = *m_vecEntries.front();
    const IMG_MGR_ENTRY& last = *m_vecEntries.back();
    plateSolved = first.hasWCS;
    // An estimate from the first frame's format, not a sum over the files. BITPIX is negative for
    // floating-point FITS data, hence abs: ten 1000 x 1000 frames at -32 give 1000 * 1000 * 10 * 4
    // = 40,000,000 bytes. The cast makes the whole product double, so large lists do not overflow
    // int.
    totalBytes = static_cast<double>(first.width) * first.height * count * (std::abs(first.bitpix) / 8);
    // Relies on the list being sorted, and equals the last row's elapsed time, in seconds.
    totalTime = last.obsTime - first.obsTime + first.exposure;
    for (const auto& e : m_vecEntries) totalExposure += e->exposure;
  }
  SetTileText(ImgInfoTile::kPlateSolved, std::string("Plate Solved: ") + (plateSolved ? "Yes" : "No"));
  SetTileText(ImgInfoTile::kTotalSize, "Total Size: " + FormatByteSize(totalBytes));
  SetTileText(ImgInfoTile::kTotalTime, "Total Time: " + FormatDuration(totalTime));
  SetTileText(ImgInfoTile::kTotalExp, "Total Exp: " + FormatDuration(totalExposure));
  SetTileText(ImgInfoTile::kImageCount, "Image Count: " + std::to_string(count));
}

std::string CImageManagerDlg::GetTileText(ImgInfoTile tile) const { return m_tileTexts[static_cast<int>(tile)]; }

void CImageManagerDlg::SetTileText(ImgInfoTile tile, std::string text) {
  // The view gets the text before it is moved into m_tileTexts; GetTileText reads that copy and so
  // works without a window.
  m_pView->SetTileText(tile, text);
  m_tileTexts[static_cast<int>(tile)] = std::move(text);
}
