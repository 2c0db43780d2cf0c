// MyItemTrackViewer, one row of the track viewer's table, with the texts of its cells and the sort
// of the rows by a column identifier.
#pragma once

#include <string>
#include <vector>

#include "review/dataset_track.h"

class MyItemTrackViewer {
 public:
  MyItemTrackViewer() = default;
  // The row at position `row` showing the track (not owned).
  MyItemTrackViewer(DATASET_TRACK* track, int row);

  DATASET_TRACK* getTrack() const { return m_pTrack; }

  int No = 0;  // the row position
  double Speed = 0;
  double PA = 0;
  std::string Conf;  // "---", "None", "Low", "Med", "High"
  std::string ObjNum;
  std::string ObjName;

 private:
  DATASET_TRACK* m_pTrack = nullptr;  // the navigator's record
};

// The column identifiers in table order: "No", "Speed", "PA", "Conf", "ObjNum", "ObjName".
const std::vector<std::string>& TrackViewerColumns();
// "No" shows the position plus one, "Speed" "%.2f", "PA" "%.1f"; empty for an unknown column.
std::string TrackViewerCellText(const MyItemTrackViewer& item, const std::string& column);
// Stable ascending sort by the column's row property ("Conf" by its text); an unknown column
// leaves the order.
void SortTrackViewerItems(std::vector<MyItemTrackViewer>& items, const std::string& column);
