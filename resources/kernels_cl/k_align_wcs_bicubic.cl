// Registration through a grid of source positions, sampled bicubically (Catmull-Rom).
NV_REGISTER_THROUGH_GRID_KERNEL(k_align_wcs_bicubic, 0)
