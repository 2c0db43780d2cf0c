// Hand-over of a TLE to the TLE store.
#include "satellites/tle_store_lookup.h"

#include <algorithm>
#include <cstring>

#include "satellites/artsat_pos.h"
#include "satellites/tle_propagator_dlg.h"

namespace {

// Packs three strings into the fixed, NUL-terminated fields of an ARTSAT_POS, cutting what does
// not fit, and passes it to the store's AddTLE.
template <std::size_t N>
void CopyTLEText(char (&field)[N], const std::string& text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

bool SendTLEToStore(TLEStoreLookup& lookup, const std::string& nameLine, const std::string& line1,
                    const std::string& line2) {
  CTLEPropagatorDlg* store = lookup.GetTLEPropagator(true);
  if (store == nullptr) return false;
  ARTSAT_POS entry;
  ARTSAT_TLE_INFO info;
  std::memset(&info, 0, sizeof info);
  CopyTLEText(info.nameLine, nameLine);
  CopyTLEText(info.line1, line1);
  CopyTLEText(info.line2, line2);
  entry.tleInfo = info;
  // The entry is a local, so the pointer is valid only until this function returns. Success means
  // the store was reached, not that it accepted the TLE.
  store->AddTLE(&entry);
  return true;
}
