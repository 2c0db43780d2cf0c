// WndImgViewer, the window of the image viewer: the picture, the pan sliders beside it and the
// in-window menu bar of the viewer's commands; the image navigator at its right edge carries the
// zoom, levels and read-out. It owns the companion windows opened from its menus, which close with
// it. Its logic is CImgViewerDlg.
#pragma once

#include <QLabel>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_slider.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/img_viewer_window.h"
#include "viewer/windows/view_img_viewer.h"
#include "viewer/windows/wnd_img_navigator.h"

class WndImgViewer : public MyWindowController, public ImgViewerWindow, public MyMenuReceiver, public GifViewSource {
  Q_OBJECT

 public:
  // The host answers the viewer's logic for the loaded images and the other windows.
  WndImgViewer(std::string windowNibName, std::unique_ptr<ViewerHost> host);
  ~WndImgViewer() override;

  CImgViewerDlg* getDlgImgViewer() const { return m_pDlgImgViewer.get(); }
  ViewImgViewer* getViewImgViewer() const { return viewImgViewer; }
  MySlider* panSlider(bool horizontal) const { return horizontal ? sliderPanHorz : sliderPanVert; }
  // The image navigator, made on first use; shown or hidden with the viewer.
  void showWndImgNavigator(bool show);
  WndImgNavigator* getWndImgNavigator() const { return m_pNavigator.get(); }

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgImgViewer.get()); }
  void doClose() override;

  // ImgViewerWindow.
  void RefreshDisplay() override;
  void UpdatePanControls(int x, int y) override;
  void SetCrosshairInfo(const std::string& text) override;
  void UpdateZoomFactor() override;
  void UpdateNavigatorStackControls(const NAVIGATOR_STACK_CONTROLS& controls) override;
  void UpdateMenuCheckboxes() override;

  // GifViewSource: the picture view.
  bool GetViewSize(int* width, int* height) override;
  std::unique_ptr<ImageSurface> CaptureScaledFrame(int width, int height) override;

  // The menu bar's entries.
  void performMenuAction(const std::string& action) override;
  // An action of the view's context menu.
  void performContextAction(const std::string& action);
  MyMenuBarView* menuBar() const { return m_menuBar; }

  // The companion windows, opened as this window's children and released with it.
  static const std::vector<std::string>& companionWindowNames();
  void showCompanion(const std::string& name, bool show) override;
  // The companion's controller while it is open, else null.
  MyWindowController* getCompanion(const std::string& name) const;

  // The aspect rule: the picture stays square, at least 100 points on a side.
  void enforceAspectRatio();
  // Saves the viewer settings, redraws and sets the check marks.
  void updateDisplayOption();

 protected:
  void windowDidLoad() override;
  // A double click on a pan slider centres that axis.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Menu actions by kind; each returns true when it handled the action.
  bool performWindowAction(const std::string& action);
  bool performToggleAction(CImgViewerDlg& dlg, const std::string& action);
  bool performCommandAction(CImgViewerDlg& dlg, const std::string& action);
  // The first image has a plate solution; otherwise the message is shown.
  bool requirePlateSolution(const char* message);
  // File > Save Current View to PNG image...: the chooser, then the viewer's PNG.
  void saveViewToPngChosen();
  // The FITS save panel, then the shown pixels with the options; a failed write is told.
  void saveFitsChosen(CImgViewerDlg& dlg, const SETTINGS_SAVE_FITS_OPTIONS& options);
  // An open window of that name is brought below the navigation bar: true. False when it is closed.
  bool recenterIfOpen(const std::string& name);
  // Shows the window when closed, else brings it below the navigation bar; then redraws.
  void showOrRecenter(const std::string& name);
  void buildControls();
  MyMenuBarView* buildMenuBar(QWidget* parent);
  void initPanSliders();
  void onPanSlider(bool horizontal, bool doubleClick);

  std::unique_ptr<ViewerHost> m_pHost;  // outlives m_pDlgImgViewer
  std::unique_ptr<CImgViewerDlg> m_pDlgImgViewer;
  QPointer<ViewImgViewer> viewImgViewer;
  QPointer<MySlider> sliderPanHorz, sliderPanVert;
  std::unique_ptr<WndImgNavigator> m_pNavigator;
  QPointer<MyMenuBarView> m_menuBar;
  // Entries of the menu bar whose check marks follow the logic; null once the window closed.
  MyMenuItem* m_menuItemDisplay_Catalog_Stars = nullptr;
  MyMenuItem* m_menuItemDisplay_Inverted = nullptr;
  MyMenuItem* m_menuItemDisplay_Centroid = nullptr;
  MyMenuItem* m_menuItemDisplay_False_Color = nullptr;
  MyMenuItem* m_menuItemDisplay_Star_Mask = nullptr;
  MyMenuItem* m_menuItemView_Extracted_Sources = nullptr;
  MyMenuItem* m_menuItemSettings_Bkgnd_Auto = nullptr;
  MyMenuItem* m_menuItemSettings_Bkgnd_Manual = nullptr;
  MyMenuItem* m_menuItemPhotometry_ShowPhotometryStars = nullptr;
  MyMenuItem* m_menuItemPhotometry_DifferentialPhotometry = nullptr;
  MyMenuItem* m_menuItemPhotometry_ShowActiveCompStars = nullptr;
  // What the window holds beside and above or below the picture, measured once laid out.
  int m_iExtraWidth = -1, m_iExtraHeight = -1;
  bool m_bEnforcingAspect = false;
};
