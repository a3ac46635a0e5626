#pragma once
// Writes data-tree file table images for our own data trees.

#include <cstdint>
#include <string>
#include <vector>

struct FileTableNode {
    uint32_t key = 0;     // name hash of the node
    uint32_t linkKey = 0; // alias: the key it stands for; suffix: the variable's name hash
    std::string path;     // storage path, or the format of a suffix record
    uint32_t kind = 0;    // name hash of the extension
    uint32_t offset = 0;  // inside the stored file
    uint32_t size = 0;
    uint32_t flags = 0; // 1 compressed, 2 alias
    uint8_t depth = 0;
    bool isFile = false;
    uint16_t addon = 0; // 0 main tree, n + 1 for add-on n
};

class FileTableWriter {
public:
    // Nodes go in pre-order: a directory, then everything below it.
    void add(const FileTableNode& node) { mNodes.push_back(node); }
    const std::vector<FileTableNode>& nodes() const { return mNodes; }

    // The image, with a balanced index (node 0 the root) and a pooled string
    // per distinct path. False when two nodes share a key.
    bool write(std::vector<uint8_t>& image, std::string* error = nullptr) const;

private:
    std::vector<FileTableNode> mNodes;
};
