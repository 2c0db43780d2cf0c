// The standard fields and standard stars kept in the two list files, and those files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kStdListVersion = 0x20001;
constexpr const char* kStdFieldListFile = "saved_aavso_list_std_fields.dat";
constexpr const char* kStdStarListFile = "saved_aavso_list_std_stars.dat";
// A magnitude or error that the service did not give.
constexpr double kNoStdMagnitude = -99;

struct STD_FIELD_ITEM {
  char id[64];
  char name[256];
  double ra;   // field centre, degrees
  double dec;  // degrees
  double fov;  // arcminutes
  int32_t count;   // stars the service announces
  int32_t actual;  // stars received at the last update
  double reservedDoubles[4];
  uint8_t reservedFlags[4];
  int32_t reservedInts[4];
  uint8_t fill[4];

  void TerminateTexts() {
    id[sizeof id - 1] = '\0';
    name[sizeof name - 1] = '\0';
  }
};
static_assert(sizeof(STD_FIELD_ITEM) == 408);
static_assert(offsetof(STD_FIELD_ITEM, name) == 64);
static_assert(offsetof(STD_FIELD_ITEM, ra) == 320);
static_assert(offsetof(STD_FIELD_ITEM, dec) == 328);
static_assert(offsetof(STD_FIELD_ITEM, fov) == 336);
static_assert(offsetof(STD_FIELD_ITEM, count) == 344);
static_assert(offsetof(STD_FIELD_ITEM, actual) == 348);
static_assert(offsetof(STD_FIELD_ITEM, reservedDoubles) == 352);
static_assert(offsetof(STD_FIELD_ITEM, reservedFlags) == 384);
static_assert(offsetof(STD_FIELD_ITEM, reservedInts) == 388);
static_assert(offsetof(STD_FIELD_ITEM, fill) == 404);

struct STD_FIELD_STAR {
  char fieldId[20];
  char fieldName[30];
  char auid[40];
  char label[30];
  double ra, dec;  // degrees
  double magU, magB, magV;
  double reserved1;
  double magR, magI;
  double errU, errB, errV, errR, errI;
  double x, y;      // pixel position on the current image (working values, 0 in the file)
  uint8_t onImage;  // 1 when on the current image (working value)
  uint8_t fill[7];
  double magSU, magSG, magSR, magSI, magSZ;
  double errSU, errSG, errSR, errSI, errSZ;
  uint8_t reserved2[56];

  void TerminateTexts() {
    fieldId[sizeof fieldId - 1] = '\0';
    fieldName[sizeof fieldName - 1] = '\0';
    auid[sizeof auid - 1] = '\0';
    label[sizeof label - 1] = '\0';
  }
};
static_assert(sizeof(STD_FIELD_STAR) == 384);
static_assert(offsetof(STD_FIELD_STAR, fieldName) == 20);
static_assert(offsetof(STD_FIELD_STAR, auid) == 50);
static_assert(offsetof(STD_FIELD_STAR, label) == 90);
static_assert(offsetof(STD_FIELD_STAR, ra) == 120);
static_assert(offsetof(STD_FIELD_STAR, magU) == 136);
static_assert(offsetof(STD_FIELD_STAR, magV) == 152);
static_assert(offsetof(STD_FIELD_STAR, magR) == 168);
static_assert(offsetof(STD_FIELD_STAR, errU) == 184);
static_assert(offsetof(STD_FIELD_STAR, errI) == 216);
static_assert(offsetof(STD_FIELD_STAR, x) == 224);
static_assert(offsetof(STD_FIELD_STAR, onImage) == 240);
static_assert(offsetof(STD_FIELD_STAR, magSU) == 248);
static_assert(offsetof(STD_FIELD_STAR, errSU) == 288);
static_assert(offsetof(STD_FIELD_STAR, errSZ) == 320);
static_assert(offsetof(STD_FIELD_STAR, reserved2) == 328);

// The path of a file of the standard fields in the application-data folder.
std::string StdFieldFilePath(const char* name);

// A zeroed field, and a zeroed star whose magnitudes and errors are -99 except the Sloan ones.
STD_FIELD_ITEM NewStdField();
STD_FIELD_STAR NewStdStar();

// The list files in the application-data folder. A missing file or another version gives an
// empty list; a file shorter than its count gives the whole records it holds.
std::vector<STD_FIELD_ITEM> LoadStdFieldList();
std::vector<STD_FIELD_STAR> LoadStdStarList();
// Replace the files (through a temporary file); false when they cannot be written.
bool SaveStdFieldList(const std::vector<STD_FIELD_ITEM>& fields);
bool SaveStdStarList(const std::vector<STD_FIELD_STAR>& stars);
// Copy the resources' seed file into the application-data folder when it has none.
void SeedStdFieldListFile();
void SeedStdStarListFile();
