// Asset addresses from data files and callers: the text gate (CheckAssetAddress), the log form
// (PrintableAddress) and resolution under a real root (ResolveInsideRoot). Each input is also
// read as a label index (ParseLabelIndex), and every address it lists is checked the same way.
//
// The root is a scratch folder made once per process, with a file, a folder, a symlink to a file
// inside, a symlink pointing out of the root and a dangling one, so that resolution meets each.
// Properties: an accepted address has only plain relative segments; a resolved address is a
// regular file inside the root; the log form never holds a control byte.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Engine/assets/AssetAddress.h"
#include "Engine/assets/LabelIndex.h"
#include "FuzzCheck.h"

namespace {
namespace fs = std::filesystem;

class ScratchRoot {
public:
  ScratchRoot() {
    std::string pattern = (fs::temp_directory_path() / "unspool-fuzz-address-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    _base = pattern;
    _root = _base / "root";
    fs::create_directories(_root / "Levels1");
    fs::create_directories(_root / "SFX");
    Write(_root / "Levels1" / "Level1.json", "{}");
    Write(_root / "SFX" / "Click.mp3", "x");
    Write(_base / "outside.txt", "secret");
    fs::create_symlink(_root / "SFX" / "Click.mp3", _root / "SFX" / "Alias.mp3");
    fs::create_symlink(_base / "outside.txt", _root / "Levels1" / "Escape.json");
    fs::create_symlink(_base / "missing", _root / "Dangling");
    _root = fs::canonical(_root);
  }
  ~ScratchRoot() {
    std::error_code ec;
    fs::remove_all(_base, ec);
  }
  const fs::path& root() const { return _root; }

private:
  static void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  fs::path _base, _root;
};

bool IsInside(const fs::path& root, const fs::path& file) {
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return r == root.end();
}

void CheckAcceptedShape(std::string_view address) {
  FUZZ_CHECK(!address.empty());
  FUZZ_CHECK(address.front() != '/', "absolute address accepted");
  size_t start = 0;
  while (true) {
    size_t end = address.find('/', start);
    std::string_view segment = address.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    FUZZ_CHECK(!segment.empty() && segment != "." && segment != "..", "accepted address has segment '" + std::string(segment) + "'");
    for (char c : segment) {
      auto byte = static_cast<unsigned char>(c);
      FUZZ_CHECK(byte >= 0x20 && byte != 0x7f && c != '\\' && c != ':', "accepted address holds a refused byte");
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void CheckAddress(const ScratchRoot& scratch, std::string_view address) {
  std::string printable = Engine::PrintableAddress(address);
  for (unsigned char c : printable) FUZZ_CHECK(c >= 0x20 && c != 0x7f, "control byte in the log form");

  Engine::AddressCheck check = Engine::CheckAssetAddress(address);
  FUZZ_CHECK(check.accepted == check.reason.empty());
  if (!check) return;
  CheckAcceptedShape(address);

  Engine::ResolvedAddress resolved = Engine::ResolveInsideRoot(scratch.root(), address);
  FUZZ_CHECK(resolved.found == resolved.reason.empty());
  if (resolved.found) {
    FUZZ_CHECK(IsInside(scratch.root(), resolved.file), "resolved outside the root: " + resolved.file.string());
    FUZZ_CHECK(fs::is_regular_file(resolved.file));
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchRoot scratch;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckAddress(scratch, text);
  // The label index (labels.json) is where most addresses come from: each one it lists goes
  // through the same gate.
  Engine::LabelIndex index = Engine::ParseLabelIndex(text);
  FUZZ_CHECK(index.parsed == index.error.empty());
  for (const auto& [label, addresses] : index.labels)
    for (const std::string& address : addresses) CheckAddress(scratch, address);
  return 0;
}
