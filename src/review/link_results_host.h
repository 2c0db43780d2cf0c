// LinkResultsHost: what the link results window asks of the rest of the program — the
// existing-observations window that shows observation files, the repository chooser and view,
// and the end of a command-line run. The program installs a host over the controller.
// Main thread.
#pragma once

#include <string>

class LinkResultsHost {
 public:
  virtual ~LinkResultsHost() = default;
  // Shows the existing-observations window (opening it when needed) with only this file's text.
  virtual void ShowObservationFile(const std::string& path) = 0;
  // The user chooses an observation repository; true with its folder (made when missing), false
  // when the choice was cancelled.
  virtual bool ChooseRepositoryFolder(std::string* folder) = 0;
  // Opens the repository view on the folder.
  virtual void ShowRepositoryView(const std::string& folder) = 0;
  // A line for the status log.
  virtual void Log(const std::string& text) = 0;
  // Ends the command-line run with that exit status.
  virtual void ExitProcess(int status) = 0;
};
