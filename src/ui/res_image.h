// RES_IMAGE, one picture of the program's image resources (the resource folder "img") ready to be
// drawn, and its loader.
#pragma once

#include <memory>
#include <string>

#include "ui/image_surface.h"

struct RES_IMAGE {
  std::shared_ptr<ImageSurface> image;
  bool valid = false;
  int width = 0;
  int height = 0;
  int drawWidth = 0;  // the size it is drawn at; starts as the picture's size
  int drawHeight = 0;
};

// The image resource of that name (without extension) from the resource folder "img"; null when
// it is missing or not a readable PNG.
std::unique_ptr<ImageSurface> LoadImageResource(const std::string& name);

// Loads the resource named by fileName without its extension, with magenta made transparent. On
// failure the user sees "Unable to load resource: [folder/fileName]" and the record stays invalid.
bool LoadResImage(const char* folder, RES_IMAGE* image, const char* fileName);
// Marks the record invalid and drops its picture.
void ReleaseResImage(RES_IMAGE* image);

// Draws a valid record's picture on the current drawing context in the rectangle (x, y) of its draw
// size; nothing for an invalid one.
void DrawResImage(const RES_IMAGE& image, double x, double y);
