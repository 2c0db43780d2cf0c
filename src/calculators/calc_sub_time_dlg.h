// CCalcSubTimeDlg, the sub-time identifier decoder: every line of pasted text gets the calendar
// time of the 8-character base-62 time identifier it holds as a prefix.
#pragma once

#include <string>

#include "calculators/calc_dlg.h"

// The decoded text of `input`: for each non-empty line (lines end at every CR or LF) a prefix
// "[YYYY-MM-DDThh:mm:ss.sss] " or "[Invalid identifier] ", the line and CR LF. The identifier is
// the longest parenthesised group of the line when that is longer than 9 characters, else the
// whole line; its first eight characters are decoded.
std::string DecodeSubTimeText(const std::string& input);

class CCalcSubTimeDlg : public CCalcDlg {
 public:
  enum Field : int { kInput, kOutput };

  using CCalcDlg::CCalcDlg;

  void OnCompute();
};
