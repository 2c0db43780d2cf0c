// AppCoreCometResultsKOPRHost: the growth-curve plot window's host over the controller.
#pragma once

#include <string>

#include "comets/comet_results_kopr_host.h"

class AppCoreCometResultsKOPRHost : public CometResultsKOPRHost {
 public:
  bool GetCometNames(std::string* cometName, std::string* longName) override;
};
