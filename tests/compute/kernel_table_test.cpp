/*
 * Checks that kernel ids from 0 to kKernelCount - 1 map to distinct names, and that ids outside
 * the valid range are refused by the name lookup and by the processor kernel table.
 */
#include "compute/kernel_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "compute/cpu_kernel_table.h"

namespace {

TEST(KernelTable, NamesByIdAsTheKernelSourcesAreNamed) {
  const struct {
    int id;
    const char* name;
  } cases[] = {{0, "k_stack_count"},         {11, "k_stack_spread9_zero"},   {14, "k_detector_abv"},
               {26, "k_align_reg_dc_lanczos5"}, {32, "k_align_wcs_drizzle"},  {36, "k_detector_saturated"},
               {42, "k_debayer_rgb_vng"},     {43, "k_stack_ksigma_regular_zero"}, {48, "k_streak_img2"}};
  for (const auto& c : cases) EXPECT_STREQ(GetKernelName(c.id), c.name) << c.id;
  EXPECT_EQ(GetKernelName(-1), nullptr);
  EXPECT_EQ(GetKernelName(kKernelCount), nullptr);
  std::set<std::string> names;
  // A set drops duplicates, so its size equals kKernelCount only if no two ids share a name.
  for (int id = 0; id < kKernelCount; ++id) names.insert(GetKernelName(id));
  EXPECT_EQ(names.size(), static_cast<size_t>(kKernelCount));
}

void NoOpKernel(const CpuSliceTask&) {}

TEST(KernelTable, ProcessorKernelsOnlyUnderValidIds) {
  for (int id : {-1, kKernelCount, 100 + k_stack_count}) {
    // A refused registration returns null and must leave nothing behind for the lookup to find.
    EXPECT_EQ(RegisterCpuKernel(id, &NoOpKernel), nullptr) << id;
    EXPECT_EQ(FindCpuKernel(id), nullptr) << id;
  }
}

}  // namespace
