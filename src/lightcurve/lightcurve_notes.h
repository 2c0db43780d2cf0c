// CLightcurveNotes, the notes box of the light-curve plot (the period and epoch summary), below
// the time axis unless the user placed it.
#pragma once

#include <string>

#include "lightcurve/lightcurve_element.h"

struct LC_SETTINGS_MAGNITUDE;

class CLightcurveNotes : public CLightcurveBox {
 public:
  explicit CLightcurveNotes(CLightcurveCtrl& owner);

  // Lines separated by CR LF, at most 4095 bytes.
  void SetText(const std::string& text) { m_text = LcBoundedText(text, 4096); }
  const std::string& GetText() const { return m_text; }
  // The size of the whole text; 0 by 0 when it is empty or the notes are hidden.
  void Measure(const LC_GRAPH_SETTINGS& graph, double* width, double* height) const;
  void Layout(const LC_GRAPH_SETTINGS& graph, const LC_SETTINGS_MAGNITUDE& magnitude);
  void DrawNotes(const LC_GRAPH_SETTINGS& graph);
  void CreateResources(const LC_GRAPH_SETTINGS& graph) override;
  void ReleaseResources() override;

 private:
  std::string m_text =
      "Period: 2.3767 \u00b1 0.0005 h = 8556.1 \u00b1 1.7 s     Amp: 0.113 \u00b1 0.006\r\n"
      "JDo(LTC): 2458786.602444         alpha(JDo): 40.1     Order: 4";
  LC_BOX_TEXT_RESOURCES m_resources;
};
