#include "controller/cluster/config_local_host.h"

#include "automation/cmd_syntax_dlg.h"
#include "controller/app_core.h"
#include "platform/machine.h"

std::string AppCoreConfigLocalHost::NodeProgramPath() { return platform::ExecutablePath(); }

void AppCoreConfigLocalHost::NodesLaunched(const std::vector<int>& pids) {
  if (g_pAppCore) g_pAppCore->AddLaunchedLocalNodes(pids);
}

int AppCoreConfigLocalHost::GetProcessorCount() { return platform::ProcessorCount(); }

void AppCoreConfigLocalHost::ShowCommandSyntax(const std::string& text) {
  if (!g_pAppCore) return;
  g_pAppCore->ShowCatalogWindow("WndCmdSyntax", true);
  if (CCmdSyntaxDlg* dlg = g_pAppCore->WindowLogic<CCmdSyntaxDlg>("WndCmdSyntax")) dlg->SetText(text.c_str());
}
