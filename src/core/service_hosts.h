// Where the program's outside services are: the built-in host names, which the environment can
// override (for mirrors and for tests on 127.0.0.1), and the certificate authorities that HTTPS
// transfers trust.
#pragma once

#include <string>

// The product web site, as built. The download host of the update check has no built-in value.
constexpr const char* kProductWebSite = "https://www.norvex.example";

// The host of an outside service: the environment variable `variable` when it is set and not
// empty, else `builtIn`. A host may carry a port ("127.0.0.1:8443").
std::string ServiceHost(const char* variable, const char* builtIn);
// The host of the latest-version file (a bare host name, optionally with a port): the setting
// $NORVEX_DOWNLOAD_HOST; empty when it is not set, and then no update check is made.
std::string MakerDownloadHost();
// The host of the sky-survey cut-out service: the setting $NORVEX_SURVEY_HOST; empty when it is not
// set, and then no cut-out is requested.
std::string SurveyCutoutHost();
// The host of the plug-in service (the offered list and the packages): the setting
// $NORVEX_PLUGIN_HOST; empty when it is not set, and then nothing is downloaded.
std::string PluginServiceHost();
// The host of the program's data service (the satellite viewer's world map, the light-curve archive
// browser's index and files): the setting $NORVEX_DATA_HOST; empty when it is not set, and then
// nothing is downloaded.
std::string DataServiceHost();
// The PEM file of certificate authorities that HTTPS transfers verify servers with:
// $NORVEX_CA_FILE, else empty for the system's store. Verification itself is never switched off.
std::string HttpsTrustFile();
