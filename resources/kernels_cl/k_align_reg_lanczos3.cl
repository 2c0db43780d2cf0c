// Registration by a shift and a rotation, sampled through the Lanczos-3 table.
NV_REGISTER_LANCZOS_KERNEL(k_align_reg_lanczos3, 3)
