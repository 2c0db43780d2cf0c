// AppCoreFilterTranslatorHost: the filter translator window's host over the controller.
#pragma once

#include "transforms/filter_translator_host.h"

class AppCoreFilterTranslatorHost : public FilterTranslatorHost {
 public:
  FilterTranslator* GetFilterTranslator() override;
};
