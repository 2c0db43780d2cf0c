// What the filter translator window needs from the program.
#pragma once

class FilterTranslator;

class FilterTranslatorHost {
 public:
  virtual ~FilterTranslatorHost() = default;
  // The controller's translator, which OK hands the saved settings to.
  virtual FilterTranslator* GetFilterTranslator() = 0;
};
