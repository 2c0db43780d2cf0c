// The toast a plug-in page shows: the host message "<type>toast</type><msg>...</msg>".
#pragma once

#include <string>

// The message with "&", "<" and ">" written as "&amp;", "&lt;" and "&gt;".
std::string PluginToastText(const std::string& message);
