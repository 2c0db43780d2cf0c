// Menu entries.
#include "ui/my_menu_item.h"

#include <cstdio>

bool MyMenuItem::invokeIfEnabled() const {
  if (!m_bEnabled || m_bSeparator) return false;
  std::fprintf(stderr, "clicked on [%s]\n", m_label.c_str());
  if (m_receiver && !m_action.empty()) m_receiver->performMenuAction(m_action);
  return true;
}
