// CViewSessionViewer, the session viewer view's plain companion record: the did-pan flag (and two
// numbers and a flag not used yet) that panning through a session will carry.
#pragma once

struct CViewSessionViewer {
  int unused1 = 0;
  int unused2 = 0;
  bool unusedFlag = false;
  bool didPan = false;
};
