#include "engine/graphics/QorSOMesh.h"

#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorResModel.h"

QorSOMesh::QorSOMesh() : QorSO(kKind) {}

QorSOMesh::~QorSOMesh() {
    QorSharedInstanceLock lock;
    mResource.reset();
    mMesh.reset();
}
