// IdentifyDuplicatesHost: what the duplicate finder asks of the controller — the observation list
// it searches and deletes from.
#pragma once

class CObsListADESDlg;

class IdentifyDuplicatesHost {
 public:
  virtual ~IdentifyDuplicatesHost() = default;
  // The observation list's logic while its window is open, else null.
  virtual CObsListADESDlg* GetDlgObsListADES() = 0;
};
