// Choosing one record of an ambiguous Horizons reply.
#include "orbits/jpl_select_record_dlg.h"

#include "core/message_box.h"
#include "orbits/jpl_interface_dlg.h"

std::vector<JPL_RECORD> CJPLSelectRecordDlg::GetRecords() const {
  const CJPLInterfaceDlg* jpl = CJPLInterfaceDlg::Active();
  return jpl ? jpl->GetRecords() : std::vector<JPL_RECORD>{};
}

void CJPLSelectRecordDlg::OnSelectRecord(int row) {
  CJPLInterfaceDlg* jpl = CJPLInterfaceDlg::Active();
  if (jpl == nullptr) return;
  if (row < 0) {
    MessageBox("Error", "Please select an item to continue", MessageBoxStyle::kCritical);
    return;
  }
  if (row >= static_cast<int>(jpl->GetRecords().size())) {
    MessageBox("Error", "No item selected.", MessageBoxStyle::kCritical);
    return;
  }
  // A copy: the choice closes this window and the next reply replaces the list.
  const std::string number = jpl->GetRecords()[static_cast<size_t>(row)].recordNumber;
  jpl->OnRecordSelected(number);
}
