#include "engine/window/QorInspectorHandler.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

using Handler = QorResTaskScriptScope::QorInspectorHandler;

// The type infos live in this file with the dispatch, so every program that
// handles or raises these records has them registered before main.
#define QOR_INSPECTOR_EVENT_TYPE_INFO(Event)                                                                 \
    class Handler::Event::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Handler::Event> {            \
    public:                                                                                                  \
        QorOVKTypeInfoImpl()                                                                                 \
            : QorTOVKTypeInfoImpl(nullptr, "QorResTaskScript::QorInspectorHandler::" #Event) {}              \
        void registerOperators() override {}                                                                 \
    };                                                                                                       \
    QOR_DEFINE_OVK_TYPE_INFO(Handler::Event)

QOR_INSPECTOR_EVENT_TYPE_INFO(WillChangeValue)
QOR_INSPECTOR_EVENT_TYPE_INFO(ChangeValue)
QOR_INSPECTOR_EVENT_TYPE_INFO(SelectItem)
QOR_INSPECTOR_EVENT_TYPE_INFO(WillInsertArrayElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(InsertArrayElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(WillEraseArrayElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(EraseArrayElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(ErasedArrayElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(WillInsertMapElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(InsertMapElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(WillEraseMapElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(EraseMapElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(ErasedMapElement)
QOR_INSPECTOR_EVENT_TYPE_INFO(ButtonClicked)
QOR_INSPECTOR_EVENT_TYPE_INFO(KeyDown)
QOR_INSPECTOR_EVENT_TYPE_INFO(AddWnd)
QOR_INSPECTOR_EVENT_TYPE_INFO(GetWnd)
QOR_INSPECTOR_EVENT_TYPE_INFO(BeginTransaction)
QOR_INSPECTOR_EVENT_TYPE_INFO(EndTransaction)

namespace {

template <class Event, auto Operation> void deliver(Handler& handler, void* event) {
    (handler.*Operation)(*static_cast<Event*>(event));
}

struct Route {
    QorOVKTypeInfo& (*type)();
    void (*deliver)(Handler&, void*);
};

template <class Event, auto Operation> constexpr Route route() {
    return {&Event::getOVKStaticTypeInfo, &deliver<Event, Operation>};
}

// One route per event type, in declaration order of the handlers' overrides;
// the first type whose hash matches takes the record.
constexpr Route kRoutes[] = {
    route<Handler::WillChangeValue, &Handler::onWillChangeValue>(),
    route<Handler::ChangeValue, &Handler::onChangeValue>(),
    route<Handler::SelectItem, &Handler::onSelectItem>(),
    route<Handler::WillInsertArrayElement, &Handler::onWillInsertArrayElement>(),
    route<Handler::InsertArrayElement, &Handler::onInsertArrayElement>(),
    route<Handler::WillEraseArrayElement, &Handler::onWillEraseArrayElement>(),
    route<Handler::EraseArrayElement, &Handler::onEraseArrayElement>(),
    route<Handler::ErasedArrayElement, &Handler::onErasedArrayElement>(),
    route<Handler::WillInsertMapElement, &Handler::onWillInsertMapElement>(),
    route<Handler::InsertMapElement, &Handler::onInsertMapElement>(),
    route<Handler::WillEraseMapElement, &Handler::onWillEraseMapElement>(),
    route<Handler::EraseMapElement, &Handler::onEraseMapElement>(),
    route<Handler::ErasedMapElement, &Handler::onErasedMapElement>(),
    route<Handler::ButtonClicked, &Handler::onButtonClicked>(),
    route<Handler::KeyDown, &Handler::onKeyDownEvent>(),
    route<Handler::AddWnd, &Handler::onAddWnd>(),
    route<Handler::GetWnd, &Handler::onGetWnd>(),
    route<Handler::BeginTransaction, &Handler::onBeginTransaction>(),
    route<Handler::EndTransaction, &Handler::onEndTransaction>(),
};

} // namespace

Handler::QorInspectorHandler() = default;
Handler::~QorInspectorHandler() = default;

QorString Handler::makeEventKey(uint32_t typeHash) {
    return QorString(static_cast<int64_t>(typeHash));
}

void Handler::onKeyDown(QorWnd*, const KeyEvent&) {}

void Handler::onCommand(QorWnd*, QorString name, intptr_t argument) {
    // Other commands reach this operation too; none carries a record.
    if (argument == 0) return;
    const uint64_t key = static_cast<uint64_t>(name.getInt());
    for (const Route& r : kRoutes) {
        if (key == static_cast<uint64_t>(r.type().getNameHash())) {
            r.deliver(*this, reinterpret_cast<void*>(argument));
            return;
        }
    }
}
