#pragma once
// Writes stand-alone shader files (".sdf"): one shader entry as object
// sequences store it, its offsets counted from the file's start.

#include "tools/ObjSeqFileWriter.h"

#include <string>

namespace tools {

inline std::string writeShaderFile(const ObjSeqFileShader& shader) {
    return writeShaderEntries({shader});
}

} // namespace tools
