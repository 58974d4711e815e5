#pragma once
// One row of the interface text table: a text id and its text in each language column. The game
// reads its texts from the language files; these rows are the table's shape as a record, used
// when the five source tables are checked side by side.
#include <cstdint>
#include <string>

struct TextCfg {
  int32_t textId = 0;
  std::string en;
  std::string zh;
  std::string ja;
  std::string tw;
  std::string ko;
  std::string th;
  std::string vi;
  std::string id;
  std::string hi;

  // The column of a language folder ("En", "Zh", "Tw", "Ja", "Ko"); none for any other folder.
  std::string* Column(const std::string& folder);
};

struct TextData {
  TextCfg textCfg;
};
