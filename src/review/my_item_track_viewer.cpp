// The track viewer's table rows.
#include "review/my_item_track_viewer.h"

#include <algorithm>
#include <cstdio>

#include "review/track_nav_cells.h"

// Copies a track's values into a table row, then words and sorts such rows by column identifier. A
// row shows the values of the moment it was made and keeps a pointer to the record, so the track
// must not be null and must outlive any use of getTrack().
MyItemTrackViewer::MyItemTrackViewer(DATASET_TRACK* track, int row)
    : No(row),
      Speed(track->speed),
      PA(track->pa),
      Conf(TrackNavConfidenceName(track->conf)),
      ObjNum(track->objNumber),
      ObjName(track->objName),
      m_pTrack(track) {}

// A new identifier also needs a branch in the cell text and in the sort.
const std::vector<std::string>& TrackViewerColumns() {
  static const std::vector<std::string> columns = {"No", "Speed", "PA", "Conf", "ObjNum", "ObjName"};
  return columns;
}

std::string TrackViewerCellText(const MyItemTrackViewer& item, const std::string& column) {
  char text[64];
  if (column == "No") {
    std::snprintf(text, sizeof text, "%i", item.No + 1);
  } else if (column == "Speed") {
    std::snprintf(text, sizeof text, "%.2f", item.Speed);
  } else if (column == "PA") {
    std::snprintf(text, sizeof text, "%.1f", item.PA);
  } else if (column == "Conf") {
    return item.Conf;
  } else if (column == "ObjNum") {
    return item.ObjNum;
  } else if (column == "ObjName") {
    return item.ObjName;
  } else {
    return {};
  }
  return text;
}

void SortTrackViewerItems(std::vector<MyItemTrackViewer>& items, const std::string& column) {
  auto by = [&](auto key) {
    // Equal keys keep their order, so sorting by Speed and then by Conf leaves each confidence
    // group in order of speed.
    std::stable_sort(items.begin(), items.end(),
                     [&](const MyItemTrackViewer& a, const MyItemTrackViewer& b) { return key(a) < key(b); });
  };
  if (column == "No") by([](const MyItemTrackViewer& i) { return i.No; });
  if (column == "Speed") by([](const MyItemTrackViewer& i) { return i.Speed; });
  if (column == "PA") by([](const MyItemTrackViewer& i) { return i.PA; });
  // Text order puts "---" first, then "High", "Low", "Med", "None".
  if (column == "Conf") by([](const MyItemTrackViewer& i) { return i.Conf; });
  if (column == "ObjNum") by([](const MyItemTrackViewer& i) { return i.ObjNum; });
  if (column == "ObjName") by([](const MyItemTrackViewer& i) { return i.ObjName; });
}
