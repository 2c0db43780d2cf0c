// The logic of the record-choice window: the records of the JPL Horizons window's last reply and
// the choice of one, which repeats that window's query for the record.
#pragma once

#include <vector>

#include "core/wnd.h"
#include "orbits/jpl_record_table.h"

class CJPLSelectRecordDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}
  // The records shown: the open JPL Horizons window's list, else none.
  std::vector<JPL_RECORD> GetRecords() const;
  // The choose button with the selected row (-1: none). Alerts when nothing is selected.
  void OnSelectRecord(int row);
};
