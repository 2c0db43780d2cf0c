// WndOverlaySettings, the image viewer's overlay settings window: the panels and their lines, the
// object-info lines, font, size, magnifier, centre mark and compass. It edits the viewer's own
// record in place, saves the file after every change and redraws the viewer.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "viewer/settings_img_overlay.h"
#include "viewer/viewer_host.h"

class CImgViewerDlg;

class WndOverlaySettings : public MyWindowController {
  Q_OBJECT

 public:
  WndOverlaySettings(std::string windowNibName, std::unique_ptr<ViewerHost> host);
  ~WndOverlaySettings() override;

  // The check box of that name ("btnOverlayCompass", "btnObjectAltAz", ...); null when unknown.
  QCheckBox* button(const std::string& name) const;
  // The popup of that name ("popupFont", "popupFontSize", "popupMagnifier", "popupCrosshairs",
  // "popupCompassPos", "popupCompassArrows"); null when unknown.
  QComboBox* popup(const std::string& name) const;
  QPushButton* btnApplyObject() const { return m_btnApplyObject; }
  // The record edited: the viewer's; null when the viewer is gone.
  SETTINGS_IMG_OVERLAY* record() const;

 protected:
  void windowDidLoad() override;

 private:
  void buildControls();
  // Sets every control from the record.
  void fillControls();
  // Saves the file and has the viewer draw with the record again.
  void saveAndRedraw();
  void onButton(int index);
  void onPopup(int index);

  std::unique_ptr<ViewerHost> m_pHost;
  std::vector<QPointer<QCheckBox>> m_buttons;  // in the order of the button table
  std::vector<QPointer<QComboBox>> m_popups;   // in the order of the popup table
  QPointer<QPushButton> m_btnApplyObject;
  bool m_bFilling = false;  // the controls are being set from the record: no actions
};
