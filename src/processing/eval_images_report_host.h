// EvalImagesReportHost: what the image-evaluation report asks of the controller (the evaluation
// settings the last run used, and the image list whose selection and flags it sets).
#pragma once

struct SETTINGS_EVAL_IMAGES;
class CImageManagerDlg;

class EvalImagesReportHost {
 public:
  virtual ~EvalImagesReportHost() = default;

  // The evaluation engine's settings as the last evaluation loaded them (not owned).
  virtual const SETTINGS_EVAL_IMAGES* GetEvalSettings() = 0;
  // The image list's logic; null while there is none.
  virtual CImageManagerDlg* GetImageList() = 0;
};
