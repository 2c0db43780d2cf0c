// The filter translator window's host over the controller.
#include "controller/transforms/filter_translator_host.h"

#include "controller/app_core.h"

FilterTranslator* AppCoreFilterTranslatorHost::GetFilterTranslator() {
  return g_pAppCore ? g_pAppCore->GetFilterTranslator() : nullptr;
}
