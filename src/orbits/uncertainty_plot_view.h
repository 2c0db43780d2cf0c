// What the uncertainty plot's logic shows through its window.
#pragma once

#include <string>
#include <vector>

#include "orbits/settings_uncertainty_plot.h"

// The offset fields, in the record's order.
enum class UncertaintyOffsetField { kDays, kHours, kMinutes, kSeconds };

class UncertaintyPlotView {
 public:
  virtual ~UncertaintyPlotView() = default;
  // The object combo's list and its text.
  virtual void SetObjectNames(const std::vector<std::string>& names) = 0;
  virtual void SetObjectText(const std::string& name) = 0;
  virtual std::string GetObjectText() const = 0;
  // The check boxes and the four offsets ("%i"); the offset controls enabled only with apply offset.
  virtual void ShowSettings(const SETTINGS_UNCERTAINTY_PLOT& settings) = 0;
  // What an offset field shows now, stored or not.
  virtual std::string GetOffsetText(UncertaintyOffsetField field) const = 0;
  virtual void SetTimestampText(const std::string& text) = 0;
  virtual void SetRefreshButton(bool enabled, const std::string& title) = 0;
  virtual void EnableGotoNominal(bool enabled) = 0;
};
