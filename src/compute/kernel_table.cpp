// Names of the image kernels, in id order.
#include "compute/kernel_table.h"

#include <array>
#include <cstddef>

namespace {

// Turns a kernel id into its name by plain indexing, so the string at position k must spell the
// enumerator whose value is k: id 17 gives "k_align_reg_bilinear". A new kernel needs its
// enumerator, its string at the same position and a larger kKernelCount together. One string too
// many does not compile, while one too few leaves a null pointer in the last entry.
constexpr std::array<const char*, kKernelCount> kNames = {
    "k_stack_count",
    "k_stack_count_spread",
    "k_stack_median_zero",
    "k_stack_median_motion",
    "k_stack_median_abv",
    "k_stack_median_abv_spread",
    "k_stack_max_zero",
    "k_stack_max_motion",
    "k_stack_avg_zero",
    "k_stack_avg_motion",
    "k_stack_spread_zero",
    "k_stack_spread9_zero",
    "k_cal_pre_smooth",
    "k_cal_smooth",
    "k_detector_abv",
    "k_detector_star_extractor",
    "k_detector_align_extractor",
    "k_align_reg_bilinear",
    "k_align_reg_bicubic",
    "k_align_reg_lanczos3",
    "k_align_reg_lanczos4",
    "k_align_reg_lanczos5",
    "k_align_reg_dc_bilinear",
    "k_align_reg_dc_bicubic",
    "k_align_reg_dc_lanczos3",
    "k_align_reg_dc_lanczos4",
    "k_align_reg_dc_lanczos5",
    "k_align_wcs_bilinear",
    "k_align_wcs_bicubic",
    "k_align_wcs_lanczos3",
    "k_align_wcs_lanczos4",
    "k_align_wcs_lanczos5",
    "k_align_wcs_drizzle",
    "k_downsample_row",
    "k_downsample_row2",
    "k_downsample_col",
    "k_detector_saturated",
    "k_debayer_lum_superpixel",
    "k_debayer_lum_bilinear",
    "k_debayer_lum_vng",
    "k_debayer_rgb_superpixel",
    "k_debayer_rgb_bilinear",
    "k_debayer_rgb_vng",
    "k_stack_ksigma_regular_zero",
    "k_stack_ksigma_regular_motion",
    "k_stack_ksigma_median_zero",
    "k_stack_ksigma_median_motion",
    "k_streak_img1",
    "k_streak_img2",
};

}  // namespace

// The range test comes before the cast, so -1 gives null instead of a huge index. A device kernel
// type such as 117 is out of range too; subtract kGpuKernelTypeBase first.
const char* GetKernelName(int id) { return IsValidKernelId(id) ? kNames[static_cast<size_t>(id)] : nullptr; }
