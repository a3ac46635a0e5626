// Extraction of a parsed FBX document: axis system, objects, connections and
// curve reduction.

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorFbxDocument.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// FBX time: 46,186,158,000 ticks per second, 60 frames per second.
constexpr double kTicksPerFrame = 769769300.0;
constexpr float kReductionTolerance = 0.0005f;
// Outside data: the reduction tests every key between its anchor and the key it
// reaches, so both the keys of a curve and the keys one segment may pass over
// are bounded (an anchor is set at least every kMaxSegmentKeys keys).
constexpr size_t kMaxCurveKeys = 1u << 16;
constexpr size_t kMaxSegmentKeys = 256;

constexpr uint32_t kKindModel = constNameHash("Model");
constexpr uint32_t kKindGeometry = constNameHash("Geometry");
constexpr uint32_t kKindMaterial = constNameHash("Material");
constexpr uint32_t kKindDeformer = constNameHash("Deformer");
constexpr uint32_t kKindAnimationStack = constNameHash("AnimationStack");
constexpr uint32_t kKindAnimationCurve = constNameHash("AnimationCurve");

float ticksToFrames(int64_t ticks) {
    return static_cast<float>(static_cast<double>(ticks) / kTicksPerFrame);
}

unsigned long long sceneOffsetOf(const QorFbxNode* node) {
    return node->mPropertyCursor;
}

int32_t extrapolationType(char code) {
    switch (code) {
    case 'C':
        return 0;
    case 'R':
        return 1;
    case 'M':
        return 2;
    case 'K':
        return 3;
    default:
        return 0;
    }
}

bool isFlatPair(const QorFbxCurveKey& a, const QorFbxCurveKey& b) {
    return a.mValue == b.mValue && a.mInSlope == 0.0f && a.mOutSlope == 0.0f && b.mInSlope == 0.0f &&
           b.mOutSlope == 0.0f;
}

// A single key, or two equal flat keys, become one constant key.
void collapseConstant(std::vector<QorFbxCurveKey>& keys) {
    if (keys.size() == 2 && isFlatPair(keys[0], keys[1])) keys.pop_back();
    if (keys.size() == 1) keys[0].mInterpolation = 0;
}

void computeSlopes(std::vector<QorFbxCurveKey>& k) {
    const size_t n = k.size();
    k[0].mInSlope = 0.0f;
    k[0].mOutSlope = (k[1].mValue - k[0].mValue) / (k[1].mTime - k[0].mTime);
    k[n - 1].mOutSlope = 0.0f;
    k[n - 1].mInSlope = (k[n - 1].mValue - k[n - 2].mValue) / (k[n - 1].mTime - k[n - 2].mTime);
    for (size_t i = 1; i + 1 < n; ++i) {
        const float y = k[i].mValue;
        const float before = k[i - 1].mValue;
        const float after = k[i + 1].mValue;
        if ((y > before && after < y) || (y < before && y < after)) {
            k[i].mInSlope = (y - before) / (k[i].mTime - k[i - 1].mTime);
            k[i].mOutSlope = (after - y) / (k[i + 1].mTime - k[i].mTime);
        } else {
            const float slope = (after - before) / (k[i + 1].mTime - k[i - 1].mTime);
            k[i].mInSlope = slope;
            k[i].mOutSlope = slope;
        }
    }
}

// Whether the Hermite segment from key a to key j misses a key between them.
bool segmentMisses(const QorFbxCurveKey* k, size_t a, size_t j) {
    const QorFbxCurveKey& start = k[a];
    const QorFbxCurveKey& end = k[j];
    const float d = end.mTime - start.mTime;
    for (size_t i = a + 1; i < j; ++i) {
        const float h = (k[i].mTime - start.mTime) / d;
        const float h2 = h * h;
        const float h3 = h2 * h;
        const float value = (2 * h3 - 3 * h2 + 1) * start.mValue + (3 * h2 - 2 * h3) * end.mValue +
                            (h3 - 2 * h2 + h) * d * start.mOutSlope + (h3 - h2) * d * end.mInSlope;
        if (std::fabs(value - k[i].mValue) > kReductionTolerance) return true;
    }
    return false;
}

} // namespace

int insertSkinWeight(QorFbxInfluence& slots, float weight, uint8_t bone) {
    int chosen = 4;
    for (int i = 0; i < 4; ++i) {
        if (slots[i].mWeight < weight && (chosen == 4 || slots[i].mWeight < slots[chosen].mWeight))
            chosen = i;
    }
    if (chosen != 4) slots[chosen] = {weight, bone};
    return chosen;
}

void reduceCurveKeys(std::vector<QorFbxCurveKey>& keys) {
    const size_t n = keys.size();
    if (n <= 2) {
        if (n == 1 || (n == 2 && isFlatPair(keys[0], keys[1]))) collapseConstant(keys);
        return;
    }
    computeSlopes(keys);
    std::vector<QorFbxCurveKey> kept;
    kept.push_back(keys[0]);
    kept.back().mInterpolation = 2;
    size_t anchor = 0;
    for (size_t j = 2; j < n; ++j) {
        if (j - anchor <= kMaxSegmentKeys && !segmentMisses(keys.data(), anchor, j)) continue;
        anchor = j - 1;
        kept.push_back(keys[anchor]);
        kept.back().mInterpolation = 2;
    }
    const QorFbxCurveKey& first = keys[0];
    const QorFbxCurveKey& last = keys[n - 1];
    const bool flat =
        kept.size() == 1 && first.mValue == last.mValue && first.mOutSlope == 0.0f && last.mInSlope == 0.0f;
    if (kept.back().mTime < last.mTime && !flat) {
        kept.push_back(last);
        kept.back().mInterpolation = 2;
    }
    keys = std::move(kept);
    collapseConstant(keys);
}

void QorFbxDocument::readGlobalSettings() {
    forEachProperty70(
        mNodeTree.findChild("GlobalSettings"), [this](const QorString& name, QorFbxNode* record) {
            const uint32_t offset = record->mPropertyCursor;
            int32_t value = 0;
            if (!readInt32(record, value)) return;
            // The axis the value names for an engine axis; others are refused.
            const auto setAxis = [&](int engineAxis) {
                if (value < 0 || value > 2) {
                    log("%016llx:Invalid axis [%d].", static_cast<unsigned long long>(offset), value);
                    return;
                }
                mSourceAxes[engineAxis] = value;
                mEngineAxes[value] = engineAxis;
            };
            if (name == "UpAxis") {
                setAxis(1);
            } else if (name == "FrontAxis") {
                setAxis(2);
            } else if (name == "CoordAxis") {
                setAxis(0);
            } else if (name == "UpAxisSign") {
                const float s = value < 1 ? -1.0f : 1.0f;
                mAxisSigns[1] = s;
                mAxisSigns[3] *= s;
                mAxisSigns[5] *= s;
            } else if (name == "FrontAxisSign") {
                const float s = value < 1 ? 1.0f : -1.0f;
                mAxisSigns[2] = s;
                mAxisSigns[3] *= s;
                mAxisSigns[4] *= s;
            } else if (name == "CoordAxisSign") {
                const float s = value < 1 ? -1.0f : 1.0f;
                mAxisSigns[0] = s;
                mAxisSigns[4] *= s;
                mAxisSigns[5] *= s;
            }
        });
}

void QorFbxDocument::readObjects() {
    const QorFbxNode* objects = mNodeTree.findChild("Objects");
    if (!objects) return;
    for (QorFbxNode* node = objects->getFirstChild(); node; node = node->mNext) {
        int64_t id = 0;
        if (!readInt64(node, id)) {
            log("%016llx:Failed to get object id.", sceneOffsetOf(node));
            continue;
        }
        QorFbxModel& object = mObjectMap[id];
        object.mKind = node->mNameHash;
        if (!readString(node, object.mName)) {
            log("%016llx:Failed to get object name.", sceneOffsetOf(node));
            continue;
        }
        if (!readString(node, object.mClass)) {
            log("%016llx:Failed to get object type.", sceneOffsetOf(node));
            continue;
        }
        switch (object.mKind) {
        case kKindGeometry:
            mGeometryList.push_back(&object);
            if (object.mClass == "Mesh")
                readGeometry(node, &object);
            else
                log("%016llx:Invalid object type. %s", sceneOffsetOf(node), object.mClass.getText());
            break;
        case kKindModel:
            mModelList.push_back(&object);
            readLocalMatrix(node, &object);
            break;
        case kKindAnimationStack:
            forEachProperty70(node, [this](const QorString& name, QorFbxNode* record) {
                int64_t ticks = 0;
                if (name == "LocalStart" && readInt64(record, ticks)) mAnimationStart = ticksToFrames(ticks);
                if (name == "LocalStop" && readInt64(record, ticks)) mAnimationStop = ticksToFrames(ticks);
            });
            break;
        case kKindAnimationCurve:
            if (!readCurve(node, &object)) log("%016llx:Failed to get animation curve.", sceneOffsetOf(node));
            break;
        case kKindDeformer:
            if (object.mClass == "Cluster") readCluster(node, &object);
            break;
        default:
            break;
        }
    }
}

void QorFbxDocument::readLocalMatrix(QorFbxNode* node, QorFbxModel* model) {
    float translation[3] = {0.0f, 0.0f, 0.0f};
    float rotation[3] = {0.0f, 0.0f, 0.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    forEachProperty70(node, [&](const QorString& name, QorFbxNode* record) {
        const bool isTranslation = name == "Lcl Translation";
        const bool isRotation = name == "Lcl Rotation";
        if (!isTranslation && !isRotation && !(name == "Lcl Scaling")) return;
        for (int k = 0; k < 3; ++k) {
            double value = 0.0;
            if (!readDouble(record, value)) return;
            const int32_t component = mSourceAxes[k];
            if (isTranslation)
                translation[component] = static_cast<float>(value) * mAxisSigns[k];
            else if (isRotation)
                rotation[component] = static_cast<float>(value) * mAxisSigns[3 + k] * kDegreesToRadians;
            else
                scale[component] = static_cast<float>(value);
        }
    });
    math::Matrix matrix;
    if (scale[0] != 1.0f || scale[1] != 1.0f || scale[2] != 1.0f)
        matrix = math::scaling(scale[0], scale[1], scale[2]);
    if (rotation[0] != 0.0f) matrix = math::multiply(matrix, math::rotationX(rotation[0]));
    if (rotation[1] != 0.0f) matrix = math::multiply(matrix, math::rotationY(rotation[1]));
    if (rotation[2] != 0.0f) matrix = math::multiply(matrix, math::rotationZ(rotation[2]));
    if (translation[0] != 0.0f || translation[1] != 0.0f || translation[2] != 0.0f)
        matrix = math::multiply(matrix, math::translation(translation[0], translation[1], translation[2]));
    model->mLocalMatrix = matrix;
}

bool QorFbxDocument::readCurve(QorFbxNode* node, QorFbxModel* curve) {
    QorFbxNode* times = node->findChild("KeyTime");
    if (!times) return false;
    std::vector<int64_t> ticks;
    curve->mKeys.clear();
    if (readInt64Array(times, ticks)) {
        if (ticks.size() > kMaxCurveKeys) return false;
        curve->mKeys.resize(ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i) curve->mKeys[i].mTime = ticksToFrames(ticks[i]);
    }
    QorFbxNode* valueNode = node->findChild("KeyValueFloat");
    std::vector<float> values;
    if (!valueNode || !readFloatArray(valueNode, values)) return false;
    // Keys past the stored values hold the last one.
    for (size_t i = 0; i < curve->mKeys.size() && !values.empty(); ++i)
        curve->mKeys[i].mValue = values[std::min(i, values.size() - 1)];

    const auto readExtrapolation = [this, node](const char* name, int32_t& type, int32_t& repetition) {
        QorFbxNode* extrapolation = node->findChild(name);
        if (!extrapolation) return;
        char code = 0;
        QorFbxNode* typeNode = extrapolation->findChild("Type");
        if (typeNode && readChar(typeNode, code)) type = extrapolationType(code);
        QorFbxNode* repetitionNode = extrapolation->findChild("Repetition");
        if (repetitionNode) readInt32(repetitionNode, repetition);
    };
    readExtrapolation("Pre-Extrapolation", curve->mPreExtrapolationType, curve->mPreExtrapolationRepetition);
    readExtrapolation("Post-Extrapolation", curve->mPostExtrapolationType,
                      curve->mPostExtrapolationRepetition);
    return true;
}

void QorFbxDocument::readCluster(QorFbxNode* node, QorFbxModel* cluster) {
    std::vector<int32_t> indexes;
    std::vector<double> weights;
    std::vector<double> transform;
    if (QorFbxNode* child = node->findChild("Indexes")) readInt32Array(child, indexes);
    if (QorFbxNode* child = node->findChild("Weights")) readDoubleArray(child, weights);
    if (QorFbxNode* child = node->findChild("Transform")) readDoubleArray(child, transform);
    cluster->mClusterWeights.clear();
    for (size_t i = 0; i < indexes.size(); ++i) {
        const float weight = i < weights.size() ? static_cast<float>(weights[i]) : 0.0f;
        cluster->mClusterWeights.emplace_back(static_cast<uint32_t>(indexes[i]), weight);
    }
    if (transform.size() < 16) return;
    const int32_t column[4] = {mSourceAxes[0], mSourceAxes[1], mSourceAxes[2], 3};
    const float sign[4] = {mAxisSigns[0], mAxisSigns[1], mAxisSigns[2], 1.0f};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            cluster->mClusterMatrix.m[r][column[c]] =
                static_cast<float>(transform[r * 4 + c]) * sign[c] * sign[r];
}

void QorFbxDocument::readConnections() {
    const QorFbxNode* connections = mNodeTree.findChild("Connections");
    if (!connections) return;
    for (QorFbxNode* node = connections->getFirstChild(); node; node = node->mNext) {
        skipProperty(node);
        int64_t childId = 0;
        int64_t parentId = 0;
        if (!readInt64(node, childId)) {
            log("%016llx:Failed to object id.", sceneOffsetOf(node));
            continue;
        }
        if (!readInt64(node, parentId)) continue;
        mConnections.emplace_back(childId, parentId);
        QorFbxModel* child = findObject(childId);
        QorFbxModel* parent = findObject(parentId);
        if (!child) continue;
        child->mParent = parent;

        if (child->mKind == kKindModel) {
            if (!parent || parent->mKind == kKindModel) {
                if (!mNodeIndexMap.contains(child->mName.getHash())) {
                    mNodeIndexMap[child->mName.getHash()] = static_cast<int32_t>(mNodeList.size());
                    mNodeList.emplace_back(child->mName, parent ? parent->mName : QorString());
                    mNodeList.back().mLocalMatrix = child->mLocalMatrix;
                }
            } else if (parent->mClass == "Cluster" && !mNodeList.empty()) {
                const auto found = mNodeIndexMap.find(child->mName.getHash());
                const int32_t index = found == mNodeIndexMap.end() ? 0 : found->second;
                mNodeList[index].mBindMatrix = parent->mClusterMatrix;
                QorFbxModel* geometry = parent->mParent ? parent->mParent->mParent : nullptr;
                if (geometry) {
                    for (const auto& [point, weight] : parent->mClusterWeights) {
                        if (point < geometry->mInfluences.size())
                            insertSkinWeight(geometry->mInfluences[point], weight,
                                             static_cast<uint8_t>(index));
                    }
                    geometry->mSkinned = true;
                }
            }
        }
        if (!parent) continue;
        if (child->mKind == kKindGeometry) {
            parent->mGeometry = child;
            const auto found = mNodeIndexMap.find(parent->mName.getHash());
            if (found != mNodeIndexMap.end()) mNodeList[found->second].mHasGeometry = true;
        } else if (child->mKind == kKindMaterial) {
            parent->mMaterials.push_back(child);
        } else if (child->mKind == kKindAnimationCurve && parent->mParent) {
            linkCurve(node, child, parent->mParent);
        }
    }
}

void QorFbxDocument::linkCurve(QorFbxNode* connection, QorFbxModel* curve, QorFbxModel* model) {
    QorString channel;
    const QorString& curveNode = curve->mParent->mName;
    if (readString(connection, channel)) {
        int32_t fileAxis = -1;
        if (channel == "d|X") fileAxis = 0;
        if (channel == "d|Y") fileAxis = 1;
        if (channel == "d|Z") fileAxis = 2;
        int32_t number = -1;
        if (fileAxis >= 0) {
            const int32_t engineAxis = mEngineAxes[fileAxis];
            float factor = 1.0f;
            if (curveNode == "S") {
                number = engineAxis;
            } else if (curveNode == "R") {
                number = 3 + engineAxis;
                factor = mAxisSigns[3 + engineAxis] * kDegreesToRadians;
            } else if (curveNode == "T") {
                number = 6 + engineAxis;
                factor = mAxisSigns[engineAxis];
            }
            if (number >= 0)
                for (QorFbxCurveKey& key : curve->mKeys) key.mValue *= factor;
        } else if (curveNode == "Visibility" && channel == "d|Visibility") {
            number = 9;
        }
        if (number >= 0) model->mChannels[number] = curve;
    }
    reduceCurveKeys(curve->mKeys);
}
