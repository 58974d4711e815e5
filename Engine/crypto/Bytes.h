#pragma once
// Byte strings for the crypto helpers, with hex conversion for fixed values and test vectors.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<unsigned char>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Lower-case hex, two digits per byte.
std::string ToHex(const Bytes& bytes);
// Hex of either case, an even number of digits and nothing else; nullopt otherwise.
std::optional<Bytes> FromHex(std::string_view hex);

// Overwrites the bytes with zeros in a way the optimiser may not drop, then empties the vector.
// For derived keys once they are no longer needed.
void SecureWipe(Bytes& bytes);

}  // namespace Engine
