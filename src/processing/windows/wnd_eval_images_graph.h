// WndEvalImagesGraph, the image-evaluation graph window: the in-window menu bar with File, Region,
// Property, Plot Symbol, Plot Size, Plot Transparency and Scale, the graph view and its horizontal
// and vertical axis-range strips, over CEvalImagesGraphDlg.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/eval_images_graph_dlg.h"
#include "processing/eval_images_graph_host.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class ViewAxisRange;
class ViewGraphEvalImg;

class WndEvalImagesGraph : public MyWindowController, public MyMenuReceiver, public EvalImagesGraphWindow {
  Q_OBJECT

 public:
  explicit WndEvalImagesGraph(std::string windowNibName, std::unique_ptr<EvalImagesGraphHost> host = nullptr);
  ~WndEvalImagesGraph() override;

  CEvalImagesGraphDlg* getDlgEvalImagesGraph() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }
  ViewAxisRange* axisHorz() const { return m_axisHorz; }
  ViewAxisRange* axisVert() const { return m_axisVert; }
  ViewGraphEvalImg* graphEvalImg() const { return m_graph; }

  void performMenuAction(const std::string& action) override;
  void UpdateMenuCheckboxes() override;
  std::optional<std::string> ChooseCsvSavePath() override;
  void OpenWithDesktopApplication(const std::string& path) override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void initMenuBar(QWidget* parent);
  void setSetting(int32_t SETTINGS_EVAL_IMG_GRAPH::*field, int value);

  std::unique_ptr<EvalImagesGraphHost> m_pHost;
  std::unique_ptr<CEvalImagesGraphDlg> m_pDlg;
  MyMenuBarView* m_menuBar = nullptr;
  ViewAxisRange* m_axisHorz = nullptr;
  ViewAxisRange* m_axisVert = nullptr;
  ViewGraphEvalImg* m_graph = nullptr;
  // The 21 entries: Export, then the choices of the six settings in menu order.
  std::array<MyMenuItem*, 21> m_menuItems{};
};
