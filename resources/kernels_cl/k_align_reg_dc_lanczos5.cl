// Registration by a shift and a rotation with distortion correction, sampled through the Lanczos-5 table.
NV_REGISTER_CORRECTED_LANCZOS_KERNEL(k_align_reg_dc_lanczos5, 5)
