// One observation read from an MPC 80-column or ADES PSV observation file, and helpers on lists
// of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Texts are NUL-terminated within their arrays. Angles are degrees; times UTC.
struct OBS_FILE_LINE {
  const void* owner;            // the link result that produced the record (not owned); null
  char line[81];                // first MPC line, 80 columns (after front padding); empty for ADES
  char line2[81];               // second MPC line (satellite, roving, radar), 80 columns
  char permID[100];             // ADES permID; from an MPC line the packed number of columns 1-5
  char provID[100];             // ADES provID; from an MPC line the unpacked provisional designation
  char trkSub[100];             // ADES trkSub; from an MPC line the temporary designation
  char designationField[50];    // columns 1-12 of the MPC line
  char satellitePosition[50];   // columns 33-69 of a satellite second line
  char stn[20];
  char discoveryMark[10];       // column 13
  char note1[10];               // column 14
  char note2[10];               // column 15
  char band[10];                // column 71, or the first character of the ADES band
  char notes[50];
  char remarks[512];
  char logSNR[100];
  char dateText[100];           // columns 16-32
  char raText[50];              // columns 33-44
  char decText[50];             // columns 45-56
  char magText[10];             // columns 66-70
  bool preciseTime;             // six decimals of the day, or a decimal part of the ADES seconds
  bool precisePosition;         // three decimals of the RA seconds, or five decimals of the ADES ra
  bool preciseMag;              // two decimals of the magnitude
  int64_t unixTime;             // whole seconds since 1970
  int32_t year, month, day, hour, minute;
  double second;                // with its fraction
  double ra, dec;
  double linkResRA, linkResDec, linkResMax;  // working fields of the observation linker
  uint8_t linkMatched;
  double mag;                   // 0 when there is none
  double latitude, longitude, altitude;  // roving observer: degrees north, degrees east, metres
  bool satellite;               // column 15 "S"
  bool roving;                  // station "247"
  bool radar;                   // column 15 "R"
  bool fromADES;
};

// A list of owned records, in file order.
using ObsFileLineList = std::vector<std::unique_ptr<OBS_FILE_LINE>>;

// The first record whose time lies within 5 seconds of unixTime and whose RA and Dec each lie
// within 10 arcseconds of ra and dec (RA differences taken across 0/360); null when none.
const OBS_FILE_LINE* FindObservationNear(const ObsFileLineList& list, int64_t unixTime, double ra,
                                         double dec);

// Thins a list in time order: first removes records at least `years` (of 365.25 days) from the
// reference time (the newest time when referenceTime is 0) while they are among the first
// count - 20; then, when the list spans half a year or more, drops records of crowded stretches
// among all but the last 20 (more than 6 kept in the 24 hours before, 10 in 48, 12 in 72 or 14 in
// 168). At least 20 records remain. Always true.
bool TruncateObservationsByAge(ObsFileLineList& list, int64_t referenceTime, double years);
