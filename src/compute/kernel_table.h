// The numbered image kernels of the compute back end. Kernel id k runs on processor threads or,
// as kernel type 100 + k, on a graphics device from the source file named after the kernel.
#pragma once

#include <cstdint>

enum KernelId : int32_t {
  k_stack_count = 0,
  k_stack_count_spread = 1,
  k_stack_median_zero = 2,
  k_stack_median_motion = 3,
  k_stack_median_abv = 4,
  k_stack_median_abv_spread = 5,
  k_stack_max_zero = 6,
  k_stack_max_motion = 7,
  k_stack_avg_zero = 8,
  k_stack_avg_motion = 9,
  k_stack_spread_zero = 10,
  k_stack_spread9_zero = 11,
  k_cal_pre_smooth = 12,
  k_cal_smooth = 13,
  k_detector_abv = 14,
  k_detector_star_extractor = 15,
  k_detector_align_extractor = 16,
  k_align_reg_bilinear = 17,
  k_align_reg_bicubic = 18,
  k_align_reg_lanczos3 = 19,
  k_align_reg_lanczos4 = 20,
  k_align_reg_lanczos5 = 21,
  k_align_reg_dc_bilinear = 22,
  k_align_reg_dc_bicubic = 23,
  k_align_reg_dc_lanczos3 = 24,
  k_align_reg_dc_lanczos4 = 25,
  k_align_reg_dc_lanczos5 = 26,
  k_align_wcs_bilinear = 27,
  k_align_wcs_bicubic = 28,
  k_align_wcs_lanczos3 = 29,
  k_align_wcs_lanczos4 = 30,
  k_align_wcs_lanczos5 = 31,
  k_align_wcs_drizzle = 32,
  k_downsample_row = 33,
  k_downsample_row2 = 34,
  k_downsample_col = 35,
  k_detector_saturated = 36,
  k_debayer_lum_superpixel = 37,
  k_debayer_lum_bilinear = 38,
  k_debayer_lum_vng = 39,
  k_debayer_rgb_superpixel = 40,
  k_debayer_rgb_bilinear = 41,
  k_debayer_rgb_vng = 42,
  k_stack_ksigma_regular_zero = 43,
  k_stack_ksigma_regular_motion = 44,
  k_stack_ksigma_median_zero = 45,
  k_stack_ksigma_median_motion = 46,
  k_streak_img1 = 47,
  k_streak_img2 = 48,
};

constexpr int kKernelCount = 49;
// Kernel type of kernel id k on a graphics device: kGpuKernelTypeBase + k.
constexpr int kGpuKernelTypeBase = 100;

constexpr bool IsValidKernelId(int id) { return id >= 0 && id < kKernelCount; }

// The kernel's name (also its source file's name); null for an id outside 0..48.
const char* GetKernelName(int id);
