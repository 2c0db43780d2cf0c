// AppCoreGraphResidualHost: the residual graph's host over the controller: the first image of the
// list and the rows of the image-statistics report window, whose logic supplies them.
#pragma once

#include "ui/graph_residual_host.h"

class AppCoreGraphResidualHost : public GraphResidualHost {
 public:
  bool GetFirstImageSize(int* width, int* height) override;
  const GraphResidualSource* GetResidualSource() override;
};
