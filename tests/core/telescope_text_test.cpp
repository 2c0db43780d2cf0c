/*
 * Checks that a telescope description is reduced in place to its design, and that it stays
 * unchanged when there is nothing to extract or the design is too long.
 */
#include "core/telescope_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExtractTelescopeDesign, KeepsTheDesignOfAWholeDescription) {
  struct Case {
    std::string text;
    std::string design;
  };
  const std::string longDesign(100, 'd');
  // The mark is "-m f/" in either case: "0.36 m f/2.2" lacks the hyphen and is left whole. Blanks
  // around the design are dropped.
  const Case cases[] = {
      {"0.36-m f/2.2 reflector", "reflector"},
      {"0.35-M F/7.0   Schmidt-Cassegrain  ", "Schmidt-Cassegrain"},
      {"1.00-m f/8 Ritchey-Chretien reflector", "Ritchey-Chretien reflector"},
      {"reflector", "reflector"},                        // no mark
      {"0.36-m f/2.2", "0.36-m f/2.2"},                  // nothing after the mark's number
      {"0.36 m f/2.2 refractor", "0.36 m f/2.2 refractor"},
      {"0.4-m f/3 " + longDesign, "0.4-m f/3 " + longDesign},  // a design over 99 characters
      {"", ""},
  };
  for (const Case& c : cases) {
    // The function writes into its argument, so it gets a copy and the table keeps the input for
    // the message.
    std::string buffer = c.text;
    ExtractTelescopeDesign(buffer.data());
    EXPECT_STREQ(buffer.c_str(), c.design.c_str()) << c.text;
  }
}

}  // namespace
