// What the Edit menu's Delete asks of a window that can delete rows: whether its focused table has
// a selection, and the delete itself (which acts only while the window has the focus).
#pragma once

class MyWindowController;

class DeleteTarget {
 public:
  virtual ~DeleteTarget() = default;
  // Sets *respond when this window's focused table has selected rows; leaves it alone otherwise.
  virtual void shouldRespondToDelete(bool* respond) = 0;
  virtual void handleDelete() = 0;
};

// A window that keeps a repository window of its own (the photometry window's).
class PhotoRepoOwner {
 public:
  virtual ~PhotoRepoOwner() = default;
  virtual MyWindowController* getWndPhotoRepo() const = 0;
};
