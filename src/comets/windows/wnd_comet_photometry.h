// WndCometPhotometry, the viewer's Photometry > "Comet Photometry" window: names and distances, the
// star and comet images, origin, star removal, the aperture sliders and fields with their units,
// the sky method, extinction, tail, and Generate Measurements.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comets/comet_photometry_dlg.h"
#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"

// Declares the window side of a two-part design: the window owns the Qt widgets, while a separate
// logic object reads and writes them through the CometPhotometryView overrides, which carry enum
// keys, strings and numbers instead of Qt types. Each key is looked up in a map of widget
// pointers, and sliders go by index. Button clicks travel the other way, as pointers to member
// functions of the logic object.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class WndCometPhotometry : public MyWindowController, public CometPhotometryView {
  Q_OBJECT

 public:
  WndCometPhotometry(std::string windowNibName, std::unique_ptr<CometPhotometryHost> host);
  ~WndCometPhotometry() override;

  CCometPhotometryDlg* getDlgCometPhotometry() const { return m_pDlgCometPhotometry.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgCometPhotometry.get()); }
  void doClose() override;

  // CometPhotometryView.
  std::string GetFieldText(CometField field) const override;
  void SetFieldText(CometField field, const std::string& text) override;
  void SetButtonTitle(CometButton button, const std::string& title) override;
  void EnableButtons(bool enable) override;
  void EnableButton(CometButton button, bool enable) override;
  void SetCheck(CometCheck check, bool on) override;
  void SetSliderValue(int slider, double value) override;
  void SetComboItems(CometCombo combo, const std::vector<std::string>& items, int selected) override;

  // Looks the widget up with at(), which throws std::out_of_range for a key that has no entry, so
  // these accessors need the widgets to be registered first.
  QLineEdit* field(CometField which) const { return m_fields.at(which); }
  QCheckBox* check(CometCheck which) const { return m_checks.at(which); }
  QComboBox* combo(CometCombo which) const { return m_combos.at(which); }
  // The index is not checked and must be 0, 1 or 2; an entry is null until its slider is stored.
  QSlider* slider(int which) const { return m_sliders[which]; }
  // A button by its action name ("onGenerateMeasurements", "onApplyImgStar", ...).
  QPushButton* button(const std::string& action) const { return m_buttons.at(action); }

 protected:
  void windowDidLoad() override;

 private:
  QPushButton* addButton(const std::string& action, const char* title, void (CCometPhotometryDlg::*handler)());
  QPushButton* titled(CometButton which) const;

  std::unique_ptr<CometPhotometryHost> m_pHost;
  // Declared after the host so that it is destroyed before it, since members are destroyed in
  // reverse order.
  std::unique_ptr<CCometPhotometryDlg> m_pDlgCometPhotometry;
  std::map<CometField, QLineEdit*> m_fields;
  std::map<CometCheck, QCheckBox*> m_checks;
  std::map<CometCombo, QComboBox*> m_combos;
  std::map<std::string, QPushButton*> m_buttons;
  QSlider* m_sliders[3] = {nullptr, nullptr, nullptr};
  platform::Timer m_initTimer;
  bool m_filling = false;
};
