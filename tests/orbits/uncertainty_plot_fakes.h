// A host over a test's own images and element store, and a view that records what the uncertainty
// plot's logic shows, for its logic tests.
#pragma once

#include <string>
#include <vector>

#include "image/img_data.h"
#include "orbits/uncertainty_plot_host.h"
#include "orbits/uncertainty_plot_view.h"

namespace orbitstest {

// Stands in for the window side of the uncertainty plot, so that its logic runs without a user
// interface. The host hands out whatever images and store a test assigns and notes redraws and
// centring; the view keeps the latest texts and button states in public fields. Tests set these
// fields to act as the user and read them to see what the logic showed.
class UncertaintyTestHost : public UncertaintyPlotHost {
 public:
  int GetImageCount() override { return static_cast<int>(images.size()); }
  const CImgData* GetImage(int index) override {
    return index >= 0 && index < GetImageCount() ? images[static_cast<size_t>(index)] : nullptr;
  }
  MID_EXPOSURE_RULE GetTimeRule() override { return rule; }
  MPCORB* GetElementStore() override { return store; }
  void RedrawViewer() override { ++redraws; }
  void CenterViewerOn(int x, int y) override { centred = {x, y}; }

  // Borrowed pointers: the test keeps the images alive for as long as the host may return them.
  std::vector<const CImgData*> images;
  MID_EXPOSURE_RULE rule;
  MPCORB* store = nullptr;
  int redraws = 0;
  // Empty until the first centring; after that it holds x and y of the latest call.
  std::vector<int> centred;
};

class UncertaintyTestView : public UncertaintyPlotView {
 public:
  void SetObjectNames(const std::vector<std::string>& list) override { names = list; }
  void SetObjectText(const std::string& name) override { objectText = name; }
  std::string GetObjectText() const override { return objectText; }
  void ShowSettings(const SETTINGS_UNCERTAINTY_PLOT& settings) override {
    const int values[] = {settings.offsetDays, settings.offsetHours, settings.offsetMinutes, settings.offsetSeconds};
    for (int k = 0; k < 4; ++k) offsetTexts[k] = std::to_string(values[k]);
    offsetsEnabled = settings.applyOffset != 0;
  }
  std::string GetOffsetText(UncertaintyOffsetField field) const override {
    // The enum value is the index, so its order must match the days, hours, minutes, seconds order
    // that ShowSettings fills in.
    return offsetTexts[static_cast<int>(field)];
  }
  void SetTimestampText(const std::string& text) override { timestamp = text; }
  void SetRefreshButton(bool enabled, const std::string& title) override {
    refreshEnabled = enabled;
    refreshTitle = title;
  }
  void EnableGotoNominal(bool enabled) override { gotoNominal = enabled; }

  std::vector<std::string> names;
  std::string objectText;
  std::string offsetTexts[4];
  bool offsetsEnabled = false;
  std::string timestamp;
  bool refreshEnabled = true;
  std::string refreshTitle = "Refresh";
  bool gotoNominal = false;
};

}  // namespace orbitstest
