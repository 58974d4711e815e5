#pragma once
// Asset addresses: "/"-separated paths relative to the asset root, such as "SFX/Click.mp3".
// Addresses come from callers and from data files, so every one is checked before it touches the
// file system: CheckAssetAddress is the single gate (pure text, no file access), and
// ResolveInsideRoot then follows symlinks and makes sure the real file is still under the root.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

struct AddressCheck {
  bool accepted = false;
  std::string reason;  // why it was refused; empty when accepted
  explicit operator bool() const { return accepted; }
};

// Accepts a relative address of non-empty segments separated by single "/". Refuses: the empty
// address, a leading "/" (absolute), "." and ".." segments, empty segments ("a//b", "a/"),
// backslashes, colons (drive letters such as "C:", stream names), NUL and other control bytes.
AddressCheck CheckAssetAddress(std::string_view address);

// The address with control bytes (below 0x20, and 0x7f) written as \xNN, for log lines: an
// address from outside must not be able to break a log line or hide part of itself.
std::string PrintableAddress(std::string_view address);

struct ResolvedAddress {
  bool found = false;
  std::filesystem::path file;  // canonical path of the regular file, when found
  std::string reason;          // why not, when !found
};

// Joins an accepted address to a canonical root and resolves symlinks. Fails when the file is
// missing, is not a regular file, or really lies outside the root (a symlink pointing out).
ResolvedAddress ResolveInsideRoot(const std::filesystem::path& canonicalRoot, std::string_view address);

}  // namespace Engine
