#include "engine/script/bindings/QorOVKInstanceMap.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/bindings/QorOVKInstanceIO.h"

#include <utility>

using namespace instanceio;

class QorOVKInstanceMap::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKInstanceMap> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKInstanceMap") {}
    void registerOperators() override {
        mToTextFn = &writeJSONHook;
        mReadJSONFn = &readJSONHook;
        mWriteBinaryFn = &writeBinaryHook;
        mReadBinaryFn = &readBinaryHook;
    }

private:
    // Keys go out as they are, unescaped.
    static void writeJSONHook(const void* value, QorString& out, const QorString& indent) {
        const auto& map = *static_cast<const QorOVKInstanceMap*>(value);
        const QorString inner = deeper(indent);
        const QorString member = deeper(inner);
        out += indent;
        out += "[\n";
        bool first = true;
        for (const Element& element : map.mElements) {
            if (!first) {
                out += inner;
                out += ",\n";
            }
            first = false;
            out += inner;
            out += "{\n";
            out += member;
            out += "\"Key\":\"";
            out += element.mKey;
            out += "\",\n";
            out += member;
            out += "\"Value\":\n";
            writeInstanceJSON(element.mValue, out, member);
            out += inner;
            out += "}\n";
        }
        out += indent;
        out += "]\n";
    }

    static void readJSONHook(void* value, const QorJSONValue& json) {
        auto& map = *static_cast<QorOVKInstanceMap*>(value);
        map.clear();
        for (const QorJSONValue::SPtr& child : json.getChildList()) {
            const QorJSONValue& instanceJSON = *child->getChild("Value");
            Value instance =
                createInstance(map.mClassTable, instanceJSON.getChild("TypeName")->getValue().getText());
            if (!instance) continue;
            instanceType().readJSON(instance.get(), instanceJSON);
            map.insert(QorString(), child->getChild("Key")->getValue(), std::move(instance));
        }
    }

    static void writeBinaryHook(const void* value, QorSharedBufferBase& buffer) {
        const auto& map = *static_cast<const QorOVKInstanceMap*>(value);
        appendU32(buffer, map.size());
        for (const Element& element : map.mElements) {
            appendText(buffer, className(element.mValue));
            // The length of the rest is known once the rest is written.
            const uint32_t lengthAt = buffer.getSize();
            appendU32(buffer, 0);
            const uint32_t restAt = buffer.getSize();
            appendText(buffer, element.mKey);
            if (element.mValue) instanceType().writeBinary(element.mValue.get(), buffer);
            const uint32_t length = buffer.getSize() - restAt;
            for (int b = 0; b < 4; ++b) buffer.getData()[lengthAt + b] = uint8_t(length >> (8 * b));
        }
    }

    // An element of a class the table does not know is skipped through its
    // length. Anything that runs past the buffer ends the read there.
    static void readBinaryHook(void* value, const QorSharedBufferBase& buffer, uint32_t& cursor) {
        auto& map = *static_cast<QorOVKInstanceMap*>(value);
        map.clear();
        uint32_t count = 0;
        if (!readU32(buffer, cursor, count)) return;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t at = cursor;
            const char* name = readText(buffer, at, buffer.getSize());
            uint32_t length = 0;
            if (!name || !readU32(buffer, at, length) || !isInside(at, length, buffer.getSize())) return;
            const uint64_t end = uint64_t(at) + length;
            Value instance = createInstance(map.mClassTable, name);
            if (!instance) {
                cursor = uint32_t(end);
                continue;
            }
            const char* key = readText(buffer, at, end);
            if (!key) return;
            const QorString keyText(key);
            instanceType().readBinary(instance.get(), buffer, at);
            cursor = at;
            map.insert(QorString(), keyText, std::move(instance));
        }
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKInstanceMap)

QorOVKInstanceMap::QorHandler::~QorHandler() = default;
void QorOVKInstanceMap::QorHandler::inserted(QorOVKInstanceMap&, const QorString&, const QorString&) {}
void QorOVKInstanceMap::QorHandler::willErase(QorOVKInstanceMap&, const QorString&) {}
void QorOVKInstanceMap::QorHandler::erased(QorOVKInstanceMap&, const QorString&) {}

QorOVKInstanceMap::Iterator::Iterator(const ElementList& list, ElementList::const_iterator position)
    : mList(&list), mPosition(position) {
    refresh();
}

QorOVKInstanceMap::Iterator& QorOVKInstanceMap::Iterator::operator++() {
    ++mPosition;
    refresh();
    return *this;
}

void QorOVKInstanceMap::Iterator::refresh() {
    if (mPosition == mList->end()) return;
    mKey = mPosition->mKey;
    mValue = mPosition->mValue;
}

QorOVKInstanceMap::QorOVKInstanceMap() = default;

QorOVKInstanceMap::~QorOVKInstanceMap() {
    mIndex.clear();
    mElements.clear();
    unlinkHandlers(mHandlers);
}

QorOVKInstanceMap::QorOVKInstanceMap(const QorOVKInstanceMap& other)
    : mElements(other.mElements), mClassTable(other.mClassTable) {
    rebuildIndex();
}

QorOVKInstanceMap& QorOVKInstanceMap::operator=(const QorOVKInstanceMap& other) {
    if (this == &other) return *this;
    mElements = other.mElements;
    rebuildIndex();
    mClassTable = other.mClassTable;
    return *this;
}

void QorOVKInstanceMap::rebuildIndex() {
    mIndex.clear();
    for (auto element = mElements.begin(); element != mElements.end(); ++element)
        mIndex[element->mKeyHash] = element;
}

QorOVKInstanceMap::Value QorOVKInstanceMap::find(const QorString& key) const {
    auto found = mIndex.find(key.getHash());
    return found != mIndex.end() ? found->second->mValue : Value();
}

void QorOVKInstanceMap::insert(const QorString& beforeKey, const QorString& key, Value&& value) {
    const uint32_t keyHash = key.getHash();
    uint32_t beforeHash = beforeKey.getHash();
    if (auto present = mIndex.find(keyHash); present != mIndex.end()) {
        // When the place is the element being replaced, the new one takes its
        // place: before the element that followed it. Looked up again after the
        // erasure, as the handlers may change the map meanwhile.
        bool atEnd = false;
        if (beforeHash == keyHash) {
            auto next = std::next(present->second);
            atEnd = next == mElements.end();
            if (!atEnd) beforeHash = next->mKeyHash;
        }
        const QorString erasedKey = key;
        eraseElement(present->second, erasedKey);
        if (atEnd) beforeHash = keyHash; // no longer present: the end
    }
    auto before = mIndex.find(beforeHash);
    auto position = before != mIndex.end() ? before->second : mElements.end();
    auto element = mElements.insert(position, Element{keyHash, key, std::move(value)});
    value.reset();
    mIndex[keyHash] = element;
    tellHandlers<QorHandler>(mHandlers,
                             [&](QorHandler& handler) { handler.inserted(*this, beforeKey, key); });
}

void QorOVKInstanceMap::erase(const QorString& key) {
    auto found = mIndex.find(key.getHash());
    if (found == mIndex.end()) return;
    const QorString erasedKey = key;
    eraseElement(found->second, erasedKey);
}

QorOVKInstanceMap::Iterator QorOVKInstanceMap::erase(const Iterator& at) {
    if (at.mPosition == mElements.end()) return end();
    auto element = mElements.erase(at.mPosition, at.mPosition); // a mutable iterator to it
    const QorString key = element->mKey;
    return Iterator(mElements, eraseElement(element, key));
}

void QorOVKInstanceMap::clear() {
    while (!mElements.empty()) erase(begin());
}

QorOVKInstanceMap::ElementList::iterator QorOVKInstanceMap::eraseElement(ElementList::iterator element,
                                                                         const QorString& key) {
    tellHandlers<QorHandler>(mHandlers, [&](QorHandler& handler) { handler.willErase(*this, key); });
    // The index entry goes only when it leads to this element.
    if (auto entry = mIndex.find(element->mKeyHash); entry != mIndex.end() && entry->second == element)
        mIndex.erase(entry);
    auto next = mElements.erase(element);
    tellHandlers<QorHandler>(mHandlers, [&](QorHandler& handler) { handler.erased(*this, key); });
    return next;
}

void QorOVKInstanceMap::addHandler(QorHandler* handler) {
    mHandlers.insertAfter(handler);
}
