// The controller's main-menu state: the items shown at start and the cluster-operation check mark.
#include "controller/app_core.h"

namespace {

// Index of the last title equal to wanted; -1 when there is none.
int LastIndexOf(const std::vector<std::string>& titles, const std::string& wanted) {
  for (size_t i = titles.size(); i-- > 0;) {
    if (titles[i] == wanted) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// The start-up step: makes File > Monitor Queue, Action > Zodo Rudeviz and Tools > View MPC
// Reports visible and leaves the Satellites menu in place.
void CAppCore::ShowMenuItems() {
  SetMenuItemVisible(true, false, "File", "Monitor Queue");
  SetMenuItemVisible(true, false, "Action", "Zodo Rudeviz");
  SetMenuItemVisible(true, true, "Satellites", "");
  SetMenuItemVisible(true, false, "Tools", "View MPC Reports");
}

// Finds the last top-level menu titled menuTitle (nothing when there is none). wholeMenu with
// visible false removes that menu; otherwise the last item titled itemTitle in it is shown or
// hidden.
void CAppCore::SetMenuItemVisible(bool visible, bool wholeMenu, const std::string& menuTitle,
                                  const std::string& itemTitle) {
  if (!m_pWindowHost) return;
  const int menu = LastIndexOf(m_pWindowHost->MenuTitles(), menuTitle);
  if (menu < 0) return;
  if (wholeMenu && !visible) {
    m_pWindowHost->RemoveMenu(static_cast<size_t>(menu));
    return;
  }
  const int item = LastIndexOf(m_pWindowHost->MenuItemTitles(static_cast<size_t>(menu)), itemTitle);
  if (item >= 0) m_pWindowHost->SetMenuItemHidden(static_cast<size_t>(menu), static_cast<size_t>(item), !visible);
}

// The check mark of Network > Enable Cluster Operation := byte 0 of FITS_READER_CONF.
void CAppCore::UpdateClusterMenuItem() {
  if (m_pWindowHost) m_pWindowHost->SetClusterMenuItemChecked(m_pFitsReaderConf->enable_cluster_operation == 1);
}

// Flips cluster operation, saves fits_reader_conf.dat (a failed write is not reported) and
// updates the check mark.
void CAppCore::ToggleClusterOperation() {
  m_pFitsReaderConf->enable_cluster_operation = m_pFitsReaderConf->enable_cluster_operation == 1 ? 0 : 1;
  WriteFitsReaderConf(*m_pFitsReaderConf);
  UpdateClusterMenuItem();
}
