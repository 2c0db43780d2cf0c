// CStandardStarsDlg, the logic of the standard stars window: the saved standard stars that lie
// on the current image; selecting one centres the image viewer on it.
#pragma once

#include <string>
#include <vector>

#include "core/wnd.h"
#include "transforms/std_field_records.h"

class CStandardFieldsDlg;

// One row: its own copy of the star (the fields window may free its list at any time) and the
// texts shown.
struct MyItemStandardStar {
  STD_FIELD_STAR star;
  std::vector<std::string> texts;  // in the order of kStandardStarColumns
};

// The column identifiers of the stars table.
inline const std::vector<std::string> kStandardStarColumns = {
    "Num",  "FieldID", "FieldName", "AUID", "RA",   "DE",   "BV",   "Umag", "Bmag",
    "Vmag", "Rmag",    "Imag",      "Uerr", "Berr", "Verr", "Rerr", "Ierr"};

class StandardStarsHost {
 public:
  virtual ~StandardStarsHost() = default;
  // The open standard fields window's logic, or null.
  virtual CStandardFieldsDlg* GetDlgStandardFields() = 0;
  // Centres the open image viewer on the pixel; nothing without a viewer.
  virtual void CenterViewerOnXY(double x, double y) = 0;
};

class StandardStarsView {
 public:
  virtual ~StandardStarsView() = default;
  virtual void ReloadTable() = 0;
  virtual std::vector<int> SelectedRows() const = 0;
};

class CStandardStarsDlg : public CWnd {
 public:
  // view and host are not owned.
  CStandardStarsDlg(StandardStarsView* view, StandardStarsHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  // One row per saved star on the image, in list order; none without the fields window.
  void FillTable();
  void OnSelectionChanged();
  const std::vector<MyItemStandardStar>& Rows() const { return m_arrItems; }

 private:
  StandardStarsView* m_pView;
  StandardStarsHost* m_pHost;
  std::vector<MyItemStandardStar> m_arrItems;
};
