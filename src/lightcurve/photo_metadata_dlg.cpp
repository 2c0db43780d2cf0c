// The metadata editor's logic.
#include "lightcurve/photo_metadata_dlg.h"

#include <cstdio>
#include <vector>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "lightcurve/alcdef_reader.h"
#include "lightcurve/alcdef_writer.h"
#include "lightcurve/photometry_dlg.h"

// Edits a set's metadata as text, with one temporary file as the exchange format in both
// directions. Loading writes the set's section to the file and shows the file; saving writes the
// text to the same file, parses it with the ALCDEF reader and hands the result to the photometry
// window.
CPhotoMetadataDlg::CPhotoMetadataDlg(LightcurveFormsHost& host, PhotoMetadataView& view) : m_host(host), m_view(view) {}

void CPhotoMetadataDlg::HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) {}

std::string CPhotoMetadataDlg::TempFilePath() { return GetAppDataDir() + "/lc_temp_metadata.dat"; }

void CPhotoMetadataDlg::SaveMetadataToTempFile(const PHOTOMETRY_SET& set) {
  const ALCDEF_METADATA* meta = MetadataOf(set);
  if (meta == nullptr) return;
  const CatalogStarList* compStars = CPhotometryDlg::GetSetCompStars(set);
  // A set without comparison stars is written with an empty list, as the writer is given a list
  // and not a pointer.
  WriteAlcdefMetadataFile(TempFilePath(), false, *meta, compStars != nullptr ? *compStars : CatalogStarList{});
}

void CPhotoMetadataDlg::LoadTempFileIntoEditor() {
  // Emptied first, so a file that cannot be opened leaves no text of an earlier set on screen.
  m_view.SetMetadataText("");
  FILE* file = std::fopen(TempFilePath().c_str(), "rb");
  if (file == nullptr) return;
  std::string text;
  char buffer[4096];
  size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
  std::fclose(file);
  m_view.SetMetadataText(text);
}

void CPhotoMetadataDlg::LoadFirstSelectedSet() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry == nullptr) return;
  const std::vector<PHOTOMETRY_SET*>& selected = photometry->CollectSelection();
  // Without metadata nothing would be written, and the load below would show whatever an earlier
  // set left in the file.
  if (selected.empty() || MetadataOf(*selected.front()) == nullptr) return;
  SetPhotometrySet(selected.front());
  SaveMetadataToTempFile(*selected.front());
  LoadTempFileIntoEditor();
}

bool CPhotoMetadataDlg::SaveChanges() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry == nullptr) return false;
  const std::string path = TempFilePath();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    const std::string text = "Unable to open '" + path + "' for writing";
    MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
    return false;
  }
  std::string text = m_view.MetadataText();
  // Takes off one line end at most, "\n" before the "\r" it hides: "A\r\n\r\n" becomes "A\r\n".
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  std::fwrite(text.data(), 1, text.size(), file);
  // Closed before the reader opens the same path, so that the buffered text has reached the file.
  std::fclose(file);
  AlcdefBlockList blocks;
  if (!ReadAlcdefFile(path, &blocks) || blocks.empty()) return false;
  // Must come before FreeAlcdefBlocks, since the metadata passed here belongs to the block.
  photometry->ApplyMetadataToSelected(blocks.front()->meta);
  photometry->RefreshSets();
  FreeAlcdefBlocks(&blocks);
  return true;
}
