// Registration by a shift and a rotation, sampled bilinearly.
NV_REGISTER_KERNEL(k_align_reg_bilinear, -1)
