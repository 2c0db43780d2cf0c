// The kappa-sigma stack along the motion, the values outside the bounds dropped; not gated.
NV_KAPPA_SIGMA_MOTION_KERNEL(k_stack_ksigma_regular_motion, false, false)
