// CCometResultsFocasDlg, the logic of the comet results-file window: shows the FoCAS results file
// written by a comet photometry run, saves the text, sends the observation through the "Send to
// COBS" plug-in and opens the COBS options and lookup.
#pragma once

#include <optional>
#include <string>

#include "comets/comet_results_focas_host.h"
#include "core/wnd.h"

constexpr const char* kSendToCOBSPluginName = "Send to COBS";
constexpr int kSendToCOBSPluginId = 1001;

// The window's output view as the logic sees it.
class CometResultsFocasView {
 public:
  virtual ~CometResultsFocasView() = default;
  // The text as UTF-8.
  virtual std::string GetOutputText() const = 0;
  virtual void SetOutputText(const std::string& text) = 0;
  // The save panel for a text file; nothing when cancelled.
  virtual std::optional<std::string> ChooseSavePath() = 0;
  // Opens the file with the system's default viewer.
  virtual void OpenDocument(const std::string& path) = 0;
};

class CCometResultsFocasDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CCometResultsFocasDlg(CometResultsFocasHost* host, CometResultsFocasView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // The view shows "Updating..." until the run's file arrives.
  void OnInitDialog();
  // Replaces the text with the results file; a file that cannot be read leaves the text, one that
  // is not UTF-8 shows nothing.
  void Refresh();
  void OnFileSaveToFile();
  // Writes the view's text with exactly one CR LF at its end; a file that cannot be written is
  // skipped without a message.
  void SaveText(const std::string& path);
  void OnFileSendToCOBS();
  void OnFileCOBSOptions();
  void OnFileCOBSLookup();
  // Opens "comet_report_format.pdf" of the resources' "000_misc" folder.
  void OnHelpViewReportDescription();

 private:
  CometResultsFocasHost* m_pHost;
  CometResultsFocasView* m_pView;
};
