/*
 * Answers the program path and processor count straight from the platform layer, while syntax text
 * goes through the controller, which opens the window before its logic is looked up.
 */
#include "controller/app_core_config_local_host.h"

#include "automation/cmd_syntax_dlg.h"
#include "controller/app_core.h"
#include "platform/machine.h"

std::string AppCoreConfigLocalHost::NodeProgramPath() { return platform::ExecutablePath(); }

int AppCoreConfigLocalHost::GetProcessorCount() { return platform::ProcessorCount(); }

void AppCoreConfigLocalHost::ShowCommandSyntax(const std::string& text) {
  if (!g_pAppCore) return;
  g_pAppCore->ShowCatalogWindow("WndCmdSyntax", true);
  if (CCmdSyntaxDlg* dlg = g_pAppCore->WindowLogic<CCmdSyntaxDlg>("WndCmdSyntax")) dlg->SetText(text.c_str());
}
