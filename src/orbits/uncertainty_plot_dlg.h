// CUncertaintyPlotDlg, the logic of the uncertainty plot: it downloads the variant orbits of an
// object of the NEO confirmation page, has the element store load them (source key 600) and
// compute their places at the studied instant, and turns the places into pixels of the first
// image, each with its distance from the first (nominal) variant and the colour-scale maximum
// (median + 3 x interquartile range of the distances). The image viewer draws the plotted copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/obj_known.h"
#include "orbits/settings_uncertainty_plot.h"
#include "orbits/uncertainty_plot_host.h"
#include "orbits/uncertainty_plot_view.h"

// Where the variant orbits are fetched and kept.
constexpr const char* kUncertaintyOrbitsFile = "MPCORB.UNCERTAINTY";
constexpr const char* kUncertaintyOrbitsPath = "cgi-bin/showobsorbs.cgi";
// The tag of the download's MSG_OBS_DOWNLOADED.
constexpr int64_t kUncertaintyDownloadTag = 302;

// "cgi-bin/showobsorbs.cgi?Obj=<name>&orb=y" with the name escaped as a query value.
std::string UncertaintyOrbitsRequestPath(const std::string& name);

class CUncertaintyPlotDlg : public CWnd {
 public:
  CUncertaintyPlotDlg(UncertaintyPlotHost& host, UncertaintyPlotView& view);
  ~CUncertaintyPlotDlg() override;

  // Reads the settings and the recent names and shows them with the time stamp.
  void OnInitDialog();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  bool IsPlotShown() const { return m_settings.showPlot != 0; }
  const std::vector<std::unique_ptr<OBJ_KNOWN>>& GetPlottedVariants() const { return m_plotted; }
  const SETTINGS_UNCERTAINTY_PLOT& GetSettings() const { return m_settings; }
  double GetNominalX() const { return m_nominalX; }
  double GetNominalY() const { return m_nominalY; }

  // The studied instant (UNIX seconds, whole): the sequence point's mid-exposure, plus the offset
  // when it applies; false without a loaded image.
  bool GetReferenceInstant(int64_t* t);

  // Controls.
  void SetShowPlot(bool show);
  void SetSequencePoint(int32_t point);
  void SetApplyOffset(bool apply);
  // A value typed into an offset field, stored at once.
  void SetOffset(UncertaintyOffsetField field, int32_t value);
  // The field's shown integer plus delta (-1 or +1), stored; 0 with zero.
  void StepOffset(UncertaintyOffsetField field, int delta);
  void ZeroOffset(UncertaintyOffsetField field);
  // "Refresh": remembers the name, saves the settings and starts the download of the variants.
  void OnRefresh();
  void OnGotoNominal();

  // The plot from the converted records of a finished computation: records other than variant
  // orbits are dropped, the first variant is the nominal one.
  void ComputePlot(const std::vector<std::unique_ptr<OBJ_KNOWN>>& records);

 private:
  void StoreOffset(UncertaintyOffsetField field, int32_t value);
  void ShowSettingsAndTimestamp();
  void UpdateTimestamp();
  void EnableRefresh();
  void OnDownloadFinished(bool ok);
  void OnVariantsLoaded();
  // The variants answer held no orbit: nothing is plotted, and the user is told.
  void ReportNoVariants();

  UncertaintyPlotHost& m_host;
  UncertaintyPlotView& m_view;
  SETTINGS_UNCERTAINTY_PLOT m_settings;
  std::vector<std::unique_ptr<OBJ_KNOWN>> m_plotted;
  double m_nominalX = 0;
  double m_nominalY = 0;
};
