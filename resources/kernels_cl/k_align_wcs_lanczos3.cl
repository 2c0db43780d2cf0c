// Registration through a grid of source positions, sampled through the Lanczos-3 table.
NV_REGISTER_THROUGH_GRID_KERNEL(k_align_wcs_lanczos3, 3)
