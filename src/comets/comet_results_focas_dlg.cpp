// The comet results-file window's logic.
#include "comets/comet_results_focas_dlg.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>

#include "comets/focas_report.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/utf8_text.h"

// Shows, saves and forwards the text of the comet results file. Opening the window only sets a
// placeholder; Refresh replaces it, reading the same path the report writer uses. Saving takes the
// text from the view and not from the file, so it stores what the window holds at that moment. The
// COBS actions go through the host.
CCometResultsFocasDlg::CCometResultsFocasDlg(CometResultsFocasHost* host, CometResultsFocasView* view)
    : m_pHost(host), m_pView(view) {}

void CCometResultsFocasDlg::OnInitDialog() { m_pView->SetOutputText("Updating..."); }

void CCometResultsFocasDlg::Refresh() {
  std::ifstream in(GetFocasResultsPath(), std::ios::binary);
  if (!in) return;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return;
  m_pView->SetOutputText(IsValidUtf8(text) ? text : std::string());
}

void CCometResultsFocasDlg::OnFileSaveToFile() {
  if (auto path = m_pView->ChooseSavePath()) SaveText(*path);
}

void CCometResultsFocasDlg::SaveText(const std::string& path) {
  std::string text = m_pView->GetOutputText();
  // One line end at most is removed, LF before CR, so blank lines above it stay: "a\n\n" is saved
  // as "a\n\r\n", and empty text as a lone CR LF.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  text += "\r\n";
  WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void CCometResultsFocasDlg::OnFileSendToCOBS() {
  bool installed = false;
  if (m_pHost->StartPluginComponent(kSendToCOBSPluginName, kSendToCOBSPluginId, &installed)) return;
  // A failed start has two messages: a plug-in that is installed but did not start is reported as
  // needing an update.
  const char* text = installed ? "The \"Send to COBS\" plugin needs to be updated.\r\nPlease re-install it to access "
                                 "the latest functionality."
                               : "The \"Send to COBS\" plugin is not installed.\r\nPlease install it.";
  MessageBox("Error", text, MessageBoxStyle::kCritical);
}

void CCometResultsFocasDlg::OnFileCOBSOptions() { m_pHost->ShowCOBSOptions(); }

void CCometResultsFocasDlg::OnFileCOBSLookup() {
  std::string cometName, longName;
  if (!m_pHost->GetCometNames(&cometName, &longName)) return;
  if (!m_pHost->OpenCOBSLookup()) return;
  // This check follows the opening, so with both names empty the lookup window is already open
  // when the error appears, and no search starts.
  if (cometName.empty() && longName.empty()) {
    MessageBox("Error", "No comet specified", MessageBoxStyle::kCritical);
    return;
  }
  m_pHost->StartCOBSLookup(cometName.empty() ? longName : cometName);
}

void CCometResultsFocasDlg::OnHelpViewReportDescription() {
  std::string path;
  GetResourcePath("000_misc/comet_report_format.pdf", path);
  m_pView->OpenDocument(path);
}
