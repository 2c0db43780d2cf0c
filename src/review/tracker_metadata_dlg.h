// CTrackerMetaDataDlg, the logic of the read-only tracker metadata table: Field and Value rows
// built from the metadata of the current run or loaded track file. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"

struct TRACKER_METADATA;

struct TRACKER_METADATA_ROW {
  std::string field, value;
};

class CTrackerMetaDataDlg : public CWnd {
 public:
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Rebuilds every row from `metadata` (null: the track file has none).
  void Refresh(const TRACKER_METADATA* metadata);
  const std::vector<TRACKER_METADATA_ROW>& Rows() const { return m_rows; }

 private:
  void AddRow(const std::string& field, const std::string& value);
  void AddInt(const std::string& field, int value);
  void AddFixed(const std::string& field, double value);
  void AddFlag(const std::string& field, bool on);

  std::vector<TRACKER_METADATA_ROW> m_rows;
};
