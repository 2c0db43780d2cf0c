// CPhotoMetadataDlg, the logic of the metadata editor: a photometry set's ALCDEF metadata section
// shown as text through a temporary file, and the edited text read back by the ALCDEF reader and
// given to every set selected in the photometry window.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "lightcurve/lightcurve_forms_host.h"
#include "lightcurve/photometry_set.h"

// The editor's text as the logic reads and fills it.
class PhotoMetadataView {
 public:
  virtual ~PhotoMetadataView() = default;
  virtual void SetMetadataText(const std::string& utf8) = 0;
  virtual std::string MetadataText() = 0;
};

class CPhotoMetadataDlg : public CWnd {
 public:
  CPhotoMetadataDlg(LightcurveFormsHost& host, PhotoMetadataView& view);
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // "lc_temp_metadata.dat" of the application-data folder.
  static std::string TempFilePath();
  // The set whose metadata is shown (not owned).
  void SetPhotometrySet(PHOTOMETRY_SET* set) { m_set = set; }
  PHOTOMETRY_SET* GetPhotometrySet() const { return m_set; }
  // The set's metadata section as the whole temporary file; nothing when it cannot be written.
  void SaveMetadataToTempFile(const PHOTOMETRY_SET& set);
  // Empties the text, then shows the temporary file when it can be read.
  void LoadTempFileIntoEditor();
  // Shows the first set selected in the photometry window when it has metadata.
  void LoadFirstSelectedSet();
  // Writes the text to the temporary file, reads it back and gives the first block's metadata to
  // every set selected now; false (the editor stays open) without the photometry window, when the
  // file cannot be written (after its message) or when the text holds no block.
  bool SaveChanges();

 private:
  LightcurveFormsHost& m_host;
  PhotoMetadataView& m_view;
  PHOTOMETRY_SET* m_set = nullptr;
};
