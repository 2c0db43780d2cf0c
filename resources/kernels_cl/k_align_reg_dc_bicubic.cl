// Registration by a shift and a rotation with distortion correction, sampled bicubically (Catmull-Rom).
NV_REGISTER_CORRECTED_KERNEL(k_align_reg_dc_bicubic, 0)
