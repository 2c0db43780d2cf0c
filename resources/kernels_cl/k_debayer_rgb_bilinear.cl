// Red, green and blue from the 3 x 3 neighbourhood means of each colour.
NV_DEBAYER_KERNEL(k_debayer_rgb_bilinear, NvDebayerBilinear, true)
