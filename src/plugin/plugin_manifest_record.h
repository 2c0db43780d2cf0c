// The summary of one plug-in that the plug-in manager and download windows show.
#pragma once

#include <string>

struct PLUGIN_MANIFEST {
  std::string plugin_version;
  int min_version = 0;
  std::string plugin_name;
  std::string plugin_author;
  std::string plugin_url;
  std::string plugin_desc;
  std::string plugin_file;  // filled only from the online plug-in list
  std::string path;         // the manifest path
  std::string installed_version;
  bool enabled = false;
  bool local = false;
};
