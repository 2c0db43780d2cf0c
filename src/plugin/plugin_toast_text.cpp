// The toast host message of plug-in pages.
#include "plugin/plugin_toast_text.h"

std::string PluginToastText(const std::string& message) {
  std::string toast = "<type>toast</type><msg>";
  // One pass over the input keeps the "&" of an added "&lt;" from being escaped a second time.
  for (const char c : message) {
    if (c == '&') {
      toast += "&amp;";
    } else if (c == '<') {
      toast += "&lt;";
    } else if (c == '>') {
      toast += "&gt;";
    } else {
      toast += c;
    }
  }
  return toast + "</msg>";
}
