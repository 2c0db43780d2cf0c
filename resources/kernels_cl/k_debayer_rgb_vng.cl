// Red, green and blue by variable-number-of-gradients interpolation.
NV_DEBAYER_KERNEL(k_debayer_rgb_vng, NvDebayerVng, true)
