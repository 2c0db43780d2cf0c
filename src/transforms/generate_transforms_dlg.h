// CGenerateTransformsDlg, the logic of the generate-transforms window: measures the standard
// stars of the standard fields window in the images of one filter (or the one at the viewer's
// crosshair) and keeps the measurements, which the standard pairs window reads.
#pragma once

#include <string>
#include <vector>

#include "core/wnd.h"
#include "transforms/generate_transforms_host.h"
#include "transforms/std_measurement.h"

// The designated-filter pop-up's items; the index is the designated filter.
inline const std::vector<std::string> kDesignatedFilterItems = {"U", "B", "V", "R", "I"};

// One table row: the index of its measurement and the texts shown.
struct MyItemStdMeasurement {
  int index = 0;
  std::vector<std::string> texts;  // Num, Filter, Date, TrueMag, InstMag, Err_True, Err_Inst, SNR
};

// The window's controls as the logic sees them.
class GenerateTransformsView {
 public:
  virtual ~GenerateTransformsView() = default;
  virtual void SetImageFilterItems(const std::vector<std::string>& items) = 0;
  virtual std::string SelectedImageFilter() const = 0;
  virtual void SetDesignatedFilterItems(const std::vector<std::string>& items) = 0;
  virtual int SelectedDesignatedFilter() const = 0;
  virtual void SelectDesignatedFilter(int index) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void ReloadTable() = 0;
  virtual std::vector<int> SelectedRows() const = 0;
  virtual void ScrollToRow(int row) = 0;
};

// The pop-up's items for these filter texts: U, B, V, R, I (any case) first, then byte order;
// at most 127 characters each.
std::vector<std::string> ImageFilterPopupItems(const std::vector<std::string>& filterTexts);

class CGenerateTransformsDlg : public CWnd {
 public:
  // view and host are not owned.
  CGenerateTransformsDlg(GenerateTransformsView* view, GenerateTransformsHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  void Init();
  // The image-filter pop-up's choice: the image list selects its images and the designated filter
  // follows a U, B, V, R or I title.
  void OnPopUpImgFilter();
  void CreateStdMeasurements();
  void CreateSingleStdMeasurement();
  void DeleteSelectedStdMeasurements();
  void ResetStdMeasurements();
  // False (with the error box) when the file cannot be read or written.
  bool LoadStdMeasurements(const std::string& path);
  bool SaveStdMeasurements(const std::string& path);
  void RefreshMeasurementTable();
  void OnSelectionChanged();
  // The image whose observation time is nearest date (the first of equal distances), or -1.
  int FindImageIndexByTime(double date);

  const std::vector<STD_MEASUREMENT>& GetMeasurements() const { return m_measurements; }
  const std::vector<MyItemStdMeasurement>& Rows() const { return m_arrItems; }

 private:
  void FollowImageFilter();

  GenerateTransformsView* m_pView;
  GenerateTransformsHost* m_pHost;
  std::vector<STD_MEASUREMENT> m_measurements;
  std::vector<MyItemStdMeasurement> m_arrItems;
};
