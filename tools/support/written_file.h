// A file written whole: made (or emptied) and given all its bytes, or a
// reason why not, for the message that names it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Writes `bytes` as the whole content of the file at `path`. False when it
// cannot be opened for writing, written whole or closed; `reason` (when given)
// then holds the system's words for it ("No such file or directory").
bool WriteWholeFileAnew(const std::filesystem::path& path, std::string_view bytes, std::string* reason = nullptr);
