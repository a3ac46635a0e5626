#include "engine/script/bindings/QorOVKInstanceArray.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/bindings/QorOVKInstanceIO.h"

#include <algorithm>
#include <utility>

using namespace instanceio;

class QorOVKInstanceArray::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKInstanceArray> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKInstanceArray") {}
    void registerOperators() override {
        mToTextFn = &writeJSONHook;
        mReadJSONFn = &readJSONHook;
        mWriteBinaryFn = &writeBinaryHook;
        mReadBinaryFn = &readBinaryHook;
    }

private:
    static void writeJSONHook(const void* value, QorString& out, const QorString& indent) {
        const auto& array = *static_cast<const QorOVKInstanceArray*>(value);
        const QorString inner = deeper(indent);
        out += indent;
        out += "[\n";
        for (size_t i = 0; i < array.mElements.size(); ++i) {
            if (i != 0) {
                out += inner;
                out += ",\n";
            }
            writeInstanceJSON(array.mElements[i], out, inner);
        }
        out += indent;
        out += "]\n";
    }

    // The clearing is told; the elements read are appended quietly.
    static void readJSONHook(void* value, const QorJSONValue& json) {
        auto& array = *static_cast<QorOVKInstanceArray*>(value);
        array.clear();
        for (const QorJSONValue::SPtr& child : json.getChildList()) {
            Element element =
                createInstance(array.mClassTable, child->getChild("TypeName")->getValue().getText());
            if (!element) continue;
            instanceType().readJSON(element.get(), *child);
            array.mElements.push_back(std::move(element));
        }
    }

    static void writeBinaryHook(const void* value, QorSharedBufferBase& buffer) {
        const auto& array = *static_cast<const QorOVKInstanceArray*>(value);
        appendU32(buffer, array.size());
        for (const Element& element : array.mElements)
            if (element) instanceType().writeBinary(element.get(), buffer);
    }

    // Reads into the elements there are, as many as the count says; none is
    // created or removed.
    static void readBinaryHook(void* value, const QorSharedBufferBase& buffer, uint32_t& cursor) {
        auto& array = *static_cast<QorOVKInstanceArray*>(value);
        uint32_t count = 0;
        if (!readU32(buffer, cursor, count)) return;
        const uint32_t filled = std::min(count, array.size());
        for (uint32_t i = 0; i < filled; ++i)
            if (array.mElements[i]) instanceType().readBinary(array.mElements[i].get(), buffer, cursor);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKInstanceArray)

QorOVKInstanceArray::QorHandler::~QorHandler() = default;
void QorOVKInstanceArray::QorHandler::inserted(QorOVKInstanceArray&, uint32_t) {}
void QorOVKInstanceArray::QorHandler::willErase(QorOVKInstanceArray&, uint32_t) {}
void QorOVKInstanceArray::QorHandler::erased(QorOVKInstanceArray&, uint32_t) {}

QorOVKInstanceArray::QorOVKInstanceArray() = default;

QorOVKInstanceArray::~QorOVKInstanceArray() {
    mElements.clear();
    unlinkHandlers(mHandlers);
}

QorOVKInstanceArray::QorOVKInstanceArray(const QorOVKInstanceArray& other)
    : mElements(other.mElements), mClassTable(other.mClassTable) {}

QorOVKInstanceArray& QorOVKInstanceArray::operator=(const QorOVKInstanceArray& other) {
    if (this == &other) return *this;
    mElements = other.mElements;
    mClassTable = other.mClassTable;
    return *this;
}

void QorOVKInstanceArray::insert(uint32_t index, Element&& value) {
    const size_t at = std::min<size_t>(index, mElements.size());
    mElements.insert(mElements.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
    value.reset();
    // Handlers hear where it went: an index past the end lands at the end.
    tellHandlers<QorHandler>(mHandlers, [&](QorHandler& handler) { handler.inserted(*this, uint32_t(at)); });
}

void QorOVKInstanceArray::erase(uint32_t index) {
    if (index >= mElements.size()) return;
    tellHandlers<QorHandler>(mHandlers, [&](QorHandler& handler) { handler.willErase(*this, index); });
    // A handler may have changed the array meanwhile.
    if (index < mElements.size()) mElements.erase(mElements.begin() + index);
    tellHandlers<QorHandler>(mHandlers, [&](QorHandler& handler) { handler.erased(*this, index); });
}

void QorOVKInstanceArray::clear() {
    while (!mElements.empty()) erase(0);
}

QorOVKInstanceArray::Element QorOVKInstanceArray::get(uint32_t index) const {
    return index < mElements.size() ? mElements[index] : Element();
}

void QorOVKInstanceArray::addHandler(QorHandler* handler) {
    mHandlers.insertAfter(handler);
}
