// The initial TLE of an IOD report's observations, handed to the TLE propagator.
#pragma once

class CReportIODDlg;

// The message shown for a ComputeInitialTLE result other than 0.
const char* GenerateTLEErrorText(int code);

// The initial TLE of the report's observations (the IOD report file with fromFile, else the
// window's text): from the earliest and the latest with firstAndLast, else from the earliest, the
// second and the latest (two when there are two). The TLE carries the international designation
// of the earliest observation's line and is named after it ("0 96 029C"; "0 USER_TLE" when that
// line gives none). With fromFile the TLE becomes the propagator's request TLE and its
// fast-follow propagation starts; otherwise it is added to the TLE store. Problems are shown as
// "Error" messages. Main thread.
void GenerateTLE(CReportIODDlg* dlg, bool fromFile, bool firstAndLast);
