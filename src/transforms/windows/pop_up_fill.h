// Filling a pop-up button of the transform windows: the items, the first selected, no signals.
#pragma once

#include <string>
#include <vector>

class QComboBox;

void FillPopUp(QComboBox* combo, const std::vector<std::string>& items);
