// The tracker metadata table's rows.
#include "review/tracker_metadata_dlg.h"

#include <cstdio>

#include "tracking/tracker_metadata.h"

namespace {

// Turns one metadata record into Field and Value text rows. Refresh empties the list and rebuilds
// it from top to bottom; the typed Add helpers make the text and end in AddRow, so the order of
// the calls is the order of the rows. Details of a switched-off option are left out rather than
// shown blank.
std::string Format(const char* format, auto value) {
  char text[128];
  // snprintf cuts the text at 127 characters, which a very large double under %f can reach.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

void CTrackerMetaDataDlg::AddRow(const std::string& field, const std::string& value) {
  m_rows.push_back({field, value});
}

void CTrackerMetaDataDlg::AddInt(const std::string& field, int value) { AddRow(field, Format("%i", value)); }

void CTrackerMetaDataDlg::AddFixed(const std::string& field, double value) { AddRow(field, Format("%f", value)); }

void CTrackerMetaDataDlg::AddFlag(const std::string& field, bool on) { AddRow(field, on ? "True" : "False"); }

void CTrackerMetaDataDlg::Refresh(const TRACKER_METADATA* metadata) {
  m_rows.clear();
  if (metadata == nullptr) {
    // Without metadata this single "False" row is the whole table.
    AddFlag("Has metadata", false);
    return;
  }
  const TRACKER_METADATA& m = *metadata;
  AddFlag("Has metadata", true);
  AddInt("Version", m.version);
  AddInt("Num vectors", m.motionVectorCount);
  AddInt("Num images", m.imageCount);
  AddInt("Img width", m.width);
  AddInt("Img height", m.height);
  AddInt("Time (sec)", m.elapsedSeconds);
  // In doubles: the product passes the int range for large searches; 0 s gives inf.
  const double work = static_cast<double>(m.motionVectorCount) * m.imageCount * m.width * m.height;
  // Dividing by 3600.0 turns seconds into hours: 1e9 vector-pixels in 1800 s are 1e9 / 0.5, shown
  // as 2e+09.
  AddRow("Vector-px/hr", Format("%g", work / (m.elapsedSeconds / 3600.0)));
  AddInt("Static threshold", m.threshold);
  AddRow("Sensitivity", m.sensitivity == -1 ? "n/a" : Format("%i", m.sensitivity));
  AddInt("Min threshold", m.minThreshold);
  AddInt("Num tracks", m.trackCount);
  const TRACKER_CONFIG* config = m.config.get();
  // A missing configuration counts as manual, and the null test has to come first. After the
  // return below, config is known to be non-null.
  const bool manual = config == nullptr || config->skipConfig != 0;
  AddRow("Mode", manual ? "Manual" : "Adaptive");
  if (manual) return;
  AddFixed("Start", config->rateStart);
  AddFixed("Stop", config->rateStop);
  AddFixed("Step", config->minImageShift);
  AddFlag("Limit Speed", config->limitSpeed != 0);
  if (config->limitSpeed != 0) {
    AddFixed("Speed Start", config->speedStart);
    AddFixed("Speed Stop", config->speedStop);
  }
  AddFlag("Limit PA", config->limitPositionAngle != 0);
  if (config->limitPositionAngle != 0) {
    AddFixed("PA Start", config->positionAngleStart);
    AddFixed("PA Stop", config->positionAngleStop);
  }
  AddInt("Granularity", config->granularityPct);
  AddFlag("Crop Edges", config->cropSearch != 0);
  if (config->cropSearch != 0) AddInt("Crop Amount", config->cropPixels);
  AddFlag("Multithreading", config->multithreading != 0);
  if (config->multithreading != 0) AddInt("Num threads", config->threadCount);
}
