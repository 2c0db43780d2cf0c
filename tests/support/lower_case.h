// ASCII lower case of a header name, so the test servers look headers up case-blind.
#pragma once

#include <string>

namespace testsupport {

std::string Lower(std::string s);

}  // namespace testsupport
