// Image resources: the handle pictures load keyed and sized; a missing one is reported.
#include "ui/res_image.h"

#include <gtest/gtest.h>

#include "support/recording_message_box.h"

TEST(ResImage, HandlePictureLoadsWithItsSizeAndTransparentKey) {
  testsupport::RecordingMessageBox box;
  RES_IMAGE image;
  ASSERT_TRUE(LoadResImage("img", &image, "res_axis_range_arrow_up.png"));
  EXPECT_TRUE(image.valid);
  EXPECT_EQ(image.width, 11);
  EXPECT_EQ(image.height, 11);
  // The draw size starts out equal to the picture's own size; callers may change it afterwards.
  EXPECT_EQ(image.drawWidth, 11);
  EXPECT_EQ(image.drawHeight, 11);
  EXPECT_EQ(image.image->PixelAt(0, 0).alpha, 0);    // beside the arrow tip
  EXPECT_EQ(image.image->PixelAt(5, 5).alpha, 255);  // inside the arrow
  EXPECT_EQ(box.Count(), 0u);
  ReleaseResImage(&image);
  EXPECT_FALSE(image.valid);
}

TEST(ResImage, MissingPictureIsReportedAndLeavesTheRecordInvalid) {
  testsupport::RecordingMessageBox box;
  RES_IMAGE image;
  // Set beforehand, so the check below proves that a failed load clears the flag.
  image.valid = true;
  EXPECT_FALSE(LoadResImage("img", &image, "no_such_picture.png"));
  EXPECT_FALSE(image.valid);
  EXPECT_EQ(image.image, nullptr);
  // This has to stop the test on failure, because the next line reads the first alert.
  ASSERT_EQ(box.Count(), 1u);
  const MessageBoxRequest alert = box.Alerts()[0].request;
  EXPECT_EQ(alert.caption, "Error");
  EXPECT_EQ(alert.text, "Unable to load resource: [img/no_such_picture.png]");
  EXPECT_EQ(alert.style, MessageBoxStyle::kCritical);
}

// The first name leads back to the picture that the second line loads, so the null result comes
// from refusing the path and not from an absent file.
TEST(ResImage, ResourceNamesCannotLeaveTheFolder) {
  EXPECT_EQ(LoadImageResource("../img/symbols1"), nullptr);
  EXPECT_NE(LoadImageResource("symbols1"), nullptr);
}

TEST(ResImage, DrawingUsesTheDrawSize) {
  RES_IMAGE image;
  ASSERT_TRUE(LoadResImage("img", &image, "res_axis_range_arrow_up.png"));
  // Doubled to 22, the picture drawn at (5, 5) covers 5 to 26 in both directions. At its own size
  // of 11 it would end at 15, short of the row probed at 25.
  image.drawWidth = 22;
  image.drawHeight = 22;
  ImageSurface s(40, 40);
  s.Draw([&] { DrawResImage(image, 5, 5); });
  EXPECT_EQ(s.PixelAt(15, 25).alpha, 255);  // the doubled arrow reaches below its own size
  EXPECT_EQ(s.PixelAt(30, 30).alpha, 0);
}
