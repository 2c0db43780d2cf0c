// The orbital-elements view's logic.
#include "orbits/findorb_view_elements_dlg.h"

#include <ctime>

#include "core/app_data_paths.h"
#include "core/time_utils.h"

// Keeps one record of orbital elements in step with the view and the settings file. Defaults come
// first, OnInitDialog reads the settings over them, and ShowRecord and Attach write the record
// back. The view may be null; the record is then used as it stands.
CFindOrbViewElementsDlg::CFindOrbViewElementsDlg(FindOrbAttachHost& host, FindOrbViewElementsView* view)
    : m_host(host), m_pView(view) {
  SetViewElementsDefaults(&m_record);
}

void CFindOrbViewElementsDlg::OnInitDialog() {
  ReadViewElementsSettings(&m_record);
  if (m_pView) m_pView->ShowFields(m_record);
}

// Changes only the record in memory; the next ShowRecord or Attach saves it.
void CFindOrbViewElementsDlg::SetType(int32_t type) {
  m_record.type = type;
  if (m_pView) m_pView->ShowFields(m_record);
}

void CFindOrbViewElementsDlg::ShowRecord(const SETTINGS_FINDORB_VIEW_ELEMENTS& record) {
  m_record = record;
  if (m_pView) m_pView->ShowFields(m_record);
  WriteViewElementsSettings(m_record);
}

bool CFindOrbViewElementsDlg::Attach(EphemerisTarget target) {
  double now = 0;
  UnixTimeToJD(&now, static_cast<double>(std::time(nullptr)));
  return AttachEphemeris(
      m_host, target,
      [this] {
        // ReadFields leaves the type alone, so the orbit is built with the one already in the
        // record.
        if (m_pView) m_pView->ReadFields(&m_record);
        WriteViewElementsSettings(m_record);
        return OrbitFromViewElements(m_record);
      },
      now);
}

void CFindOrbViewElementsDlg::OnHelpViewDocumentation() {
  std::string path;
  GetResourcePath("000_misc/heliocentric_elements.pdf", path);
  if (m_pView) m_pView->OpenDocument(path);
}
