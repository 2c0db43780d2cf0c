// Registration by a shift and a rotation, sampled bicubically (Catmull-Rom).
NV_REGISTER_KERNEL(k_align_reg_bicubic, 0)
