// The override getters: what the override file of the active unattended run says for a key.
// Every step that has override keys loads its own settings and then lays these over them;
// outside an unattended run, and for the value "CURRENT_VALUE", they change nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

class CConfig;

// Where the getters find the configuration: the auto-run logic installs a function that gives its
// configuration while a command-line run is active and null otherwise. nullptr removes it.
void SetOverrideConfigSource(std::function<const CConfig*()> source);

// The key's text from the active run's configuration; none without an active run, for an
// unregistered key, and for "CURRENT_VALUE" in any case.
std::optional<std::string> GetOverrideValue(const std::string& key);
// out := leading decimal integer + offset; false with out unchanged when there is no text.
bool GetOverrideInt(const std::string& key, int& out, int offset);
bool GetOverrideDouble(const std::string& key, double& out);
// out := the text equals "TRUE" ignoring case.
bool GetOverrideBool(const std::string& key, bool& out);
