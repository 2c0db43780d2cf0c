// The text of an override-file template: every registered key with its current value, the
// required ones first, in CR LF lines.
#pragma once

#include <string>

class CConfig;

std::string OverrideTemplateText(const CConfig& config);
