/*
 * Finds a row's text column by exact, case-sensitive folder name, returning a pointer into that
 * row.
 */
#include "Game/excel/TextCfg.h"

std::string* TextCfg::Column(const std::string& folder) {
  if (folder == "En") return &en;
  if (folder == "Zh") return &zh;
  if (folder == "Tw") return &tw;
  if (folder == "Ja") return &ja;
  if (folder == "Ko") return &ko;
  return nullptr;
}
