#include "core/service_hosts.h"

#include <cstdlib>

std::string ServiceHost(const char* variable, const char* builtIn) {
  const char* value = std::getenv(variable);
  return value && *value ? std::string(value) : std::string(builtIn);
}

std::string MakerDownloadHost() { return ServiceHost("NORVEX_DOWNLOAD_HOST", ""); }

std::string SurveyCutoutHost() { return ServiceHost("NORVEX_SURVEY_HOST", ""); }

std::string PluginServiceHost() { return ServiceHost("NORVEX_PLUGIN_HOST", ""); }

std::string DataServiceHost() { return ServiceHost("NORVEX_DATA_HOST", ""); }

std::string HttpsTrustFile() { return ServiceHost("NORVEX_CA_FILE", ""); }
