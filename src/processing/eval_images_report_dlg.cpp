// The image-evaluation report's logic.
#include "processing/eval_images_report_dlg.h"

#include <algorithm>
#include <utility>

#include "core/atomic_file_writer.h"
#include "core/format_text.h"
#include "image/image_manager_dlg.h"
#include "image/img_mgr_entry.h"
#include "processing/eval_images_report_host.h"

// Collects evaluation records as they arrive, turning each into a table row, a fresh grade and,
// for the first image and the summary, lines of text. AddResult drives this: the row goes out
// first, then the grade is set, and only then are the text lines written, because they print the
// verdicts held in m_grade. Thresholds are fetched through Settings() whenever they are needed.
// CSV export reads the stored records, while the selection and flag methods work on the
// controller's image list and do nothing without one.
EvalColour GradeColourLowerBetter(double value, double t1, double t2) {
  if (value < t1) return kEvalColourGood;
  if (value < t2) return kEvalColourMiddling;
  return kEvalColourPoor;
}

EvalColour GradeColourHigherBetter(double value, double t1, double t2) {
  if (value > t1) return kEvalColourGood;
  if (value > t2) return kEvalColourMiddling;
  return kEvalColourPoor;
}

// The defaults are filled here so that Settings() can return a valid reference even without a
// host.
CEvalImagesReportDlg::CEvalImagesReportDlg(EvalImagesReportHost* host) : m_pHost(host) {
  SetEvalImagesDefaults(&m_defaults);
}

CEvalImagesReportDlg::~CEvalImagesReportDlg() = default;

// Looks the settings up again on each call, so grading follows what the host holds at that moment.
// A null host and a host that returns null both lead to m_defaults.
const SETTINGS_EVAL_IMAGES& CEvalImagesReportDlg::Settings() const {
  const SETTINGS_EVAL_IMAGES* settings = m_pHost ? m_pHost->GetEvalSettings() : nullptr;
  return settings ? *settings : m_defaults;
}

// Records must arrive with the stacked one ahead of the summary, because the summary text prints
// the stacked limiting magnitudes. A null record is ignored.
void CEvalImagesReportDlg::AddResult(std::unique_ptr<EVAL_IMAGE_RESULT> result) {
  if (!result) return;
  const EVAL_IMAGE_RESULT& r = *result;
  MyEvalImageItem item;
  // Negative indices mark the stacked and summary records and are kept as they are. An image gets
  // its row position instead, so the third record shows 2 when only images came before it.
  item.Image = r.imageIndex < 0 ? r.imageIndex : static_cast<int>(m_items.size());
  item.N_Total = r.total.n;
  item.N_Inner = r.inner.n;
  item.N_Outer = r.outer.n;
  // The cast drops the decimals: 97.9 is shown as 97. The full value stays in the stored record.
  item.Match_Total = static_cast<int>(r.total.match);
  item.Match_Inner = static_cast<int>(r.inner.match);
  item.Match_Outer = static_cast<int>(r.outer.match);
  item.FWHM_Total = r.total.medianFwhm;
  item.FWHM_Inner = r.inner.medianFwhm;
  item.FWHM_Outer = r.outer.medianFwhm;
  item.Mag_Total = r.total.limitingMag;
  item.Mag_Inner = r.inner.limitingMag;
  item.Mag_Outer = r.outer.limitingMag;
  // The first image's shift is its plate-solution residual, not a shift: the table shows 0.
  if (r.imageIndex != 0) {
    item.Shift_Total = r.total.medianShift;
    item.Shift_Inner = r.inner.medianShift;
    item.Shift_Outer = r.outer.medianShift;
  }
  m_items.push_back(item);
  // The row is added before the view is told, so the reload already finds it. The record itself is
  // stored only at the end, so during this call Items() is one longer than Results().
  if (m_pView) m_pView->ReloadTable();

  // A copy is kept because the summary lines need these values later, when a different record is
  // being handled.
  if (r.imageIndex == kEvalResultMedianStack) CopyEvalImageResult(&m_stacked, r);
  // Every record grades the set anew; the summary comes last.
  m_grade = GradeEvalResult(r, Settings());
  if (r.imageIndex == 0) AppendFirstImageLines(r);
  if (r.imageIndex == kEvalResultSummary) AppendSummaryLines(r);
  m_results.push_back(std::move(result));
}

// Answers from the grade of the latest record. Before the first record all three checks count as
// failed, so pass is false. The leading :: is needed because this member hides the free function
// of the same name.
void CEvalImagesReportDlg::GetEvalPassAbort(bool* pass, bool* abort) const {
  ::GetEvalPassAbort(m_grade, Settings(), pass, abort);
}

void CEvalImagesReportDlg::Append(std::string text, bool graded, EvalColour background) {
  EvalTextRun run{std::move(text), graded, background};
  // The view gets the run before it is moved into m_output; the other way round it would receive
  // emptied text. Without a view the text is still collected.
  if (m_pView) m_pView->AppendOutput(run);
  m_output.push_back(std::move(run));
}

// The format has to match asInteger: an integer conversion such as %5i when it is set, a floating
// one otherwise. Passing null for the colour leaves the values plain, and t1 and t2 are then
// unused.
void CEvalImagesReportDlg::AppendValues(const char* fmt, bool asInteger, const double (&values)[3],
                                        EvalColour (*colour)(double, double, double), double t1, double t2) {
  for (const double value : values) {
    // Percentages are written as truncated integers.
    std::string text = asInteger ? FormatText(fmt, static_cast<int>(value)) : FormatText(fmt, value);
    if (colour) {
      // The colour is chosen from the untruncated value, so 79.6 prints as 79 but is graded as
      // 79.6.
      Append(std::move(text), true, colour(value, t1, t2));
    } else {
      Append(std::move(text));
    }
    // The separator is a run of its own, which keeps the grading colour off it.
    Append(" | ");
  }
}

void CEvalImagesReportDlg::AppendFirstImageLines(const EVAL_IMAGE_RESULT& r) {
  const SETTINGS_EVAL_IMAGES& s = Settings();
  Append("                          Total | Inner | Outer | Description\n");
  Append("Plate Solution Residuals: ");
  // Each region is coloured separately, while the verdict after it covers all three. With T1_PS at
  // 1 and T2_PS at 2, a residual of 1.5 is middling.
  AppendValues("%5.2f", false, {r.total.medianShift, r.inner.medianShift, r.outer.medianShift}, GradeColourLowerBetter,
               s.T1_PS, s.T2_PS);
  Append(m_grade.plateSolutionOk ? "[  OK  ] The plate solution is usable\n"
                                 : "[FAILED] The plate solution is outside tolerance\n");
}

// Expects m_grade to have been computed from this same record, as AddResult does just before the
// call.
void CEvalImagesReportDlg::AppendSummaryLines(const EVAL_IMAGE_RESULT& r) {
  const SETTINGS_EVAL_IMAGES& s = Settings();
  Append("Matching Star Percentage: ");
  AppendValues("%5i", true, {r.total.match, r.inner.match, r.outer.match}, GradeColourHigherBetter, s.T1_SM, s.T2_SM);
  Append(m_grade.matchingStarsOk ? "[  OK  ] The percentage of matching stars is within tolerance.\n"
                                 : "[FAILED] The percentage of matching stars is outside tolerance.\n");
  Append("             Image shift: ");
  AppendValues("%5.2f", false, {r.total.medianShift, r.inner.medianShift, r.outer.medianShift}, GradeColourLowerBetter,
               s.T1_IS, s.T2_IS);
  Append(m_grade.imageShiftOk ? "[  OK  ] The median image shift is within tolerance.\n"
                              : "[FAILED] The alignment of the images is outside tolerance.\n");
  Append("              Image FWHM: ");
  AppendValues("%5.2f", false, {r.total.medianFwhm, r.inner.medianFwhm, r.outer.medianFwhm}, nullptr, 0, 0);
  Append("The full-width half maximum (FWHM) of the images, in arcseconds.\n");
  Append("               Image SNR: ");
  AppendValues("%5.2f", false, {r.total.medianSnr, r.inner.medianSnr, r.outer.medianSnr}, nullptr, 0, 0);
  Append("Median target signal-to-noise ratio (SNR).\n");
  Append("      Limiting magnitude: ");
  AppendValues("%5.2f", false, {r.total.limitingMag, r.inner.limitingMag, r.outer.limitingMag}, nullptr, 0, 0);
  Append(FormatText("The magnitude of sources at SNR=%.1f (relies on star catalog settings)\n", s.Target_SNR));
  Append("Stack limiting magnitude: ");
  // These values come from the copy taken when the stacked record arrived, not from the summary
  // record r.
  AppendValues("%5.2f", false, {m_stacked.total.limitingMag, m_stacked.inner.limitingMag, m_stacked.outer.limitingMag},
               nullptr, 0, 0);
  Append("The limiting magnitude achieved when stacking the images.\n");
}

std::string CEvalImagesReportDlg::OutputText() const {
  std::string text;
  for (const EvalTextRun& run : m_output) text += run.text;
  return text;
}

EvalColour CEvalImagesReportDlg::MatchColour(int value) const {
  const SETTINGS_EVAL_IMAGES& s = Settings();
  return GradeColourHigherBetter(value, s.T1_SM, s.T2_SM);
}

// A shift of 0, which AddResult leaves in the first image's row, grades as good whenever T1_IS is
// positive.
EvalColour CEvalImagesReportDlg::ShiftColour(double value) const {
  const SETTINGS_EVAL_IMAGES& s = Settings();
  return GradeColourLowerBetter(value, s.T1_IS, s.T2_IS);
}

std::string CEvalImagesReportDlg::FormatEvalReportCsv() const {
  std::string csv =
      "Img,N_Total,N_Inner,N_Outer,Match_Total,Match_Inner,Match_Outer,FWHM_Total,FWHM_Inner,FWHM_Outer,Mag_Total,"
      "Mag_Inner,Mag_Outer,Shift_Total,Shift_Inner,Shift_Outer\r\n";
  CImageManagerDlg* list = m_pHost ? m_pHost->GetImageList() : nullptr;
  // Without an image list the count is 0, so the CSV consists of the header line alone.
  const size_t files = list ? static_cast<size_t>(list->GetCount()) : 0;
  // The stacked and summary records follow the images: with every listed file evaluated they
  // fall past the end.
  const size_t lines = std::min(files, m_results.size());
  // With 5 listed files and 7 records (5 images, the stack and the summary) the smaller number, 5,
  // is written.
  for (size_t i = 0; i < lines; ++i) {
    const EVAL_IMAGE_RESULT& r = *m_results[i];
    // Values are taken from the records and not from the table rows, so the match keeps two
    // decimals and the first image's residual appears in the shift columns. The image number is
    // the 1-based position in arrival order.
    csv += FormatText("%i,%i,%i,%i,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f\r\n",
                      static_cast<int>(i + 1), r.total.n, r.inner.n, r.outer.n, r.total.match, r.inner.match,
                      r.outer.match, r.total.medianFwhm, r.inner.medianFwhm, r.outer.medianFwhm, r.total.limitingMag,
                      r.inner.limitingMag, r.outer.limitingMag, r.total.medianShift, r.inner.medianShift,
                      r.outer.medianShift);
  }
  return csv;
}

bool CEvalImagesReportDlg::WriteEvalReportCsv(const std::string& path) const {
  const std::string csv = FormatEvalReportCsv();
  AtomicFileWriter writer(path);
  // Commit is reached only when the file opened and the whole text was written; a failure at any
  // step gives false.
  return writer.IsOpen() && writer.Write(csv.data(), csv.size()) && writer.Commit();
}

void CEvalImagesReportDlg::SyncImageListSelection(const std::vector<int>& rows) {
  CImageManagerDlg* list = m_pHost ? m_pHost->GetImageList() : nullptr;
  if (!list) return;
  std::vector<int> inside;
  for (int row : rows) {
    // Table rows are used directly as list positions. The table can have more rows than the list,
    // since the stack and the summary have rows too, and those are dropped here.
    if (row >= 0 && row < list->GetCount()) inside.push_back(row);
  }
  // The old selection is cleared first, so choosing only rows outside the list leaves nothing
  // selected.
  list->View().DeselectAll();
  if (!inside.empty()) list->View().SelectRows(inside, false);
}

void CEvalImagesReportDlg::SetImageListFlags(const std::vector<int>& rows, int value, bool combine, bool allEntries) {
  CImageManagerDlg* list = m_pHost ? m_pHost->GetImageList() : nullptr;
  if (!list) return;
  auto apply = [&](IMG_MGR_ENTRY* entry) {
    // Combining can only add bits: flags 1 with value 4 become 5, while without combine they
    // become 4. The null test covers rows for which the list has no entry.
    if (entry) entry->flags = combine ? (entry->flags | value) : value;
  };
  if (allEntries) {
    // With allEntries set the rows argument is ignored.
    for (const auto& entry : list->GetEntries()) apply(entry.get());
  } else {
    for (int row : rows) apply(list->GetEntry(row));
  }
  list->View().ReloadTable();
}
