#pragma once
// Writes texture-parameter files (".texp"): a header of three words (offset
// of the record-offset table, a word left 0, record count), the table of
// record offsets, then the records as given.

#include <string>
#include <vector>

namespace tools {

std::string writeTextureParams(const std::vector<std::string>& records);

} // namespace tools
