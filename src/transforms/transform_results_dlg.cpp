// The transform-results window's logic.
#include "transforms/transform_results_dlg.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/utf8_text.h"
#include "transforms/transform_results_file.h"

namespace {

// The text up to its first zero byte.
std::string UpToZeroByte(std::string text) {
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

}  // namespace

CTransformResultsDlg::CTransformResultsDlg(TransformResultsView* view) : m_pView(view) {}

void CTransformResultsDlg::LoadResults() {
  std::ifstream in(GetAppDataDir() + "/" + kTransformResultsFile, std::ios::binary);
  if (!in) return;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return;
  // Cut before the UTF-8 check, so bytes behind a zero byte cannot make the text in front of it
  // fail.
  text = UpToZeroByte(std::move(text));
  m_pView->SetOutputText(IsValidUtf8(text) ? text : std::string());
}

void CTransformResultsDlg::SaveAsText() {
  if (const auto path = m_pView->ChooseSavePath()) SaveText(*path);
}

bool CTransformResultsDlg::SaveText(const std::string& path) {
  // The same cut as in loading: what follows a zero byte in the view's text is not saved.
  const std::string text = UpToZeroByte(m_pView->GetOutputText());
  // The user is told of a failure here, which is why SaveAsText can ignore the result.
  if (!WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    MessageBox("Error", "Failed to open file for writing.", MessageBoxStyle::kCritical);
    return false;
  }
  // The file is already written at this point; the answer decides just whether it is opened, and
  // true is returned either way.
  if (MessageBox("Info", "Save OK -- would you like to open the file?", MessageBoxStyle::kYesNo) == MB_RESULT_YES) {
    m_pView->OpenFileInTextEdit(path);
  }
  return true;
}
