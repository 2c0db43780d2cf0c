// Notices that depend on whether the program runs unattended: the information alert that becomes
// an auto-run log line, and the hooks through which the controller tells this code its state.
#pragma once

#include <functional>
#include <string>

// What decides whether the program runs unattended (a command-line auto-run, or a plug-in or
// scripted run); the controller installs it. Without one the program is attended.
void SetUnattendedCheck(std::function<bool()> check);
bool IsUnattended();

// The auto-run log writer (it adds its own time stamp); the controller installs it. Without one,
// lines for the auto-run log are dropped.
void SetAutoRunLogWriter(std::function<void(const std::string& text)> writer);
// Hands the text to the auto-run log writer; false when there is none.
bool WriteAutoRunLog(const std::string& text);

// Unattended: the text goes to the auto-run log (the standard error while there is no writer);
// otherwise MessageBox("Info", text, MessageBoxStyle::kInfo).
void ShowInfoMessage(const std::string& text);
