// Red, green and blue by 2 x 2 superpixels (outputs W / 2 x H / 2).
NV_DEBAYER_KERNEL(k_debayer_rgb_superpixel, NvDebayerSuperpixel, true)
