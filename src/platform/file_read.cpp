// Size-limited whole-file reads.
#include "platform/file_read.h"

#include <fstream>

std::optional<std::string> readFileLimited(const std::string& path, std::size_t maxBytes,
                                           std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    // Read in pieces up to one byte past the limit: a size the file system reports may be 0 (a
    // device, a pipe) or a lie.
    std::string out;
    char buf[65536];
    while (in && out.size() <= maxBytes) {
        in.read(buf, sizeof buf);
        out.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    if (out.size() > maxBytes) {
        if (error) *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return out;
}
