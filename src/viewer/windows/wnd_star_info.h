// WndStarInfo, the star-information window of the image viewer: the catalogue text, the derived
// details and the B-V colour scale of the star picked in the viewer; its logic is CStarInfoDlg.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "viewer/star_info_dlg.h"
#include "viewer/windows/view_star_color.h"

class WndStarInfo : public MyWindowController, public StarInfoWindow {
  Q_OBJECT

 public:
  WndStarInfo(std::string windowNibName, std::unique_ptr<StarInfoHost> host);
  ~WndStarInfo() override;

  CStarInfoDlg* getDlgStarInfo() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  QPlainTextEdit* txtStarInfo() const { return m_txtStarInfo; }
  QPlainTextEdit* txtStar2() const { return m_txtStar2; }
  ViewStarColor* viewStarColor() const { return m_viewStarColor; }

  // StarInfoWindow.
  void SetCatalogText(const std::string& text) override;
  void SetDetailsText(const std::string& text) override;
  CStarColorCtrl* GetStarColorCtrl() override;
  void RedrawStarColor() override;

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<StarInfoHost> m_pHost;
  std::unique_ptr<CStarInfoDlg> m_pDlg;
  QPointer<QPlainTextEdit> m_txtStarInfo, m_txtStar2;
  QPointer<ViewStarColor> m_viewStarColor;
};
