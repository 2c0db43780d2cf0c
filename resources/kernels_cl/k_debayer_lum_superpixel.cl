// Luminance by 2 x 2 superpixels (output W / 2 x H / 2).
NV_DEBAYER_KERNEL(k_debayer_lum_superpixel, NvDebayerSuperpixel, false)
