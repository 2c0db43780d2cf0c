// Conversions of the IOD report window's text: observations of an MPC 1992, ADES, R.D.E. or U.K.
// file into an IOD report with its station block, and the report's IOD lines back into MPC 1992
// lines, once for the sites of the report (roving) and once for the active observatory profile.
#pragma once

#include <string>

#include "reports/obs_file_line.h"
#include "satellites/iod_observations.h"
#include "satellites/iod_station_entry.h"

class CReportIODDlg;
struct OBSERVATORY_INFO;
struct SETTINGS_REPORT_IOD;

// Reads path with the reader of kind; false when it fails or finds no observation.
bool ReadObservationsOfKind(IODConvertKind kind, const std::string& path, ObsFileLineList& list);
// The IOD report text (CR LF lines) of the observations: "not found" comment lines, the station
// block and one IOD line per observation with the settings' codes.
std::string FormatObservationsAsIOD(IODConvertKind kind, const ObsFileLineList& list, const ObsCodeList& obsCodes,
                                    const SiteList& sites, const SETTINGS_REPORT_IOD& settings);
// The Convert menu's "From ..." items: the window's text is saved to the report file and read as
// observations of kind; their IOD report replaces the file and the window's text. Messages on
// failure; the file then holds the window's text.
void ConvertReportToIOD(CReportIODDlg& dlg, IODConvertKind kind);

// Appends the MPC 1992 lines of the observations: with active (a defined profile) at that
// observatory, otherwise as a roving observer ("247") at each observation's site with a "v"
// second line.
void WriteMPC1992Block(std::string& out, const IODObservations& observations, const OBSERVATORY_INFO* active);
// Both blocks under their headings, the roving one first.
std::string FormatIODAsMPC1992(const IODObservations& observations, const OBSERVATORY_INFO* active);
// The Convert menu's "To MPC1992": the window's IOD lines with their sites into both blocks, in
// the report file and the window. active is the defined observatory profile or null.
void ConvertReportToMPC1992(CReportIODDlg& dlg, const OBSERVATORY_INFO* active);
