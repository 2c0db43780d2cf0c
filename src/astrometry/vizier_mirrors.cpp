/*
 * Range-checks the index, then passes the table's host to ServiceHost as the default for the
 * environment setting.
 */
#include "astrometry/vizier_mirrors.h"

#include "core/service_hosts.h"

namespace {

constexpr const char* kVizierMirrorHosts[kVizierMirrorCount] = {
    "vizier.cds.unistra.fr", "vizier.cfa.harvard.edu", "vizier.nao.ac.jp",
    "vizier.iucaa.in",       "vizier.china-vo.org",    "vizier.inasan.ru",
    "vizier.idia.ac.za",     "vizier.hia.nrc.ca",      "vizier.u-strasbg.fr",
};

}  // namespace

int GetVizierMirrorCount() { return kVizierMirrorCount; }

std::string GetVizierMirrorName(int index) {
  // Comes before the environment lookup, so a bad index gives "Unknown" even when a private host
  // is set.
  if (index < 0 || index >= kVizierMirrorCount) return "Unknown";
  return ServiceHost("NORVEX_VIZIER_HOST", kVizierMirrorHosts[index]);
}
