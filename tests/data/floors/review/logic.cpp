// Logic code that includes Qt and stands on its own floor otherwise.
#include <QString>
#include "image/high.h"
#include "review/logic.h"
