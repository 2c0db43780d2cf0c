// MyItemImgStatsReport, one row of the image statistics report's table, with the texts of its
// cells and the sort of the rows by a column.
#pragma once

#include <string>
#include <vector>

#include "astrometry/img_stat.h"

class MyItemImgStatsReport {
 public:
  MyItemImgStatsReport() = default;
  MyItemImgStatsReport(const IMG_STAT* stat, int item);

  void setItemData(const IMG_STAT* stat) { m_pItemData = stat; }
  const IMG_STAT* getItemData() const { return m_pItemData; }

  int Item = 0;  // 0-based position in the item array when made
  double x = 0, y = 0;
  double tRA = 0, tDE = 0, cRA = 0, cDE = 0, eRA = 0, eDE = 0;
  double MaxRes = 0, tMag = 0, cMag = 0, dMag = 0, adMag = 0;
  double Flux = 0, FWHM = 0, SNR = 0;

 private:
  const IMG_STAT* m_pItemData = nullptr;  // not owned
};

// The column identifiers, in table order.
const std::vector<std::string>& ImgStatsReportColumns();
// The cell text of the column ("Item" is shown 1-based, "x" and "y" truncated); empty for an
// unknown column.
std::string ImgStatsReportCellText(const MyItemImgStatsReport& item, const std::string& column);
// Stable sort by the column's value; an unknown column leaves the order.
void SortImgStatsReportItems(std::vector<MyItemImgStatsReport>& items, const std::string& column, bool ascending);
