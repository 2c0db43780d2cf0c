// The controller's command-line track review: made at construction and offered the command line
// third, after the auto-run and the worker node.
#include "automation/cmd_line_review_state.h"
#include "controller/app_core.h"
#include "controller/app_core/own_hosts.h"
#include "controller/automation/cmd_line_review_host.h"
#include "core/command_line_args.h"

// Makes the command-line track review and installs its parser.
void CAppCore::InstallCmdLineReview() {
  m_pOwnHosts->cmdLineReview = std::make_unique<AppCoreCmdLineReviewHost>(*this);
  m_pCmdLineReview = std::make_unique<CmdLineReviewState>(m_pOwnHosts->cmdLineReview.get(), m_pAutoRunDlg.get());
  CmdLineReviewState* review = m_pCmdLineReview.get();
  SetCmdLineParser(CmdLineParser::kTrackFile, [review] { return review->Parse(GetProcessArguments()); });
}

bool CAppCore::IsCmdLineReviewActive() const { return m_pCmdLineReview != nullptr && m_pCmdLineReview->IsActive(); }
