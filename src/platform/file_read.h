// Reading a whole file, but never more than a limit: /dev/zero or a huge file is an error, not a
// memory exhaustion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The file's bytes, or nothing with `error` saying why ("cannot open …", "cannot read …", "… is larger than N
// bytes").
std::optional<std::string> readFileLimited(const std::string& path, std::size_t maxBytes,
                                           std::string* error = nullptr);
