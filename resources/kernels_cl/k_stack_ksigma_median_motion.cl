// The kappa-sigma stack along the motion, the values outside the bounds replaced by the median;
// gated.
NV_KAPPA_SIGMA_MOTION_KERNEL(k_stack_ksigma_median_motion, true, true)
