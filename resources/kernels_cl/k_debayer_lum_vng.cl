// Luminance by variable-number-of-gradients interpolation.
NV_DEBAYER_KERNEL(k_debayer_lum_vng, NvDebayerVng, false)
