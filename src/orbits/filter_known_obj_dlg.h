// CFilterKnownObjDlg: the logic of the known-object filter window. It holds the filter record and
// the per-observatory flag, saves the record on every switch and on Update, and asks the
// known-objects window to apply the filter again.
#pragma once

#include <functional>
#include <string>

#include "core/wnd.h"
#include "orbits/settings_filter_known_obj.h"

// The eight range texts of the window, in the order magnitude, distance, speed, position angle
// (from, to each).
struct FILTER_KNOWN_OBJ_TEXTS {
  std::string values[8];
};

class CFilterKnownObjDlg : public CWnd {
 public:
  // refilter: re-applies the filter in the known-objects window when it is open.
  explicit CFilterKnownObjDlg(std::function<void()> refilter);

  void Init();
  void HandleMessage(int, int64_t, int64_t) override {}

  const SETTINGS_FILTER_KNOWN_OBJ& GetSettings() const { return m_settings; }
  bool IsUnique() const { return m_bUnique; }
  // The texts the fields show: magnitudes "%.2f", distances "%.4f", speeds "%.2f", angles "%.1f".
  FILTER_KNOWN_OBJ_TEXTS GetTexts() const;

  // Switch 0 magnitude, 1 distance, 2 speed, 3 position angle, 4 exclude comets: flips and saves.
  void OnSwitch(int which);
  // Update: the texts become the ranges (a text without a number gives 0), saved, re-applied.
  void OnUpdate(const FILTER_KNOWN_OBJ_TEXTS& texts);
  void OnMakeUnique();

 private:
  std::function<void()> m_refilter;
  bool m_bUnique = false;
  SETTINGS_FILTER_KNOWN_OBJ m_settings;
};
