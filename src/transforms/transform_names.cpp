// Filter and coefficient name tables of the transform engine.
#include "transforms/transform_names.h"

#include <strings.h>

#include <cstring>

namespace {

// Converts between the texts and the indexes of filters and coefficients by their position in two
// tables. The order of the entries is therefore part of the data: it must follow TransformFilter
// and, for the first sixteen coefficients, TransformCoefficient. Reading scans a table from its
// start, writing indexes it after a range check.
constexpr const char* kFilterNames[kTransformFilterCount] = {"U", "B", "V", "R", "I", "SU", "SG", "SR", "SI", "SZ"};

// Names as read; index 24 differs in writing.
constexpr const char* kCoefficientReadNames[kCoefficientCount] = {
    "Tub",      "Tu_ub",    "Tb_ub",    "Tbv",    "Tb_bv",    "Tv_bv",    "Tvr",      "Tv_vr",
    "Tr_vr",    "Tvi",      "Ti_vi",    "Tv_vi",  "Tr_vi",    "Tri",      "Tr_ri",    "Ti_ri",
    "Tsusg",    "Tsu_susg", "Tsg_susg", "Tsgsr",  "Tsg_sgsr", "Tsr_sgsr", "Tsgsi",    "Tsg_sgsi",
    "Tsr_sgsi", "Tsrsi",    "Tsr_srsi", "Tsi_srsi", "Tsisz",  "Tsi_sisz", "Tsz_sisz"};
constexpr int kReadWriteDiffers = 24;
constexpr const char* kWrittenName24 = "Tsi_sgsi";

}  // namespace

int GetFilterIndex(const char* name) {
  if (!name) return -1;
  // The two aliases are not in the table, so they are matched before the scan.
  if (std::strcmp(name, "Rc") == 0) return kFilterR;
  if (std::strcmp(name, "Ic") == 0) return kFilterI;
  for (int i = 0; i < kTransformFilterCount; ++i) {
    if (std::strcmp(name, kFilterNames[i]) == 0) return i;
  }
  return -1;
}

const char* GetFilterIndexName(int index) {
  if (index < 0 || index >= kTransformFilterCount) return "?";
  return kFilterNames[index];
}

int CoefficientIndexFromName(const char* name) {
  if (!name) return -1;
  for (int i = 0; i < kCoefficientCount; ++i) {
    if (strcasecmp(name, kCoefficientReadNames[i]) == 0) return i;
  }
  return -1;
}

const char* CoefficientNameFromIndex(int index) {
  if (index < 0 || index >= kCoefficientCount) return "<?>";
  // Tested before the table is used, because its entry 24 holds the reading name.
  if (index == kReadWriteDiffers) return kWrittenName24;
  return kCoefficientReadNames[index];
}
