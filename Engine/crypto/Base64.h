#pragma once
// Base64 in the standard alphabet (RFC 4648 section 4: A-Z a-z 0-9 + /, "=" padding).
//
// Decoding is strict because its input comes from files: the length must be a multiple of four,
// every character must be in the alphabet, and "=" may appear only as one or two final padding
// characters. No whitespace or line breaks are skipped; callers trim what their format allows.
#include <optional>
#include <string>
#include <string_view>

#include "Engine/crypto/Bytes.h"

namespace Engine {

std::string Base64Encode(const Bytes& bytes);
std::string Base64Encode(std::string_view bytes);

// The decoded bytes, or nullopt when `text` is not strict Base64 as described above.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace Engine
