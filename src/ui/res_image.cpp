// Loading and drawing pictures of the program's image resources.
#include "ui/res_image.h"

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "ui/draw_context.h"
#include "ui/surface_color_key.h"

std::unique_ptr<ImageSurface> LoadImageResource(const std::string& name) {
  // Names with a slash are refused, which keeps the lookup directly inside the img folder.
  if (name.empty() || name.find('/') != std::string::npos) return nullptr;
  std::string path;
  GetResourcePath("img/" + name + ".png", path);
  return ImageSurface::LoadPng(path);
}

bool LoadResImage(const char* folder, RES_IMAGE* image, const char* fileName) {
  image->valid = false;
  std::string name = fileName ? fileName : "";
  RemovePathExtension(name);
  std::unique_ptr<ImageSurface> loaded = LoadImageResource(name);
  // A null here covers both a picture that did not load and one that could not be keyed, so one
  // failure path serves both.
  std::unique_ptr<ImageSurface> keyed = loaded ? ColorToAlpha(*loaded) : nullptr;
  if (!keyed) {
    // An earlier picture is dropped, but the old sizes remain in the record; they mean nothing
    // while valid is false.
    image->image.reset();
    const std::string text = std::string("Unable to load resource: [") + (folder ? folder : "") + "/" +
                             (fileName ? fileName : "") + "]";
    MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
    return false;
  }
  image->width = keyed->Width();
  image->height = keyed->Height();
  image->drawWidth = image->width;
  image->drawHeight = image->height;
  image->image = std::move(keyed);
  image->valid = true;
  return true;
}

void ReleaseResImage(RES_IMAGE* image) {
  image->valid = false;
  image->image.reset();
}

void DrawResImage(const RES_IMAGE& image, double x, double y) {
  cairo_t* cr = CurrentDrawContext();
  // The size checks also protect the scaling below, where a zero picture width or height would
  // divide by zero and a zero draw size would give cairo a matrix it cannot invert.
  if (!cr || !image.valid || !image.image || image.width < 1 || image.height < 1 ||
      image.drawWidth < 1 || image.drawHeight < 1) {
    return;
  }
  cairo_save(cr);
  // cairo_save does not cover the current path, so leftovers from earlier drawing would otherwise
  // become part of the clip.
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, image.drawWidth, image.drawHeight);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // Scaling comes after the translation so that x and y stay in the caller's units; a picture 20
  // wide with drawWidth 10 is scaled by 0.5.
  cairo_scale(cr, static_cast<double>(image.drawWidth) / image.width,
              static_cast<double>(image.drawHeight) / image.height);
  cairo_set_source_surface(cr, image.image->Handle(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}
