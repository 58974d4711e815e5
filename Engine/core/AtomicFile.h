#pragma once
// Writing a whole file so that a reader never sees half of it: the bytes go to "<path>.tmp",
// which then replaces the file in one rename. The folders on the way are made.
#include <filesystem>
#include <string>

namespace Engine {

// False, with the reason in `error`, when the file could not be written; a failed write leaves
// neither a temporary file nor a changed file behind.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* error);

}  // namespace Engine
