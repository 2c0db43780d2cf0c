// WndFilterKnownObjects, the known-object filter window (known-objects window, Filter > "Options"):
// the magnitude, distance, speed and position-angle ranges with their switches, exclude comets,
// the per-observatory switch, Update and Close.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/filter_known_obj_dlg.h"
#include "orbits/known_objects_host.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class WndFilterKnownObjects : public MyWindowController {
  Q_OBJECT

 public:
  WndFilterKnownObjects(std::string windowNibName, std::unique_ptr<KnownObjectsHost> host);
  ~WndFilterKnownObjects() override;

  CFilterKnownObjDlg* getDlgFilterKnownObj() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  QCheckBox* chkMagnitude() const { return m_switches[0]; }
  QCheckBox* chkDistance() const { return m_switches[1]; }
  QCheckBox* chkSpeed() const { return m_switches[2]; }
  QCheckBox* chkPA() const { return m_switches[3]; }
  QCheckBox* chkExclude() const { return m_switches[4]; }
  QCheckBox* chkMakeUnique() const { return m_chkMakeUnique; }
  // 0 magnitude from, 1 magnitude to, 2 distance from, ... 7 position angle to.
  QLineEdit* rangeField(int index) const { return m_fields[index]; }
  QPushButton* btnUpdate() const { return m_btnUpdate; }
  QPushButton* btnClose() const { return m_btnClose; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void ShowState();

  std::unique_ptr<KnownObjectsHost> m_pHost;
  std::unique_ptr<CFilterKnownObjDlg> m_pDlg;
  QCheckBox* m_switches[5] = {};
  QCheckBox* m_chkMakeUnique = nullptr;
  QLineEdit* m_fields[8] = {};
  QPushButton* m_btnUpdate = nullptr;
  QPushButton* m_btnClose = nullptr;
};
