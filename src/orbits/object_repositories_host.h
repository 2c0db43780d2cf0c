// What the repositories window asks of the program: the add window, the repository view and the bulk jobs of the existing-observations window. The controller implements it.
#pragma once

#include <string>

class ObjectRepositoriesHost {
 public:
  virtual ~ObjectRepositoriesHost() = default;
  // Runs the repository view modally on `folder` (mode 1: choosing a file, 0: browsing); returns
  // its code (1 after Select/Return) with the chosen file's path in *chosen.
  virtual int RunRepositoryView(int mode, const std::string& folder, std::string* chosen) = 0;
  // Runs the add window modally; true after OK with its name and folder.
  virtual bool RunAddRepository(std::string* name, std::string* path) = 0;
  // Starts the confirmation-page download into the two fixed repositories.
  virtual void StartConfirmationDownload() = 0;
  // Starts the element update over the two fixed repositories with the local orbit program.
  virtual void StartElementUpdate() = 0;
};
