// Listing and choosing the bodies of a Horizons major-body lookup.
#include "orbits/jpl_major_body_dlg.h"

#include "core/app_data_paths.h"
#include "orbits/jpl_interface_dlg.h"

// Fills the body list from the saved Horizons reply, narrows it by name and alias, and passes a
// chosen identifier to the active JPL window. Filtered finds nothing until Load has run, and a
// choice without an active window is dropped.
void CJPLMajorBodyDlg::Load() { m_bodies = ReadMajorBodyList(GetAppDataDir() + "/" + kJplReplyFile); }

std::vector<JPL_MAJORBODY> CJPLMajorBodyDlg::Filtered(const std::string& name, const std::string& alias) const {
  std::vector<JPL_MAJORBODY> shown;
  for (const JPL_MAJORBODY& body : m_bodies) {
    if (MajorBodyMatches(body, name, alias)) shown.push_back(body);
  }
  return shown;
}

void CJPLMajorBodyDlg::ApplyTargetID(int identifier) {
  if (CJPLInterfaceDlg* jpl = CJPLInterfaceDlg::Active()) jpl->ApplyMajorBody(identifier);
}
