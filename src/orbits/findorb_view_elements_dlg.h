// The logic of the orbital-elements view: the record kept in "settings_view_elements.dat", its
// orbit type, and the attach actions that send ephemeris requests of that orbit.
#pragma once

#include <string>

#include "core/wnd.h"
#include "orbits/findorb_attach.h"
#include "orbits/settings_view_elements.h"

// The view's fields as the logic sees them.
class FindOrbViewElementsView {
 public:
  virtual ~FindOrbViewElementsView() = default;
  virtual void ShowFields(const SETTINGS_FINDORB_VIEW_ELEMENTS& record) = 0;
  // Every field into the record (a field that holds no number reads as 0); the type stays.
  virtual void ReadFields(SETTINGS_FINDORB_VIEW_ELEMENTS* record) = 0;
  // Opens the file with the system's default viewer.
  virtual void OpenDocument(const std::string& path) = 0;
};

class CFindOrbViewElementsDlg : public CWnd {
 public:
  CFindOrbViewElementsDlg(FindOrbAttachHost& host, FindOrbViewElementsView* view);
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the file and shows it.
  void OnInitDialog();
  // 100 minor planet, 101 comet, 102 state vector.
  void SetType(int32_t type);
  // A record from elsewhere (the result window): shown and saved.
  void ShowRecord(const SETTINGS_FINDORB_VIEW_ELEMENTS& record);
  // The target's check, then the fields taken and saved, then the job queued.
  bool Attach(EphemerisTarget target);
  const SETTINGS_FINDORB_VIEW_ELEMENTS& Record() const { return m_record; }
  // Help > "View Documentation...": "heliocentric_elements.pdf" of the resources' "000_misc" folder.
  void OnHelpViewDocumentation();

 private:
  FindOrbAttachHost& m_host;
  FindOrbViewElementsView* m_pView;
  SETTINGS_FINDORB_VIEW_ELEMENTS m_record{};
};
