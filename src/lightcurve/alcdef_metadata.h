// The metadata of one ALCDEF light-curve block. Photometry files store the record byte for byte,
// so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Stored numbers of the enumerated keys.
enum AlcdefExpJd : int32_t { ALCDEF_EXPJD_START = 0, ALCDEF_EXPJD_MID = 1, ALCDEF_EXPJD_END = 2 };
// The numbers are positions in the reader's kStandard word list: "TRANSFORMED" is found at index 2
// and stored as 2. Reordering either side would change the meaning of records already saved.
enum AlcdefStandard : int32_t { ALCDEF_STANDARD_NONE = 0, ALCDEF_STANDARD_INTERNAL = 1, ALCDEF_STANDARD_TRANSFORMED = 2 };
// Shared by ltcApp and reducedMags, which the reader fills from the one list kApplied.
enum AlcdefApplied : int32_t { ALCDEF_APPLIED_NONE = 0, ALCDEF_APPLIED_AVERAGE = 1, ALCDEF_APPLIED_POINT = 2 };
enum AlcdefLtcType : int32_t { ALCDEF_LTCTYPE_NONE = 0, ALCDEF_LTCTYPE_LIGHTTIME = 1 };
// The reader splits DATA lines by the value held at that moment, so a DELIMITER line counts only
// for the DATA lines after it. Any number other than SEMIC or TAB splits at '|'.
enum AlcdefDelimiter : int32_t { ALCDEF_DELIMITER_PIPE = 0, ALCDEF_DELIMITER_SEMIC = 1, ALCDEF_DELIMITER_TAB = 2 };

// The reader writes fields through a table of offsets and sizes taken from this struct. A zeroed
// record, as the export form starts with, has empty texts, cleared flags and the zero member of
// each enumeration.
struct ALCDEF_METADATA {
  // The reader appends while at most 1023 characters are stored. A longest line adds 2 + 10 + 255
  // = 267, which could reach 1290, so it also checks the field size before copying.
  char observers[1280];    // whole "OBSERVERS=..." lines joined by CR LF
  char comment[2304];      // whole "COMMENT=..." lines joined by CR LF
  char lastUpdate[40];
  char lcBlockId[30];
  char contactInfo[160];
  char contactName[100];
  char facility[100];
  char objectNumber[50];
  char objectName[50];
  char objectRa[50];
  char objectDec[50];
  char detector[50];
  char telescope[50];
  char mpcDesig[50];
  char mpcCode[100];
  char magBand[10];
  char filter[10];
  char epoch[20];
  char ciBand[10];
  // Fills 4514 to 4856, a multiple of 8, so the doubles that follow are aligned without hidden
  // padding.
  uint8_t reserved0[342];
  // This has no presence flag, unlike phase: 0 can be a value read or no value at all.
  double diffZeroMag;
  double ucorMag;
  double ltcDays;
  double obsLatitude;      // degrees, north positive
  double obsLongitude;     // degrees, east positive
  double phase;            // degrees; valid while hasPhase
  double pabb;             // degrees; valid while hasPabb
  double pabl;             // degrees; valid while hasPabl
  // Derived from the six session fields below. The reader recomputes it after each accepted
  // SESSIONDATE or SESSIONTIME, and other code that changes those fields must do the same.
  double sessionJd;        // Julian date of the session date and time
  uint8_t reserved1[24];
  uint8_t ciCorrection;
  uint8_t allowSharing;
  uint8_t differMags;
  uint8_t submitPds;
  uint8_t revisedData;
  // Set to 1 by the reader once the value parses as a number. The flags run pabl then pabb, the
  // reverse of the two doubles above.
  uint8_t hasPhase;
  uint8_t hasPabl;
  uint8_t hasPabb;
  uint8_t reserved2[4];
  int32_t reducedMags;     // AlcdefApplied
  int32_t delimiter;       // AlcdefDelimiter
  int32_t ltcApp;          // AlcdefApplied
  int32_t ltcType;         // AlcdefLtcType
  int32_t sessionYear;
  int32_t sessionMonth;
  int32_t sessionDay;
  int32_t sessionHour;
  int32_t sessionMinute;
  int32_t sessionSecond;
  int32_t standard;        // AlcdefStandard
  // The reader cuts fractions, so 12.7 is stored as 12.
  int32_t exposure;        // whole seconds
  int32_t expJd;           // AlcdefExpJd
  uint8_t reserved3[16];
};

// Needed because the reader fills fields with memcpy and the record is stored as raw bytes.
static_assert(std::is_trivially_copyable_v<ALCDEF_METADATA>);
static_assert(sizeof(ALCDEF_METADATA) == 5032);
// A field that grows or moves shifts those behind it and stops the build here, before saved
// records could be misread.
static_assert(offsetof(ALCDEF_METADATA, comment) == 1280);
static_assert(offsetof(ALCDEF_METADATA, lastUpdate) == 3584);
static_assert(offsetof(ALCDEF_METADATA, lcBlockId) == 3624);
static_assert(offsetof(ALCDEF_METADATA, contactInfo) == 3654);
static_assert(offsetof(ALCDEF_METADATA, contactName) == 3814);
static_assert(offsetof(ALCDEF_METADATA, facility) == 3914);
static_assert(offsetof(ALCDEF_METADATA, objectNumber) == 4014);
static_assert(offsetof(ALCDEF_METADATA, objectName) == 4064);
static_assert(offsetof(ALCDEF_METADATA, objectRa) == 4114);
static_assert(offsetof(ALCDEF_METADATA, objectDec) == 4164);
static_assert(offsetof(ALCDEF_METADATA, detector) == 4214);
static_assert(offsetof(ALCDEF_METADATA, telescope) == 4264);
static_assert(offsetof(ALCDEF_METADATA, mpcDesig) == 4314);
static_assert(offsetof(ALCDEF_METADATA, mpcCode) == 4364);
static_assert(offsetof(ALCDEF_METADATA, magBand) == 4464);
static_assert(offsetof(ALCDEF_METADATA, filter) == 4474);
static_assert(offsetof(ALCDEF_METADATA, epoch) == 4484);
static_assert(offsetof(ALCDEF_METADATA, ciBand) == 4504);
static_assert(offsetof(ALCDEF_METADATA, reserved0) == 4514);
static_assert(offsetof(ALCDEF_METADATA, diffZeroMag) == 4856);
static_assert(offsetof(ALCDEF_METADATA, ucorMag) == 4864);
static_assert(offsetof(ALCDEF_METADATA, ltcDays) == 4872);
static_assert(offsetof(ALCDEF_METADATA, obsLatitude) == 4880);
static_assert(offsetof(ALCDEF_METADATA, obsLongitude) == 4888);
static_assert(offsetof(ALCDEF_METADATA, phase) == 4896);
static_assert(offsetof(ALCDEF_METADATA, pabb) == 4904);
static_assert(offsetof(ALCDEF_METADATA, pabl) == 4912);
static_assert(offsetof(ALCDEF_METADATA, sessionJd) == 4920);
static_assert(offsetof(ALCDEF_METADATA, reserved1) == 4928);
static_assert(offsetof(ALCDEF_METADATA, ciCorrection) == 4952);
static_assert(offsetof(ALCDEF_METADATA, revisedData) == 4956);
static_assert(offsetof(ALCDEF_METADATA, hasPhase) == 4957);
static_assert(offsetof(ALCDEF_METADATA, hasPabl) == 4958);
static_assert(offsetof(ALCDEF_METADATA, hasPabb) == 4959);
static_assert(offsetof(ALCDEF_METADATA, reducedMags) == 4964);
static_assert(offsetof(ALCDEF_METADATA, delimiter) == 4968);
static_assert(offsetof(ALCDEF_METADATA, ltcApp) == 4972);
static_assert(offsetof(ALCDEF_METADATA, ltcType) == 4976);
static_assert(offsetof(ALCDEF_METADATA, sessionYear) == 4980);
// 4980 + 5 * 4 = 5000, which also holds the four session fields between in place.
static_assert(offsetof(ALCDEF_METADATA, sessionSecond) == 5000);
static_assert(offsetof(ALCDEF_METADATA, standard) == 5004);
static_assert(offsetof(ALCDEF_METADATA, exposure) == 5008);
static_assert(offsetof(ALCDEF_METADATA, expJd) == 5012);
static_assert(offsetof(ALCDEF_METADATA, reserved3) == 5016);
