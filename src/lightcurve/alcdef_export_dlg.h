// CALCDEFExportDlg, the logic of the ALCDEF export form: the metadata common to every photometry
// set (contact, observatory, site, observers, comments, the three sharing answers), checked, given
// to every set and followed by the ALCDEF export of all sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/alcdef_metadata.h"
#include "lightcurve/lightcurve_forms_host.h"

// The form's typed texts as the window hands them over.
struct ALCDEF_EXPORT_TEXTS {
  std::string contactName;
  std::string contactInfo;
  std::string mpcCode;
  std::string obsName;
  std::string lon;
  std::string lat;
  std::string comments;
};

class CALCDEFExportDlg : public CWnd {
 public:
  explicit CALCDEFExportDlg(LightcurveFormsHost& host);
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Copies the record and fills the texts, hemispheres and observers from it.
  void LoadMetadata(const ALCDEF_METADATA& meta);
  // Loads the first set of the photometry window when it has metadata.
  void LoadFirstSet();
  ALCDEF_EXPORT_TEXTS& Texts() { return m_texts; }
  const ALCDEF_METADATA& Metadata() const { return m_meta; }
  const std::vector<std::string>& Observers() const { return m_observers; }
  bool West() const { return m_west != 0; }
  bool South() const { return m_south != 0; }
  void SetWest(bool west) { m_west = west ? 1 : 0; }
  void SetSouth(bool south) { m_south = south ? 1 : 0; }
  bool AllowSharing() const { return m_allowSharing; }
  bool SubmitPds() const { return m_submitPds; }
  bool RevisedData() const { return m_revisedData; }
  void ToggleAllowSharing() { m_allowSharing = !m_allowSharing; }
  void ToggleSubmitPds() { m_submitPds = !m_submitPds; }
  void ToggleRevisedData() { m_revisedData = !m_revisedData; }

  // Appends the name; false after its message when it is empty, too long or the list is full.
  bool AddObserver(const std::string& name);
  // Removes the entry at index; nothing for an index beyond the list.
  void RemoveObserver(size_t index);
  // Fills the observatory name, longitude, latitude and hemispheres from the typed code; false,
  // changing nothing, when the code is not in the code list.
  bool ApplyLocationFromMPCCode();
  // Checks the texts in order, applies them to every set and exports all sets; true when the form
  // closes (also when the file dialog was cancelled).
  bool OnOK();

 private:
  // "OBSERVERS=" plus each name, joined with CR LF.
  std::string ObserverLines() const;

  LightcurveFormsHost& m_host;
  bool m_allowSharing = true;
  bool m_submitPds = true;
  bool m_revisedData = false;
  std::vector<std::string> m_observers;
  int32_t m_west = 0;
  int32_t m_south = 0;
  ALCDEF_METADATA m_meta{};
  ALCDEF_EXPORT_TEXTS m_texts;
};
