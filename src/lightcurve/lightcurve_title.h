// CLightcurveTitle, the title box of the light-curve plot: the plot caption and the object label,
// centred at the top unless the user placed it.
#pragma once

#include <string>

#include "lightcurve/lightcurve_element.h"

class CLightcurveTitle : public CLightcurveBox {
 public:
  explicit CLightcurveTitle(CLightcurveCtrl& owner);

  // The plot caption ("Raw Plot", "Phased Plot", ...), at most 511 bytes.
  void SetText(const std::string& text) { m_caption = LcBoundedText(text, 512); }
  const std::string& GetText() const { return m_caption; }
  // The caption alone, the object label alone (plot type omitted) or "caption: label"; at most
  // 1023 bytes.
  std::string ComposeTitle(const LC_GRAPH_SETTINGS& graph) const;
  // The size of a text in the title font.
  void MeasureText(const std::string& text, double* width, double* height) const;
  void Layout(const LC_GRAPH_SETTINGS& graph);
  void Draw(const LC_GRAPH_SETTINGS& graph) override;
  void CreateResources(const LC_GRAPH_SETTINGS& graph) override;
  void ReleaseResources() override;

 private:
  std::string m_caption = "<MAIN TITLE>";
  LC_BOX_TEXT_RESOURCES m_resources;
  int32_t m_iTopMargin = 10;
};
