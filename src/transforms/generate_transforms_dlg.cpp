// The generate-transforms window's logic.
#include "transforms/generate_transforms_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "core/date_texts.h"
#include "core/file_utils.h"
#include "core/atomic_file_writer.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "image/filter_name_order.h"
#include "image/img_data.h"
#include "transforms/standard_fields_dlg.h"
#include "transforms/std_measurement_file.h"
#include "transforms/transform_names.h"

namespace {

// Measures standard stars in the loaded images and keeps the results in m_measurements, which the
// table mirrors. Commands that add, delete or reset measurements change that vector and then call
// RefreshMeasurementTable, which sorts it by date and rebuilds m_arrItems. Each row holds a
// position in the sorted vector, so the two must be in step whenever a selected row is looked up.
// The view supplies the pop-up choices and selected rows; the host supplies images, settings and
// the viewer.
constexpr size_t kMaxFilterText = 127;

// The length test comes first, so an empty text never reaches name[0] and a longer one such as
// "Vis" does not count as a band.
bool IsStandardBandText(const std::string& name) {
  return name.size() == 1 && std::strchr("UBVRIubvri", name[0]) != nullptr;
}

void Error(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// The order of the texts must match the column order given at MyItemStdMeasurement::texts; number
// is the 1-based row number, not the vector index.
std::vector<std::string> RowTexts(int number, const STD_MEASUREMENT& m) {
  char date[64];
  FormatISODateTime(date, true, true, m.date);
  return {FormatText("%i", number), GetFilterIndexName(m.filter), date, FormatText("%.4f", m.stdMag),
          FormatText("%.4f", m.instMag), FormatText("%.4f", m.errStd), FormatText("%.4f", m.errInst),
          FormatText("%.2f", m.snr)};
}

}  // namespace

// Texts are cut before they are ordered, so the order and the comparison below work on what the
// pop-up shows.
std::vector<std::string> ImageFilterPopupItems(const std::vector<std::string>& filterTexts) {
  std::vector<std::string> cut;
  for (const std::string& text : filterTexts) cut.push_back(text.substr(0, kMaxFilterText));
  // Texts that claim the same standard place ("V" and "v") stand next to each other: only the
  // first in byte order is offered.
  std::vector<std::string> items;
  for (const std::string& name : OrderFilterNames(cut)) {
    // Comparing with the last item alone is enough because the ordering puts such texts side by
    // side. Longer names that differ only in case, such as "Ha" and "ha", both stay.
    if (!items.empty() && IsStandardBandText(name) && strcasecmp(items.back().c_str(), name.c_str()) == 0) {
      // Capitals come before small letters in byte order, so "v" followed by "V" leaves "V", and
      // so does the reverse.
      items.back() = std::min(items.back(), name);
      continue;
    }
    items.push_back(name);
  }
  return items;
}

CGenerateTransformsDlg::CGenerateTransformsDlg(GenerateTransformsView* view, GenerateTransformsHost* host)
    : m_pView(view), m_pHost(host) {}

// The pop-ups are filled before FollowImageFilter, which reads the selection of the first and sets
// that of the second.
void CGenerateTransformsDlg::Init() {
  m_pView->SetImageFilterItems(ImageFilterPopupItems(m_pHost->GetImageFilterTexts()));
  m_pView->SetDesignatedFilterItems(kDesignatedFilterItems);
  FollowImageFilter();
  m_pView->SetStatus("Ready.");
}

// The comparison is exact: "V" selects index 2, while a title such as "Ha" matches nothing and
// leaves the designated filter as it was.
void CGenerateTransformsDlg::FollowImageFilter() {
  const std::string title = m_pView->SelectedImageFilter();
  for (size_t i = 0; i < kDesignatedFilterItems.size(); ++i)
    if (title == kDesignatedFilterItems[i]) m_pView->SelectDesignatedFilter(static_cast<int>(i));
}

void CGenerateTransformsDlg::OnPopUpImgFilter() {
  m_pHost->SelectImagesByFilterText(m_pView->SelectedImageFilter());
  FollowImageFilter();
}

// Checks the fields window, image 0 and its plate solution before any work, then measures every
// standard star in each image whose filter text equals the chosen title. Results are appended to
// the measurements already held.
void CGenerateTransformsDlg::CreateStdMeasurements() {
  CStandardFieldsDlg* fields = m_pHost->GetDlgStandardFields();
  if (!fields) return Error("Please open the Standard Fields window first.");
  CImgData* first = m_pHost->GetImage(0);
  if (!first) return Error("Please load at least one image.");
  if (!first->HasWCS()) {
    MessageBox("Missing WCS", "Please plate solve the image.", MessageBoxStyle::kCritical);
    return;
  }
  m_pView->SetStatus("Creating measurements...");
  // The host leaves the geometry of the context open; the next lines take size, plate solution and
  // pixel scale from image 0.
  StdMeasureContext context = m_pHost->GetMeasureSettings();
  first->GetSize(&context.width, &context.height);
  context.wcs = first->GetWCS();
  context.pixelScale = first->GetPixelScale();
  const int d = m_pView->SelectedDesignatedFilter();
  const std::string title = m_pView->SelectedImageFilter();
  const std::vector<std::string> filters = m_pHost->GetImageFilterTexts();
  const int count = m_pHost->GetImageCount();
  for (int i = 0; i < count; ++i) {
    // Row i of the image list belongs to image i. The bound covers a list with fewer rows than
    // there are images.
    if (i >= static_cast<int>(filters.size()) || filters[i] != title) continue;
    CImgData* image = m_pHost->GetImage(i);
    int width = 0, height = 0;
    if (!image) continue;
    image->GetSize(&width, &height);
    // Every image is measured with image 0's plate solution and size: a differing size cannot be.
    if (width != context.width || height != context.height) continue;
    for (const STD_FIELD_STAR& star : fields->GetStars()) {
      // A star that yields no measurement in this image is skipped without a message, unlike in
      // the single-star command.
      if (auto m = MeasureStdStar(context, image->GetPixels(), i, d, image->GetObsTime(), star))
        m_measurements.push_back(*m);
    }
  }
  RefreshMeasurementTable();
  m_pView->SetStatus("Ready.");
}

// Measures the one standard star nearest the viewer's crosshair. Without an image or a viewer it
// returns silently; later failures each show their own message and add nothing.
void CGenerateTransformsDlg::CreateSingleStdMeasurement() {
  CImgData* first = m_pHost->GetImage(0);
  if (!first || !m_pHost->HasImageViewer()) return;
  double ra = 0, dec = 0;
  if (!m_pHost->GetViewerCenterRADec(&ra, &dec)) {
    return Error(
        "Unable to retrieve RA,Dec of crosshair coordinates.\r\nPlease make sure the image has been plate solved.");
  }
  CStandardFieldsDlg* fields = m_pHost->GetDlgStandardFields();
  if (!fields) return Error("Please open the Standard Fields window first.");
  const STD_FIELD_STAR* star = fields->FindNearestStdStar(ra, dec, first->GetPixelScale());
  if (!star) return Error("There is no Standard field star at the location of the crosshairs.");
  StdMeasureContext context = m_pHost->GetMeasureSettings();
  first->GetSize(&context.width, &context.height);
  context.wcs = first->GetWCS();
  context.pixelScale = first->GetPixelScale();
  double date = 0;
  int frame = 0;
  // Pixels, observation time and frame index come from the viewer, so the measurement belongs to
  // the image on show, while the geometry above is that of image 0.
  const uint16_t* pixels = m_pHost->GetViewerPixels(&date, &frame);
  const auto m = MeasureStdStar(context, pixels, frame, m_pView->SelectedDesignatedFilter(), date, *star);
  if (!m) return Error("Failed to create measurement at the crosshair location");
  m_measurements.push_back(*m);
  RefreshMeasurementTable();
  m_pView->SetStatus("Ready.");
}

// Works in two passes: selected rows are first turned into marks on the measurements, then the
// unmarked ones are copied out. Removing during the first pass would shift the positions that the
// remaining rows refer to.
void CGenerateTransformsDlg::DeleteSelectedStdMeasurements() {
  const std::vector<int> rows = m_pView->SelectedRows();
  if (rows.empty()) return;
  // Clears marks left on any measurement, which would otherwise be deleted along with the selected
  // ones.
  for (STD_MEASUREMENT& m : m_measurements) m.deleteMark = false;
  for (int row : rows)
    if (row >= 0 && row < static_cast<int>(m_arrItems.size())) m_measurements[m_arrItems[row].index].deleteMark = true;
  int lastRemoved = -1;
  std::vector<STD_MEASUREMENT> kept;
  for (size_t i = 0; i < m_measurements.size(); ++i) {
    if (m_measurements[i].deleteMark)
      lastRemoved = static_cast<int>(i);
    else
      kept.push_back(m_measurements[i]);
  }
  m_measurements = std::move(kept);
  RefreshMeasurementTable();
  m_pView->SetStatus("Ready.");
  if (m_measurements.empty()) return;
  // Scrolls to what now stands where the last deleted row was, or to the end. Deleting rows 1 and
  // 3 of five gives lastRemoved 3 with three left, so row 2 is shown.
  m_pView->ScrollToRow(std::min(lastRemoved, static_cast<int>(m_measurements.size()) - 1));
}

void CGenerateTransformsDlg::ResetStdMeasurements() {
  m_measurements.clear();
  RefreshMeasurementTable();
}

// Only m_measurements is handed to the parser; RefreshMeasurementTable has to run afterwards
// before table rows are used again.
bool CGenerateTransformsDlg::LoadStdMeasurements(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    Error("Unable to open file for reading");
    return false;
  }
  ParseStdMeasurements(text, m_measurements);
  return true;
}

bool CGenerateTransformsDlg::SaveStdMeasurements(const std::string& path) {
  const std::string text = FormatStdMeasurements(m_measurements);
  if (!WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    Error("Unable to open file for writing");
    return false;
  }
  return true;
}

// Must follow every change to m_measurements, since sorting moves its elements and makes the old
// row indexes stale. The stable sort keeps measurements of equal date, such as the stars of one
// image, in the order they were added.
void CGenerateTransformsDlg::RefreshMeasurementTable() {
  std::stable_sort(m_measurements.begin(), m_measurements.end(),
                   [](const STD_MEASUREMENT& a, const STD_MEASUREMENT& b) { return a.date < b.date; });
  m_arrItems.clear();
  for (size_t i = 0; i < m_measurements.size(); ++i)
    m_arrItems.push_back({static_cast<int>(i), RowTexts(static_cast<int>(i) + 1, m_measurements[i])});
  m_pView->ReloadTable();
}

int CGenerateTransformsDlg::FindImageIndexByTime(double date) {
  int best = -1;
  double bestDistance = 0;
  const int count = m_pHost->GetImageCount();
  for (int i = 0; i < count; ++i) {
    const CImgData* image = m_pHost->GetImage(i);
    if (!image) continue;
    const double distance = std::fabs(image->GetObsTime() - date);
    // The strict comparison keeps the earlier image on a tie: for times 1.0 and 3.0 and date 2.0
    // the result is index 0. Null images are passed over without shifting the indexes.
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// Follows the first selected row only. The image is looked up by observation time, so no stored
// image index has to match the current list; it is selected before the viewer moves to the star.
void CGenerateTransformsDlg::OnSelectionChanged() {
  if (!m_pHost->HasImageViewer()) return;
  const std::vector<int> rows = m_pView->SelectedRows();
  if (rows.empty() || rows.front() < 0 || rows.front() >= static_cast<int>(m_arrItems.size())) return;
  const STD_MEASUREMENT& m = m_measurements[m_arrItems[rows.front()].index];
  const int image = FindImageIndexByTime(m.date);
  if (image < 0) return;
  m_pHost->SelectImage(image);
  m_pHost->ViewerGotoRADec(m.ra, m.dec);
}
