// Registration through a grid of source positions, sampled bilinearly.
NV_REGISTER_THROUGH_GRID_KERNEL(k_align_wcs_bilinear, -1)
