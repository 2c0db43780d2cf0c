// WndStarExtraction, the star-extraction window, a child of the image viewer: the extractor and
// bin-factor pop-ups, Update and the table of the stars found; a selected row centres the viewer
// on its star. The host (owned) reaches the images and the viewer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "astrometry/my_item_extracted_star.h"
#include "astrometry/star_extraction_dlg.h"
#include "core/windows/my_window_controller.h"

class QComboBox;
class QPushButton;
class QTableWidget;

class WndStarExtraction : public MyWindowController {
  Q_OBJECT

 public:
  WndStarExtraction(std::string windowNibName, std::unique_ptr<StarExtractionHost> host);
  ~WndStarExtraction() override;

  CStarExtractionDlg* getDlgStarExtraction() const { return m_pDlg.get(); }
  const std::vector<MyItemExtractedStar>& getArrItems() const { return m_items; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void onPopUpDownsample();
  void onPopUpMode();
  void onUpdate();
  // Sorts the rows by the column (its identifier) and reloads the table.
  void sortByColumn(const std::string& column, bool ascending);

  QTableWidget* tableSources() const { return m_tableSources; }
  QComboBox* comboDownsample() const { return m_comboDownsample; }
  QComboBox* comboMode() const { return m_comboMode; }
  QPushButton* btnUpdate() const { return m_btnUpdate; }

 protected:
  void windowDidLoad() override;

 private:
  void buildControls();
  void reloadTable();
  void onSelectionChanged();

  std::unique_ptr<StarExtractionHost> m_pHost;
  std::unique_ptr<CStarExtractionDlg> m_pDlg;
  std::vector<MyItemExtractedStar> m_items;
  std::string m_sortColumn;
  bool m_bSortAscending = true;
  QTableWidget* m_tableSources = nullptr;
  QComboBox* m_comboDownsample = nullptr;
  QComboBox* m_comboMode = nullptr;
  QPushButton* m_btnUpdate = nullptr;
};
