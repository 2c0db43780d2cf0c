// Image objects over the slots of one processor-only global buffer, with the region tools' host
// answered from them: the drawn region, the shown image, the image list's selection and one step
// of undo and redo kept here. Also a small seeded source for the tools' random draws.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "image/random_source.h"
#include "processing/img_region_tool_host.h"

namespace testsupport {

// A side x side sky of base plus 0, step or 2 step in equal thirds, well mixed: the box samples of
// the region tools find Q1 base, median base + step and Q3 base + 2 step.
std::vector<uint16_t> ThirdsSky(int side, int base, int step = 20);

// The C library's simple linear congruential generator: state = state x 1103515245 + 12345 modulo
// 2^31, each draw the new state. Reference scripts repeat it.
RandomSource LcgRandom(uint32_t seed);

class RegionToolSet : public ImgRegionToolHost {
 public:
  // A buffer of `slots` planes of width x height; the compute thread count is set while it is made.
  RegionToolSet(int width, int height, int slots);
  ~RegionToolSet() override;

  // Copies pixels into the next slot and makes its image object.
  void Add(const std::vector<uint16_t>& pixels);
  std::vector<uint16_t> Pixels(int index) const;
  uint16_t At(int index, int x, int y) const;
  void SetRegion(double x1, double y1, double x2, double y2) {
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  }
  void SetShown(int index) { shown_ = index; }
  void SetSelected(std::set<int> rows) { selected_ = std::move(rows); }
  void SetViewerOpen(bool open) { viewer_ = open; }
  int Finishes() const { return finishes_; }
  int UndoIndex() const { return undoIndex_; }

  bool HasViewer() override { return viewer_; }
  int GetImageCount() override { return static_cast<int>(images_.size()); }
  CImgData* GetImage(int index) override;
  bool IsImageSelected(int index) override { return selected_.empty() || selected_.count(index) != 0; }
  int GetShownImageIndex() override { return shown_; }
  void GetDrawnRegion(double* x1, double* y1, double* x2, double* y2) override {
    *x1 = x1_, *y1 = y1_, *x2 = x2_, *y2 = y2_;
  }
  void SaveUndo(int index) override;
  void ClearRedo() override { redoIndex_ = -1; }
  bool Undo() override;
  bool Redo() override;
  void FinishChange() override { ++finishes_; }

 private:
  int width_, height_;
  GpuContext context_;
  std::vector<std::unique_ptr<CImgData>> images_;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int shown_ = 0;
  std::set<int> selected_;
  bool viewer_ = true;
  int finishes_ = 0;
  int undoIndex_ = -1, redoIndex_ = -1;
  std::vector<uint16_t> undo_, redo_;
};

}  // namespace testsupport
