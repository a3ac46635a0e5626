#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorResModel.h"
#include "engine/graphics/QorResUpdaterLoadModel.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSectionTable.h"
#include "engine/resource/QorResKindHandler.h"
#include "tests/engine/graphics/SceneGraphEngines.h"
#include "tools/LittleEndian.h"
#include "tools/ModelFileWriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using G = QorSGraEng;

QorSharedBuffer::SPtr modelBuffer(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

class ModelTest : public SceneGraphEngines {
protected:
    template <class T> std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (const QorGraCmd::Cmd* cmd : recordedCommands(*mGraphics))
            if (cmd->mCode == T::kCode) out.push_back(static_cast<const T*>(cmd));
        return out;
    }
    QorResModelGeometry::SPtr loadGeometry(const std::string& bytes) {
        mFile = modelBuffer(bytes);
        QorTSharedPointer<QorResUpdaterLoadMDLG> loader(new QorResUpdaterLoadMDLG(0x600Du, mFile.get()));
        return QorResModelGeometry::SPtr(loader->getResource());
    }
    QorSharedBuffer::SPtr mFile;
};

// Positions only: 12 bytes a vertex.
tools::ModelMesh positionMesh(uint32_t id, uint32_t vertices, uint32_t indexBytes) {
    tools::ModelMesh mesh;
    mesh.id = id;
    mesh.kinds = {0};
    mesh.vertexData.assign(size_t(vertices) * 12, '\0');
    mesh.indexData.assign(indexBytes, '\0');
    mesh.boxMin = {-1, -2, -3};
    mesh.boxMax = {1, 2, 3};
    return mesh;
}

TEST_F(ModelTest, AGeometryMakesEachMeshOnceNamedAfterItselfAndTheId) {
    QorResModelGeometry::SPtr body(new QorResModelGeometry("body"));
    QorResMesh* first = body->getMesh(0x2A);
    EXPECT_EQ(body->getMesh(0x2A), first);
    EXPECT_STREQ(first->getName().getText(), "body::0000002a");
    EXPECT_EQ(first->getKey(), calcNameHash("body::0000002a"));
    EXPECT_EQ(first->getId(), 0x2Au);
    EXPECT_NE(first->getVertexBuffer(), nullptr);
    EXPECT_NE(first->getIndexBuffer(), nullptr);
    EXPECT_NE(body->getMesh(7), first);
    EXPECT_EQ(body->getMeshes().size(), 2u);
    EXPECT_EQ(body->getMeshMap().size(), 2u);
}

TEST_F(ModelTest, AGeometryWithoutMeshesKeepsAnEmptyBoxAndRecordsNothing) {
    QorResModelGeometry::SPtr geometry = loadGeometry(tools::writeModelGeometry(0xC0FFEEu, {}));
    ASSERT_TRUE(geometry);
    EXPECT_TRUE(geometry->isReady());
    EXPECT_NE(geometry->getSerial(), 0u);
    EXPECT_EQ(geometry->mHeaderWord, 0xC0FFEEu);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(geometry->getBoxMin()[a], FLT_MAX);
        EXPECT_EQ(geometry->getBoxMax()[a], -FLT_MAX);
    }
    EXPECT_TRUE(geometry->getMeshes().empty());
    EXPECT_TRUE(recordedCodes(*mGraphics).empty());
}

TEST_F(ModelTest, AMeshRecordsItsBuffersFromTheFileItself) {
    tools::ModelMesh mesh;
    mesh.id = 0x11;
    mesh.kinds = {0, 3, 4, 1, 2, 5, 6};
    mesh.usageIndices = {0, 0, 1, 0, 0, 2, 0};
    mesh.flags = 1;
    mesh.boxMin = {-1, 0, 2};
    mesh.boxMax = {3, 4, 5};
    const uint32_t stride = 12 + 12 + 8 + 16 + 4 + 16 + 12;
    mesh.vertexData.assign(stride * 3, 'v');
    mesh.indexData.assign(6, 'i');
    tools::ModelMesh second = positionMesh(0x22, 4, 8);
    second.boxMin = {-5, 1, 1};
    second.boxMax = {0, 9, 1};
    QorResModelGeometry::SPtr geometry = loadGeometry(tools::writeModelGeometry(0, {mesh, second}));

    EXPECT_EQ(recordedCodes(*mGraphics), (std::vector<uint32_t>{10, 11, 6, 7, 10, 11, 6, 7}));
    const auto createVB = all<G::CmdCreateVB>();
    EXPECT_EQ(createVB[0]->mDynamic, 0);
    EXPECT_EQ(createVB[0]->mCount, 3u);
    EXPECT_EQ(createVB[0]->mFlags, 4u);
    const char* names[] = {"position", "normal", "uv", "blend_weight", "blend_index", "color", "tangent"};
    const int32_t formats[] = {2, 2, 1, 3, 4, 3, 2};
    ASSERT_EQ(createVB[0]->mElements.size(), 7u);
    for (size_t e = 0; e < 7; ++e) {
        SCOPED_TRACE(e);
        EXPECT_STREQ(createVB[0]->mElements[e].mName.getText(), names[e]);
        EXPECT_EQ(createVB[0]->mElements[e].mFormat, formats[e]);
        EXPECT_EQ(createVB[0]->mElements[e].mUsage, int32_t(mesh.kinds[e]));
        EXPECT_EQ(createVB[0]->mElements[e].mUsageIndex, uint32_t(mesh.usageIndices[e]));
    }
    EXPECT_EQ(getVertexStride(createVB[0]->mElements), stride);

    // The write commands take ranges of the file buffer itself.
    const auto writeVB = all<G::CmdWriteVB>();
    EXPECT_EQ(writeVB[0]->mSource.mBuffer.get(), mFile.get());
    EXPECT_EQ(writeVB[0]->mSource.mCount, stride * 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mFile->getData()) + writeVB[0]->mSource.mOffset, 4),
              "vvvv");
    const auto createIB = all<G::CmdCreateIB>();
    EXPECT_EQ(createIB[0]->mWide, 0);
    EXPECT_EQ(createIB[0]->mCount, 3u);
    EXPECT_EQ(createIB[0]->mDynamic, 0);
    EXPECT_EQ(createIB[0]->mFlags, 0u);
    const auto writeIB = all<G::CmdWriteIB>();
    EXPECT_EQ(writeIB[0]->mSource.mBuffer.get(), mFile.get());
    EXPECT_EQ(writeIB[0]->mSource.mCount, 6u);
    EXPECT_EQ(mFile->getData()[writeIB[0]->mSource.mOffset], 'i');
    EXPECT_EQ(createVB[0]->mHandle.get(), geometry->getMesh(0x11)->getVertexBuffer()->getHandle().get());
    EXPECT_EQ(createIB[1]->mHandle.get(), geometry->getMesh(0x22)->getIndexBuffer()->getHandle().get());

    QorResMesh& first = *geometry->getMesh(0x11);
    EXPECT_TRUE(first.isSkinned());
    EXPECT_FALSE(geometry->getMesh(0x22)->isSkinned());
    EXPECT_EQ(first.getIndexCount(), 3u);
    EXPECT_EQ(first.getHeader()[72], 7);
    EXPECT_EQ(loadLE32(first.getHeader() + 12), 0x11u);
    EXPECT_EQ(first.getBoxMax()[2], 5.0f);
    const float min[3] = {-5, 0, 1}, max[3] = {3, 9, 5};
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(geometry->getBoxMin()[a], min[a]);
        EXPECT_EQ(geometry->getBoxMax()[a], max[a]);
    }
    EXPECT_EQ(geometry->getMeshes().size(), 2u);
}

TEST_F(ModelTest, VertexCountSetsTheIndexWidthAndRemaindersAreIgnored) {
    const struct {
        uint32_t vertexBytes;
        uint32_t vertices;
        int32_t wide;
        uint32_t indexCount;
    } cases[] = {
        {65536 * 12, 65536, 0, 12}, {65537 * 12, 65537, 1, 6}, {5 * 12 + 11, 5, 0, 12}, {12, 1, 0, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertices);
        mGraphics->newCmdBuffer();
        tools::ModelMesh mesh = positionMesh(1, 0, 24);
        mesh.vertexData.assign(c.vertexBytes, '\0');
        // An odd index byte is ignored with the rest.
        mesh.indexData.push_back('\0');
        QorResModelGeometry::SPtr geometry = loadGeometry(tools::writeModelGeometry(0, {mesh}));
        ASSERT_EQ(all<G::CmdCreateVB>().size(), 1u);
        EXPECT_EQ(all<G::CmdCreateVB>()[0]->mCount, c.vertices);
        EXPECT_EQ(all<G::CmdWriteVB>()[0]->mSource.mCount, c.vertices * 12);
        EXPECT_EQ(all<G::CmdWriteIB>()[0]->mSource.mCount, 24u);
        EXPECT_EQ(all<G::CmdCreateIB>()[0]->mWide, c.wide);
        EXPECT_EQ(all<G::CmdCreateIB>()[0]->mCount, c.indexCount);
        EXPECT_EQ(geometry->getMesh(1)->getIndexCount(), c.indexCount);
    }
}

TEST_F(ModelTest, TwoRecordsWithOneKeyFillOneMeshTheLaterWinning) {
    tools::ModelMesh early = positionMesh(9, 3, 4), late = positionMesh(9, 4, 8);
    late.boxMax = {7, 7, 7};
    late.flags = 1;
    QorResModelGeometry::SPtr geometry = loadGeometry(tools::writeModelGeometry(0, {early, late}));
    ASSERT_EQ(geometry->getMeshes().size(), 1u);
    QorResMesh& mesh = *geometry->getMesh(9);
    EXPECT_EQ(mesh.getIndexCount(), 4u);
    EXPECT_EQ(mesh.getBoxMax()[0], 7.0f);
    EXPECT_TRUE(mesh.isSkinned());
    EXPECT_EQ(all<G::CmdCreateVB>().size(), 2u);
    EXPECT_EQ(all<G::CmdCreateVB>()[1]->mCount, 4u);
}

// A file written by hand: root, mesh table, one record, its buffer table and
// data, so the writer's reading of the layout is checked too.
std::string handWrittenGeometry() {
    std::string f(168, '\0');
    tools::putU32(f, 0, 16);    // root: elements at 16
    tools::putU32(f, 4, 4);     //       stride 4
    tools::putU32(f, 8, 1);     //       one element
    tools::putU32(f, 12, 0xAB); //       the header word
    tools::putU32(f, 16, 20);   // element 0: the mesh table at 20
    tools::putU32(f, 20, 12);   // mesh table at 20: elements at 32
    tools::putU32(f, 24, 80);
    tools::putU32(f, 28, 1);
    // The record at 32; its buffer table at 20 + 92 = 112.
    tools::putU32(f, 32, 92);
    tools::putU32(f, 32 + 12, 0x77);
    f[32 + 40] = 0; // position
    f[32 + 72] = 1;
    tools::putU32(f, 112, 12); // buffer table: elements at 124
    tools::putU32(f, 116, 8);
    tools::putU32(f, 120, 2);
    tools::putU32(f, 124, 28); // indices at 140, 4 bytes
    tools::putU32(f, 128, 4);
    tools::putU32(f, 132, 32); // vertices at 144, 24 bytes
    tools::putU32(f, 136, 24);
    return f;
}

TEST_F(ModelTest, AHandWrittenGeometryLoads) {
    QorResModelGeometry::SPtr geometry = loadGeometry(handWrittenGeometry());
    EXPECT_EQ(geometry->mHeaderWord, 0xABu);
    ASSERT_EQ(geometry->getMeshes().size(), 1u);
    EXPECT_EQ(geometry->getMeshes()[0]->getId(), 0x77u);
    EXPECT_EQ(all<G::CmdWriteIB>()[0]->mSource.mOffset, 140u);
    EXPECT_EQ(all<G::CmdWriteVB>()[0]->mSource.mOffset, 144u);
    EXPECT_EQ(all<G::CmdCreateVB>()[0]->mCount, 2u);
    EXPECT_EQ(all<G::CmdCreateIB>()[0]->mCount, 2u);
}

// Broken data leaves the mesh out: no commands, no mesh, the box untouched.
TEST_F(ModelTest, AMeshWithBrokenDataIsLeftOut) {
    const struct {
        const char* name;
        void (*damage)(std::string& file);
    } cases[] = {
        {"root without elements", [](std::string& f) { tools::putU32(f, 8, 0); }},
        {"mesh table without elements", [](std::string& f) { tools::putU32(f, 28, 0); }},
        {"mesh table outside", [](std::string& f) { tools::putU32(f, 16, 0x7FFFFFF0); }},
        {"record past the end", [](std::string& f) { tools::putU32(f, 20, 150); }},
        {"buffer table with one entry", [](std::string& f) { tools::putU32(f, 120, 1); }},
        {"buffer table outside", [](std::string& f) { tools::putU32(f, 32, 0xFFFFFF00); }},
        {"no elements", [](std::string& f) { f[32 + 72] = 0; }},
        {"17 elements", [](std::string& f) { f[32 + 72] = 17; }},
        {"kind 7", [](std::string& f) { f[32 + 40] = 7; }},
        {"vertex data past the end", [](std::string& f) { tools::putU32(f, 136, 25); }},
        {"index data past the end", [](std::string& f) { tools::putU32(f, 128, 0x10000); }},
        {"outside offset taken as 0, size beyond",
         [](std::string& f) {
             tools::putU32(f, 124, 0x1000);
             tools::putU32(f, 128, 200);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mGraphics->newCmdBuffer();
        std::string file = handWrittenGeometry();
        c.damage(file);
        QorResModelGeometry::SPtr geometry = loadGeometry(file);
        EXPECT_TRUE(geometry->isReady());
        EXPECT_TRUE(recordedCodes(*mGraphics).empty());
        EXPECT_TRUE(geometry->getMeshes().empty());
        EXPECT_EQ(geometry->getBoxMin()[0], FLT_MAX);
    }
}

// An offset outside the file reads as 0 and a size of 0 as the whole file.
TEST_F(ModelTest, OutsideOffsetsAndZeroSizesCoverTheWholeFile) {
    std::string file = handWrittenGeometry();
    tools::putU32(file, 132, 0x1000);
    tools::putU32(file, 136, 0);
    loadGeometry(file);
    ASSERT_EQ(all<G::CmdWriteVB>().size(), 1u);
    EXPECT_EQ(all<G::CmdWriteVB>()[0]->mSource.mOffset, 0u);
    EXPECT_EQ(all<G::CmdWriteVB>()[0]->mSource.mCount, 168u); // 14 whole vertices
    EXPECT_EQ(all<G::CmdCreateVB>()[0]->mCount, 14u);
}

TEST_F(ModelTest, ModelInformationKeepsTheFileAndItsFirstTable) {
    tools::SectionTable info;
    info.stride = 8;
    info.elements.push_back({"abcdefgh", nullptr, nullptr});
    const std::string bytes = tools::writeModelInfo(info);
    QorSharedBuffer::SPtr file = modelBuffer(bytes);
    QorTSharedPointer<QorResUpdaterLoadMDLI> loader(new QorResUpdaterLoadMDLI(0x1u, file.get()));
    QorResModelInfo::SPtr model(loader->getResource());
    EXPECT_TRUE(model->isReady());
    EXPECT_NE(model->getSerial(), 0u);
    EXPECT_EQ(model->getData(), file.get());
    EXPECT_EQ(model->getDataStart(), file->getData());
    ASSERT_NE(model->getInfo(), nullptr);
    EXPECT_EQ(model->getInfo(), file->getData() + loadLE32(file->getData() + 12));
    EXPECT_EQ(loadLE32(model->getInfo() + 8), 1u);

    std::string empty = bytes;
    tools::putU32(empty, 8, 0);
    QorSharedBuffer::SPtr without = modelBuffer(empty);
    model->setData(without.get());
    EXPECT_EQ(model->getDataStart(), without->getData());
    EXPECT_EQ(model->getInfo(), nullptr);
}

TEST_F(ModelTest, AMaterialFillsItsUniformsAfreshEachTime) {
    const uint32_t diffuse = calcNameHash("DIFFUSE"), gloss = calcNameHash("GLOSS");
    tools::SectionTable extra;
    extra.elements.push_back({"xyzw", nullptr, nullptr});
    QorSharedBuffer::SPtr file =
        modelBuffer(tools::writeMaterial({{diffuse, {1, 0.5f, 0.25f, 1}}, {gloss, {8, 0, 0, 0}}}, extra));
    QorTSharedPointer<QorResUpdaterLoadMAT> loader(new QorResUpdaterLoadMAT(0x2u, file.get()));
    QorResMeshMaterial::SPtr material(loader->getResource());
    EXPECT_TRUE(material->isReady());
    EXPECT_EQ(material->getData(), file.get());
    ASSERT_NE(material->getUniformValues(), nullptr);
    ASSERT_EQ(material->getUniformValues()->getValues().size(), 2u);
    const auto* block = material->getUniformValues()->findBlock(diffuse);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->mElementSize, 4u);
    float value[4];
    std::memcpy(value, block->getValues(), sizeof value);
    EXPECT_EQ(value[1], 0.5f);
    ASSERT_NE(material->getSection1(), nullptr);
    EXPECT_EQ(loadLE32(material->getSection1() + 8), 1u);
    EXPECT_NE(material->getSection2(), nullptr);

    QorSceneGraph::QorUniformValueMap* map = material->getUniformValues();
    QorSharedBuffer::SPtr fewer = modelBuffer(tools::writeMaterial({{gloss, {2, 0, 0, 0}}}));
    material->setData(fewer.get());
    EXPECT_EQ(material->getUniformValues(), map);
    ASSERT_EQ(map->getValues().size(), 1u);
    EXPECT_EQ(map->findBlock(diffuse), nullptr);

    QorSharedBuffer::SPtr none = modelBuffer(tools::writeMaterial({}));
    material->setData(none.get());
    EXPECT_TRUE(map->getValues().empty());
}

TEST_F(ModelTest, ASectionTableGivesNothingAtOrPastItsCount) {
    tools::SectionTable table;
    for (int i = 0; i < 2; ++i)
        table.elements.push_back({{}, std::make_shared<tools::SectionTable>(), nullptr});
    const std::string bytes = tools::writeSectionTable(table);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const QorSectionTable root = QorSectionTable::at(data, uint32_t(bytes.size()), 0);
    EXPECT_TRUE(root.getSection(0).isValid());
    EXPECT_TRUE(root.getSection(1).isValid());
    EXPECT_FALSE(root.getSection(2).isValid());
    EXPECT_EQ(root.getElement(2, 4), nullptr);
    EXPECT_FALSE(QorSectionTable::at(data, uint32_t(bytes.size()), bytes.size() - 11).isValid());
}

TEST_F(ModelTest, TheFileEngineHasLoadersForTheModelKinds) {
    std::set<std::string> kinds;
    QorResKindRegistration::forEach(
        [&](const char* extension, QorResKindHandler) { kinds.insert(extension); });
    for (const char* kind : {"mdlg", "mdli", "mat"}) EXPECT_TRUE(kinds.count(kind)) << kind;
}

} // namespace
