// WndFindOrbViewElements (Tools > "Heliocentric Elements"): the orbit of one object as minor-planet
// elements, comet elements or a state vector, and the "Ephemeris" attach actions.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/findorb_view_elements_dlg.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class QCheckBox;
class QLineEdit;

class WndFindOrbViewElements : public MyWindowController, public MyMenuReceiver, public FindOrbViewElementsView {
  Q_OBJECT

 public:
  // The fields in the order of the record: vector (6), epoch, e, i, arg. peri., node, a, M, H, G,
  // q, time of perihelion passage, vector epoch.
  static constexpr int kFieldCount = 18;

  WndFindOrbViewElements(std::string windowNibName, std::unique_ptr<FindOrbAttachHost> host);
  ~WndFindOrbViewElements() override;

  CFindOrbViewElementsDlg* getDlg() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  void ShowFields(const SETTINGS_FINDORB_VIEW_ELEMENTS& record) override;
  void ReadFields(SETTINGS_FINDORB_VIEW_ELEMENTS* record) override;
  void OpenDocument(const std::string& path) override;

  QLineEdit* field(int index) const { return m_fields[index]; }
  QCheckBox* chkAsteroid() const { return m_chkAsteroid; }
  QCheckBox* chkComet() const { return m_chkComet; }
  QCheckBox* chkOrbitVec() const { return m_chkOrbitVec; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<FindOrbAttachHost> m_pHost;
  std::unique_ptr<CFindOrbViewElementsDlg> m_pDlg;
  std::array<QLineEdit*, kFieldCount> m_fields{};
  QCheckBox* m_chkAsteroid = nullptr;
  QCheckBox* m_chkComet = nullptr;
  QCheckBox* m_chkOrbitVec = nullptr;
  MyMenuBarView* m_viewMenuBar = nullptr;
};
