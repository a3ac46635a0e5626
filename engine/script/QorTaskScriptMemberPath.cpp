// Member paths of script instances, and the editor's changes through them.

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorTaskScript.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "engine/script/bindings/QorOVKInstanceMap.h"

#include <cstdint>
#include <utility>

using Scope = QorResTaskScriptScope;
using TaskScript = Scope::QorTaskScript;

namespace {

// A number that does not fit an unsigned 32-bit index (a negative one, or one
// past 2^32 - 1) matches no element rather than wrapping onto a small one.
uint32_t toIndex(int64_t value) {
    return value >= 0 && value <= int64_t(UINT32_MAX) ? uint32_t(value) : UINT32_MAX;
}

TaskScript::MemberIndex parseStep(const QorString& part) {
    QorString text = part;
    text.replaceAll("\\d", ".");
    std::vector<QorString> pieces;
    text.split(pieces, "[");
    TaskScript::MemberIndex step;
    if (pieces.size() >= 2) {
        const QorString& index = pieces[1];
        const uint32_t length = index.getByteLength();
        if (length && index.getText()[length - 1] == ']')
            step.mIndex = toIndex(QorString(index.getText(), length - 1).getInt());
    }
    step.mName = pieces[0];
    step.mName.replaceAll("\\o", "[");
    step.mName.replaceAll("\\c", "]");
    return step;
}

bool isTaskScriptClassType(const QorOVKTypeInfo* type) {
    const auto* cls = dynamic_cast<const Scope::QorClassBase*>(type);
    return cls && cls->isTaskScriptClass();
}

template <class List> List* castInstance(TaskScript* instance) {
    const Scope::QorClass* cls = instance->getScriptClass();
    return cls ? QorOVKVariable::castTo<List>(cls, instance) : nullptr;
}

// Where the walk stands: an instance, or a value of a type at an address.
struct Walk {
    TaskScript* mInstance = nullptr;
    QorOVKTypeInfo* mType = nullptr;
    uint8_t* mAddress = nullptr;
    uint32_t mCount = 1; // the root's, until a member is stepped through
    QorOVKSharedVariable::SPtr* mVariable = nullptr;

    void enterInstance(TaskScript* instance) {
        mInstance = instance;
        mType = nullptr;
        mAddress = nullptr;
    }
    void enterValue(QorOVKTypeInfo* type, void* address) {
        mInstance = nullptr;
        mType = type;
        mAddress = static_cast<uint8_t*>(address);
    }

    bool step(const TaskScript::MemberIndex& step) {
        return mAddress && mType ? stepInValue(step) : stepAtInstance(step);
    }

    bool stepInValue(const TaskScript::MemberIndex& step) {
        const uint32_t typeHash = mType->getNameHash();
        if (typeHash == QorOVKInstanceArray::getOVKStaticTypeInfo().getNameHash()) {
            const auto& array = *reinterpret_cast<QorOVKInstanceArray*>(mAddress);
            const uint32_t position = toIndex(step.mName.getInt());
            if (position >= array.size()) return false;
            enterInstance(array.get(position).get());
            return true;
        }
        if (typeHash == QorOVKInstanceMap::getOVKStaticTypeInfo().getNameHash()) {
            const QorOVKInstanceMap::Value element =
                reinterpret_cast<QorOVKInstanceMap*>(mAddress)->find(step.mName);
            if (!element) return false;
            enterInstance(element.get());
            return true;
        }
        const QorOVKMemberEntry* member = mType->findMember(step.mName.getHash(), nullptr);
        return member && enterMember(*member, mAddress, step.mIndex);
    }

    // The member's element at the offset from `base`.
    bool enterMember(const QorOVKMemberEntry& member, uint8_t* base, uint32_t index) {
        if (index >= member.mCount) return false;
        QorOVKTypeInfo* type = findOVKTypeInfo(member.mTypeHash);
        if (!type) return false;
        mCount = member.mCount;
        enterValue(type, base + member.mOffset + size_t(index) * type->getAlignedSize());
        return true;
    }

    bool stepAtInstance(const TaskScript::MemberIndex& step) {
        if (!mInstance) return false;
        if (QorOVKSharedVariable* variable = mInstance->findMemberVar(step.mName.getHash())) {
            if (step.mIndex >= variable->mCount) return false;
            mCount = variable->mCount;
            if (mVariable) *mVariable = variable;
            void* element = variable->getElementAddress(step.mIndex);
            if (isTaskScriptClassType(variable->mTypeInfo))
                enterInstance(static_cast<TaskScript*>(element));
            else
                enterValue(variable->mTypeInfo, element);
            return true;
        }
        if (auto* array = castInstance<QorOVKInstanceArray>(mInstance)) {
            const uint32_t position = toIndex(step.mName.getInt());
            if (position < array->size()) {
                enterInstance(array->get(position).get());
                return true;
            }
        }
        if (auto* map = castInstance<QorOVKInstanceMap>(mInstance)) {
            if (const QorOVKInstanceMap::Value element = map->find(step.mName)) {
                enterInstance(element.get());
                return true;
            }
        }
        return stepIntoBasePart(step);
    }

    // A member of a native base, in the instance's part of that base. The
    // part that holds it is the base the member was found through: the member
    // may be declared by that base's own parent.
    bool stepIntoBasePart(const TaskScript::MemberIndex& step) {
        const Scope::QorClass* cls = mInstance->getScriptClass();
        if (!cls) return false;
        for (const QorOVKTypeInfo* base : cls->mBases) {
            const QorOVKTypeInfo* owner = nullptr;
            const QorOVKMemberEntry* member = base->findMember(step.mName.getHash(), &owner);
            if (!member) continue;
            QorOVKSharedVariable* part = mInstance->findMemberVar(base->getNameHash());
            // A part of another type under the base's name has no such member.
            if (!part || !part->mTypeInfo || !part->mTypeInfo->isKindOf(owner)) return false;
            auto* data = static_cast<uint8_t*>(part->getElementAddress(0));
            if (!data) return false;
            if (mVariable) *mVariable = part;
            return enterMember(*member, data, step.mIndex);
        }
        return false;
    }
};

// The reference to the instance, or the empty one for an instance without a class.
QorOVKVariable instanceResult(TaskScript* instance, QorString* json) {
    if (!instance || !instance->getScriptClass()) return {};
    if (json) {
        QorString text;
        writeTaskScriptJSON(instance, text, QorString());
        *json = std::move(text);
    }
    return {instance->getScriptClass(), 1, 0, instance, 1};
}

template <class List> List* resolveList(TaskScript* root, const QorString& path) {
    const QorOVKVariable value = TaskScript::resolveMemberPath(root, path);
    if (!value.mData || value.mCount == 0 || !value.mTypeInfo) return nullptr;
    return QorOVKVariable::castTo<List>(value.mTypeInfo, value.mData);
}

// A new element of the class the JSON names, read from the JSON; null when
// the table has no such script class.
QorTSharedPointer<TaskScript> createElement(const QorJSONValue* json, Scope::QorClassTable* table) {
    if (!json) return {};
    const QorJSONValue* typeName = json->findChild("TypeName");
    if (!typeName) return {};
    if (!table) table = getTaskScriptClassTable(constNameHash(""));
    QorTSharedPointer<TaskScript> element(createTaskScript(table, typeName->getValue().getText()));
    if (element) TaskScript::getOVKStaticTypeInfo().readJSON(element.get(), *json);
    return element;
}

QorJSONValue::SPtr parseJSON(const QorString& text) {
    QorJSONValue::SPtr root(new QorJSONValue());
    if (!QorJSONDecoder::parseText(*root, text.getText(), text.getByteLength())) return {};
    return root;
}

} // namespace

void TaskScript::parseMemberPath(const QorString& path, std::vector<MemberIndex>& steps) {
    steps.clear();
    if (path.isEmpty()) return;
    std::vector<QorString> parts;
    path.split(parts, ".");
    for (const QorString& part : parts) steps.push_back(parseStep(part));
}

QorOVKVariable TaskScript::resolveMemberPath(TaskScript* root, const QorString& path, QorString* json,
                                             QorOVKSharedVariable::SPtr* variable, uint32_t* count) {
    if (path.isEmpty()) return instanceResult(root, json);
    if (variable) variable->reset();
    Walk walk;
    walk.mInstance = root;
    walk.mVariable = variable;
    std::vector<QorString> parts;
    path.split(parts, ".");
    bool reached = true;
    for (const QorString& part : parts)
        if (!(reached = walk.step(parseStep(part)))) break;

    QorOVKVariable result;
    if (reached && walk.mAddress && walk.mType) {
        result = {walk.mType, 1, 0, walk.mAddress, 1};
        if (json) {
            QorString text;
            walk.mType->writeJSON(walk.mAddress, text, QorString());
            *json = std::move(text);
        }
    } else if (reached && !walk.mType) {
        result = instanceResult(walk.mInstance, json);
    }
    if (!result.mData) {
        if (variable) variable->reset();
        if (count) *count = 0;
        return {};
    }
    if (count) *count = walk.mCount;
    return result;
}

bool TaskScript::setMemberValueFromJSON(const QorString& path, const QorString& json) {
    const QorOVKVariable value = resolveMemberPath(this, path);
    if (!value.mData || value.mCount == 0 || !value.mTypeInfo) return false;
    value.mTypeInfo->readJSONText(value.mData, json.getText());
    QorValueChange change;
    change.mTaskScript = this;
    parseMemberPath(path, change.mPath);
    change.mTypeInfo = value.mTypeInfo;
    change.mValue = value.mData;
    notifyValueChange(change);
    return true;
}

bool TaskScript::insertArrayElement(const QorString& path, uint32_t index, QorJSONValue::SPtr json,
                                    QorClassTable* table) {
    if (!resolveList<QorOVKInstanceArray>(this, path)) return false;
    QorTSharedPointer<TaskScript> element = createElement(json.get(), table);
    if (!element) return false;
    // A new element of the default table has run its constructor, which may
    // have changed the lists on the way: the path is walked again.
    QorOVKInstanceArray* array = resolveList<QorOVKInstanceArray>(this, path);
    if (!array) return false;
    array->insert(index, std::move(element));
    return true;
}

bool TaskScript::insertMapElement(const QorString& path, const QorString& positionKey, const QorString& key,
                                  QorJSONValue::SPtr json, QorClassTable* table) {
    if (!resolveList<QorOVKInstanceMap>(this, path)) return false;
    QorTSharedPointer<TaskScript> element = createElement(json.get(), table);
    if (!element) return false;
    QorOVKInstanceMap* map = resolveList<QorOVKInstanceMap>(this, path);
    if (!map) return false;
    map->insert(positionKey, key, std::move(element));
    return true;
}

bool TaskScript::insertArrayElementFromText(const QorString& path, uint32_t index, const QorString& json,
                                            const QorString& tableName) {
    QorJSONValue::SPtr root = parseJSON(json);
    if (!root) return false;
    return insertArrayElement(path, index, std::move(root), getTaskScriptClassTable(tableName.getHash()));
}

bool TaskScript::insertMapElementFromText(const QorString& path, const QorString& positionKey,
                                          const QorString& key, const QorString& json,
                                          const QorString& tableName) {
    QorJSONValue::SPtr root = parseJSON(json);
    if (!root) return false;
    return insertMapElement(path, positionKey, key, std::move(root),
                            getTaskScriptClassTable(tableName.getHash()));
}

bool TaskScript::eraseArrayElement(const QorString& path, uint32_t index) {
    QorOVKInstanceArray* array = resolveList<QorOVKInstanceArray>(this, path);
    if (!array) return false;
    array->erase(index);
    return true;
}

bool TaskScript::eraseMapElement(const QorString& path, const QorString& key) {
    QorOVKInstanceMap* map = resolveList<QorOVKInstanceMap>(this, path);
    if (!map) return false;
    map->erase(key);
    return true;
}
