// The COBS lookup window's host over the controller, and the opening of that window with a lookup
// that the comet lookup and the results-file window share.
#pragma once

#include <string>

#include "comets/comet_lookup_dlg.h"
#include "comets/comet_object_dlg.h"

class AppCoreCometObjectHost : public CometObjectHost {
 public:
  void OnLookupFinished() override;
};

class AppCoreCometLookupHost : public CometLookupHost {
 public:
  bool StartCOBSLookup(const std::string& name) override;
};

// The COBS lookup window's logic, opening the window when it is not open; null when it still
// does not exist.
CCometObjectDlg* OpenCometObjectWindow();
// The COBS lookup of the name from its first page, in that window.
bool StartCometObjectLookup(const std::string& name);
