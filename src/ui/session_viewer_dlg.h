// CSessionViewerDlg, the logic of the session viewer window; it has no behaviour of its own.
#pragma once

#include <cstdint>

#include "core/wnd.h"

class CSessionViewerDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}
};
