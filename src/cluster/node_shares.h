// The split of a distributed search: each row's part of the trial rates in ten-thousandths.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "cluster/node_protocol.h"

using NodeShareTable = std::array<uint16_t, kMaxClusterNodes>;

// Entry k := the truncated integer part of coefficients[k] / (their sum) * 10000, the rest 0.
// Nothing when there are no rows, more rows than the table holds, or a coefficient that is not a
// positive finite number.
std::optional<NodeShareTable> ComputeNodeShares(std::span<const double> coefficients);
