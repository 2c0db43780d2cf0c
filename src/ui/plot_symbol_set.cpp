// Cutting the symbol sheets into marker pictures and looking up series colours.
#include "ui/plot_symbol_set.h"

#include <cstdint>

#include "ui/surface_color_key.h"

namespace {

// The 0-based row of a marker size in its group, or -1.
int SizeRow(bool firstGroup, int size) {
  // Even sizes and sizes below 3 have no row in either group; rejecting them first also keeps step
  // from going negative.
  if (size < 3 || size % 2 == 0) return -1;
  // Sizes 3, 5, 7 give steps 0, 1, 2. Size 7 is thus row 2 in the first group and row 8 in the
  // second, while size 9 (step 3) exists only in the first.
  const int step = (size - 3) / 2;
  if (firstGroup) return step < 6 ? step : -1;
  return step < 3 ? 6 + step : -1;
}

// The first 53 entries equal index % 9 but the later ones do not, so a plain modulo cannot replace
// the table.
constexpr int kSlotTableA[64] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3,
                                 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7,
                                 8, 0, 1, 2, 3, 4, 5, 6, 7, 1, 0, 1, 2, 3, 4, 2, 3, 6, 5, 8};
constexpr int kSlotTableB[32] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6,
                                 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4};

}  // namespace

PlotSymbolSet::~PlotSymbolSet() { Clear(); }

void PlotSymbolSet::Clear() {
  // The index holds raw pointers into m_columns, so it is emptied before the columns they point to
  // are destroyed.
  m_index.clear();
  for (auto& column : m_columns) {
    for (RES_IMAGE& cell : *column) ReleaseResImage(&cell);
  }
  m_columns.clear();
}

bool PlotSymbolSet::Load(const char* name, int columns, int cellWidth, int cellHeight) {
  Clear();
  std::unique_ptr<ImageSurface> sheet = LoadImageResource(name ? name : "");
  if (!sheet) return false;
  for (int c = 0; c < columns; ++c) {
    auto column = std::make_unique<Column>();
    for (int r = 0; r < kPlotSymbolRows; ++r) {
      RES_IMAGE& cell = (*column)[r];
      std::unique_ptr<ImageSurface> cut = ColorToAlphaRect(*sheet, cellWidth * c, cellHeight * r, cellWidth, cellHeight);
      // A cell that could not be cut stays invalid in its place, so the rows below keep their
      // numbers and GetSprite returns null for this one.
      if (!cut) continue;
      cell.width = cut->Width();
      cell.height = cut->Height();
      cell.drawWidth = cell.width;
      cell.drawHeight = cell.height;
      cell.image = std::move(cut);
      cell.valid = true;
    }
    m_columns.push_back(std::move(column));
  }
  for (auto& column : m_columns) m_index.push_back(column.get());
  return true;
}

const RES_IMAGE* PlotSymbolSet::GetSprite(int symbol, bool firstGroup, int size, int* width, int* height) const {
  *width = 0;
  *height = 0;
  if (m_index.empty()) return nullptr;
  const auto count = static_cast<uint32_t>(m_index.size());
  // Adding count before subtracting 1 keeps symbol 0 from wrapping below zero: with 5 columns,
  // symbol 0 gives column index 4 and symbol 6 gives index 0.
  const Column& column = *m_index[(static_cast<uint32_t>(symbol) + count - 1u) % count];
  const int row = SizeRow(firstGroup, size);
  if (row < 0 || !column[row].valid) return nullptr;
  *width = column[row].drawWidth;
  *height = column[row].drawHeight;
  return &column[row];
}

int GetPlotSlot(int scheme, int n) {
  // For n = 0 the unsigned subtraction wraps to 4294967295, which leaves 63 or 31 as remainder, so
  // the index stays inside either table.
  const uint32_t index = static_cast<uint32_t>(n) - 1u;
  switch (scheme) {
    case 0:
      return kSlotTableA[index % 64];
    case 1:
      return kSlotTableB[index % 32];
    case 2:
      return 5;
    default:
      return 0;
  }
}
