#include "tools/FileTableWriter.h"

#include "tools/TableImageWriter.h"

namespace {

constexpr uint32_t kRecordSize = 32;

} // namespace

bool FileTableWriter::write(std::vector<uint8_t>& image, std::string* error) const {
    TableImageWriter table(kRecordSize);
    for (const FileTableNode& node : mNodes) {
        const uint32_t record = table.addRecord(node.key);
        table.putU32(record, 0, node.key);
        table.putU32(record, 4, node.linkKey);
        table.putString(record, 8, node.path);
        table.putU32(record, 12, node.kind);
        table.putU32(record, 16, node.offset);
        table.putU32(record, 20, node.size);
        table.putU32(record, 24, node.flags);
        const uint8_t tail[4] = {node.depth, uint8_t(node.isFile ? 1 : 0), uint8_t(node.addon),
                                 uint8_t(node.addon >> 8)};
        table.putBytes(record, 28, tail, 4);
    }
    if (table.write(image, error)) return true;
    if (error) *error = "two nodes share a key: " + *error;
    return false;
}
