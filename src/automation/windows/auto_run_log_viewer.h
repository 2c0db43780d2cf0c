// Opens the auto-run log in the user's text editor.
#pragma once

// The log lies in the "auto_run" folder of the application data, made here when missing.
void OpenAutoRunLog();
