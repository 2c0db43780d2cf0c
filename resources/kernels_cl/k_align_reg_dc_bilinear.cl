// Registration by a shift and a rotation with distortion correction, sampled bilinearly.
NV_REGISTER_CORRECTED_KERNEL(k_align_reg_dc_bilinear, -1)
