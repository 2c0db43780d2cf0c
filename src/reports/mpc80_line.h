// The MPC 80-column observation line: reading one first line into an OBS_FILE_LINE and writing a
// record back as its line (and second line for satellite and roving observers and radar).
#pragma once

#include <string>

#include "core/observatory_info.h"
#include "reports/obs_file_line.h"

// Fills record (zero-filled first) from an MPC first line; the text ends at its first NUL, CR or
// LF. A line shorter than 80 characters is padded with blanks at its front. False for lines that
// are not observations: shorter than 40 characters, or a year outside 1800-3000 or a month outside
// 1-12.
bool ParseMPC80Line(const char* text, OBS_FILE_LINE& record);
// The first 80 columns of a text line, which ends at its first NUL, CR or LF; a shorter line is
// padded with blanks at its front.
std::string MPC80Columns(const char* text);

// Appends the record's line(s), each ended by CR LF, to out. The designation written is the
// record's designationField, or `designation` when replaceDesignation is set. A record read from an
// MPC line is written back with its columns as read; one read from ADES is formatted from its
// fields.
void WriteMPC80Line(std::string& out, const OBS_FILE_LINE& record, bool replaceDesignation,
                    const char* designation);

// The latitude text: "N %07.4f" or "S %07.4f" of its absolute value with hemisphereLetter,
// otherwise "+%07.4f" or "-%07.4f". With an observatory its latitude and hemisphere are used,
// otherwise `latitude` (negative: south).
std::string FormatLatitudeText(bool hemisphereLetter, const OBSERVATORY_INFO* observatory,
                               double latitude);
