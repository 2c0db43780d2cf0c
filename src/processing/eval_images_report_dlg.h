// CEvalImagesReportDlg, the logic of the image-evaluation report: it keeps the result records of
// the evaluation, fills one table row (MyEvalImageItem) for each, writes graded lines into the text
// area, grades the set against the evaluation settings, writes the records as CSV and sets the
// image list's selection and flags from the table. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "processing/eval_image_result.h"
#include "processing/eval_images_report_view.h"
#include "processing/eval_result_grade.h"
#include "processing/settings_eval_images.h"

class EvalImagesReportHost;

// One row of the report's table; Image is the 0-based image, kEvalResultMedianStack or
// kEvalResultSummary.
struct MyEvalImageItem {
  int Image = 0;
  int N_Total = 0, N_Inner = 0, N_Outer = 0;
  int Match_Total = 0, Match_Inner = 0, Match_Outer = 0;  // percentages truncated
  double FWHM_Total = 0, FWHM_Inner = 0, FWHM_Outer = 0;  // arcseconds
  double Mag_Total = 0, Mag_Inner = 0, Mag_Outer = 0;
  double Shift_Total = 0, Shift_Inner = 0, Shift_Outer = 0;  // 0 for the first image
};

// The three grading colours.
constexpr EvalColour kEvalColourGood{20, 100, 100};
constexpr EvalColour kEvalColourMiddling{128, 128, 0};
constexpr EvalColour kEvalColourPoor{128, 0, 0};

// Lower is better (residual, shift): below t1 good, below t2 middling, else poor.
EvalColour GradeColourLowerBetter(double value, double t1, double t2);
// Higher is better (matching stars): above t1 good, above t2 middling, else poor.
EvalColour GradeColourHigherBetter(double value, double t1, double t2);

class CEvalImagesReportDlg : public CWnd {
 public:
  explicit CEvalImagesReportDlg(EvalImagesReportHost* host = nullptr);
  ~CEvalImagesReportDlg() override;

  void HandleMessage(int, int64_t, int64_t) override {}
  // The window's table and text area (not owned); null for none.
  void SetView(EvalImagesReportView* view) { m_pView = view; }

  // Takes the record over: a table row, the stacked copy, the pass flags and the text lines.
  void AddResult(std::unique_ptr<EVAL_IMAGE_RESULT> result);
  // Pass when all three checks of the last record passed; abort only under Allow_Abort when a
  // failed check has its abort flag.
  void GetEvalPassAbort(bool* pass, bool* abort) const;
  // The CSV of the records in arrival order, at most as many lines as the image list holds files;
  // false when the file could not be written.
  bool WriteEvalReportCsv(const std::string& path) const;
  // The CSV text itself.
  std::string FormatEvalReportCsv() const;
  EvalColour MatchColour(int value) const;
  EvalColour ShiftColour(double value) const;
  // The table's selection becomes the image list's, as far as the rows lie inside the list.
  void SyncImageListSelection(const std::vector<int>& rows);
  // The flags of the image-list entries at the rows (or of every entry): value, or flags | value
  // with combine; then the list's table is reloaded.
  void SetImageListFlags(const std::vector<int>& rows, int value, bool combine, bool allEntries);

  const std::vector<MyEvalImageItem>& Items() const { return m_items; }
  const std::vector<std::unique_ptr<EVAL_IMAGE_RESULT>>& Results() const { return m_results; }
  const std::vector<EvalTextRun>& Output() const { return m_output; }
  // The text area as plain text.
  std::string OutputText() const;
  const EVAL_GRADE& Grade() const { return m_grade; }

 private:
  const SETTINGS_EVAL_IMAGES& Settings() const;
  void Append(std::string text, bool graded = false, EvalColour background = {});
  // The three values in "fmt" (as truncated integers with asInteger), each graded by `colour`
  // when given, each followed by " | ".
  void AppendValues(const char* fmt, bool asInteger, const double (&values)[3], EvalColour (*colour)(double, double, double),
                    double t1, double t2);
  void AppendFirstImageLines(const EVAL_IMAGE_RESULT& result);
  void AppendSummaryLines(const EVAL_IMAGE_RESULT& result);

  EvalImagesReportHost* m_pHost;  // not owned; may be null
  EvalImagesReportView* m_pView = nullptr;
  SETTINGS_EVAL_IMAGES m_defaults;  // graded against when the host has no settings
  EVAL_GRADE m_grade;
  std::vector<std::unique_ptr<EVAL_IMAGE_RESULT>> m_results;
  EVAL_IMAGE_RESULT m_stacked;
  std::vector<MyEvalImageItem> m_items;
  std::vector<EvalTextRun> m_output;
};
