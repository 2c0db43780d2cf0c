// What the comet results-file window asks of the program: the "Send to COBS" plug-in, the COBS
// windows, the names typed in the comet photometry window and the report description.
#pragma once

#include <string>

class CometResultsFocasHost {
 public:
  virtual ~CometResultsFocasHost() = default;

  // Starts the plug-in component of that name and id; *installed tells whether a plug-in of that
  // name is installed at all. True when it started.
  virtual bool StartPluginComponent(const std::string& name, int pluginId, bool* installed) = 0;
  // Opens the COBS options window as a child of the results window, replacing an open one.
  virtual void ShowCOBSOptions() = 0;
  // The comet name and long name of the comet photometry window; false while it is not open.
  virtual bool GetCometNames(std::string* cometName, std::string* longName) = 0;
  // Opens the COBS lookup window when it is not open; false when it still does not exist.
  virtual bool OpenCOBSLookup() = 0;
  // The open lookup window searches for the name from its first page.
  virtual void StartCOBSLookup(const std::string& name) = 0;
};
