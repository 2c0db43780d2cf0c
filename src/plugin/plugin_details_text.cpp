// The description of a plug-in.
#include "plugin/plugin_details_text.h"

// Joins the record's fields as they stand, without checking or escaping them, so an empty field
// still leaves its label in the text.
std::string PluginDetailsText(const PLUGIN_MANIFEST& r, bool withSource) {
  std::string text = "Name: " + r.plugin_name + "\r\nAuthor: " + r.plugin_author + "\r\nURL: " + r.plugin_url +
                     "\r\nVersion: " + r.plugin_version + "\r\n";
  if (withSource) text += std::string("Source: ") + (r.local ? "Local" : "Online") + "\r\n";
  return text + "Description:\r\n" + r.plugin_desc + "\r\n";
}
