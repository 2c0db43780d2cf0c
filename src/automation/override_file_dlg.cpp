// The override-file template window's logic.
#include "automation/override_file_dlg.h"

#include <span>

#include "automation/auto_run_dlg.h"
#include "automation/override_template.h"
#include "core/atomic_file_writer.h"
#include "core/message_box.h"

// Shows a template of the current auto-run settings for editing and writes the edited text to a
// chosen file.
void COverrideFileDlg::FillTemplate() {
  if (m_pView == nullptr || m_pAutoRun == nullptr) return;
  m_pView->SetOverrideText("");
  // Must run before GetConfig is read, or the template could show values from an earlier build.
  m_pAutoRun->BuildConfig();
  m_pView->SetOverrideText(OverrideTemplateText(*m_pAutoRun->GetConfig()));
}

bool COverrideFileDlg::Save(const std::string& path, const std::string& text) {
  // This named string owns the bytes that the span only borrows during the write.
  const std::string content = text + "\r\n";
  if (WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(content.data()), content.size()))) {
    return true;
  }
  MessageBox("Error", "Unable to open file for writing", MessageBoxStyle::kCritical);
  return false;
}
