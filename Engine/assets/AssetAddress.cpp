/*
 * Turns an address into a real file path in two stages, a scan of the text and then a lookup on
 * disk. Either stage stops at the first problem and returns its reason as a value, and file system
 * errors are turned into reasons too.
 */
#include "Engine/assets/AssetAddress.h"

#include <algorithm>
#include <system_error>

#include "Engine/core/Log.h"

namespace Engine {

AddressCheck CheckAssetAddress(std::string_view address) {
  auto refuse = [](std::string reason) { return AddressCheck{false, std::move(reason)}; };
  if (address.empty()) return refuse("empty address");
  for (char c : address) {
    // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative and be refused as
    // a control character.
    auto byte = static_cast<unsigned char>(c);
    if (byte == 0) return refuse("contains a NUL byte");
    if (byte < 0x20 || byte == 0x7f) return refuse("contains a control character");
    if (c == '\\') return refuse("contains a backslash");
    if (c == ':') return refuse("contains a colon (drive letter or stream name)");
  }
  if (address.front() == '/') return refuse("absolute path");
  size_t start = 0;
  // The <= gives a trailing slash its own pass: for "a/" the second pass starts at 2, the size,
  // and finds an empty segment.
  while (start <= address.size()) {
    size_t end = address.find('/', start);
    if (end == std::string_view::npos) end = address.size();
    std::string_view segment = address.substr(start, end - start);
    if (segment.empty()) return refuse("empty path segment");
    if (segment == "..") return refuse("contains a \"..\" segment");
    if (segment == ".") return refuse("contains a \".\" segment");
    start = end + 1;
  }
  return AddressCheck{true, {}};
}

std::string PrintableAddress(std::string_view address) { return EscapeControlBytes(address); }

namespace {
// Whether `inner` is `outer` or lies below it; both canonical.
bool IsInside(const std::filesystem::path& outer, const std::filesystem::path& inner) {
  // Compares whole path components, so /data/assets2 is not taken to be inside /data/assets, as a
  // text prefix test would have it.
  auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end();
}
}  // namespace

ResolvedAddress ResolveInsideRoot(const std::filesystem::path& canonicalRoot, std::string_view address) {
  namespace fs = std::filesystem;
  ResolvedAddress out;
  std::error_code ec;
  fs::path joined = canonicalRoot / fs::path(std::string(address));
  if (!fs::exists(fs::symlink_status(joined, ec))) {  // a symlink counts as present here
    out.reason = "file not found";
    return out;
  }
  fs::path real = fs::canonical(joined, ec);
  if (ec) {
    // A dangling symlink, or a folder on the way that cannot be read.
    out.reason = "file not found (" + ec.message() + ")";
    return out;
  }
  // Must look at the canonical path, since the joined one still hides where symlinks lead.
  if (!IsInside(canonicalRoot, real)) {
    out.reason = "address refused (resolves outside the asset root)";
    return out;
  }
  if (!fs::is_regular_file(real, ec)) {
    out.reason = "not a regular file";
    return out;
  }
  out.found = true;
  out.file = std::move(real);
  return out;
}

}  // namespace Engine
