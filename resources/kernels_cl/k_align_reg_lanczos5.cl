// Registration by a shift and a rotation, sampled through the Lanczos-5 table.
NV_REGISTER_LANCZOS_KERNEL(k_align_reg_lanczos5, 5)
