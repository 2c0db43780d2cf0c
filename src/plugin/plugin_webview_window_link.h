// What the program asks of a plug-in view window besides the common window calls: its window key
// and component before it loads, its title, and its logic object.
#pragma once

#include <string>

class CPluginComponent;
class CPluginWebviewDlg;

class PluginWebviewWindowLink {
 public:
  virtual ~PluginWebviewWindowLink() = default;
  // Before the window loads: the key its autosave name comes from, and the component it shows.
  virtual void setPluginID(const std::string& windowKey) = 0;
  virtual void setPluginComponent(CPluginComponent* component) = 0;
  virtual void setTitle(const std::string& title) = 0;
  // The logic object from the window's loading to its close; null otherwise.
  virtual CPluginWebviewDlg* getDlgPluginWebview() = 0;
};
