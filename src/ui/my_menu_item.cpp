// Menu entries.
#include "ui/my_menu_item.h"

#include "core/debug_log.h"

// Logs the choice and forwards its action; without receiver or action it still returns true.
bool MyMenuItem::invokeIfEnabled() const {
  if (!m_bEnabled || m_bSeparator) return false;
  WriteDebugLog("clicked on [" + m_label + "]");
  if (m_receiver && !m_action.empty()) m_receiver->performMenuAction(m_action);
  return true;
}
