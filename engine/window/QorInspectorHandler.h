#pragma once
// The base of handlers that follow a task-script inspector. Everything the
// inspector does is announced as a record of one of the types
// below, sent through its window's typed call (QorWnd::notify, which reaches
// QorWnd::QorHandler::onCommand) with a key string that holds nothing but the
// integer name hash of the event type. This base routes each such call to an
// empty override point named after its event type (onWillChangeValue, ...);
// notifications of any other kind are ignored.
//
//     class UndoLog : public QorResTaskScript::QorInspectorHandler {
//         void onWillChangeValue(const WillChangeValue& event) override { ... }
//     };
//     inspectorWnd->addHandler(new UndoLog());
//     QorResTaskScript::QorInspectorHandler::raise(inspectorWnd, event); // what the inspector does
//
// A record lasts only as long as the raise call that carries it, so a handler
// must not keep a pointer to it or to anything it points to. Every record is a
// reflected value type registered as "QorResTaskScript::QorInspectorHandler::"
// followed by its name, with assignment and the shared select and nothing
// that scripts could see.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/script/QorTaskScript.h"
#include "engine/table/QorResTaskScriptScope.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>
#include <vector>

class QorJSONValue;
class QorOVKTypeInfo;

class QorResTaskScriptScope::QorInspectorHandler : public QorWnd::QorHandler {
public:
    using SPtr = QorTSharedPointer<QorInspectorHandler>;
    using TaskScript = QorResTaskScriptScope::QorTaskScript;
    using Path = std::vector<TaskScript::MemberIndex>;

    // What every event about a member starts with: the shown object (not
    // held) and the path to the member from it; for the container events the
    // path of the array or map itself.
    struct Header {
        TaskScript* root = nullptr;
        Path path;
    };

    struct WillChangeValue : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorOVKTypeInfo* valueType = nullptr;
        void* value = nullptr; // still the old value; null without storage
        QorJSONValue* newValue = nullptr;
    };
    struct ChangeValue : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorOVKTypeInfo* valueType = nullptr;
        void* previous = nullptr; // the inspector's snapshot
        void* current = nullptr;
    };
    struct SelectItem : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorOVKTypeInfo* valueType = nullptr;
        void* value = nullptr;
    };
    struct WillInsertArrayElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        int32_t index = 0;
        TaskScript* element = nullptr; // made already, not yet stored
        const char* className = nullptr;
    };
    struct InsertArrayElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        int32_t index = 0;
        TaskScript* element = nullptr;
        QorString icon;
        const char* displayName = nullptr; // null when the class has no settings
    };
    struct WillEraseArrayElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        int32_t index = 0;
    };
    struct EraseArrayElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        int32_t index = 0;
    };
    struct ErasedArrayElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        int32_t index = 0;
    };
    struct WillInsertMapElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorString positionKey; // empty: at the end
        QorString key;
        TaskScript* element = nullptr;
        const char* className = nullptr;
    };
    struct InsertMapElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorString positionKey;
        QorString key;
        TaskScript* element = nullptr;
        QorString icon;
        const char* displayName = nullptr;
    };
    struct WillEraseMapElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorString key;
    };
    struct EraseMapElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorString key;
    };
    struct ErasedMapElement : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorString key;
    };
    struct ButtonClicked : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorString command;  // the button's command text
        uint32_t flags = 0; // of the pressing input
    };
    struct KeyDown : Header {
        QOR_DECLARE_OVK_TYPE_INFO
        QorSInputEng::KeyEvent key;
    };
    // Plain values: made and copied as bytes, fields set by the raiser.
    struct AddWnd {
        QOR_DECLARE_OVK_TYPE_INFO
        QorWnd* wnd;
        uint32_t id; // name hash of the layout element's "id" text
    };
    // Made zeroed; the handler that knows the id fills wnd in.
    struct GetWnd {
        QOR_DECLARE_OVK_TYPE_INFO
        static constexpr bool kOVKZeroedValue = true;
        QorWnd* wnd;
        uint32_t id;
    };
    struct BeginTransaction {
        QOR_DECLARE_OVK_TYPE_INFO
        TaskScript* root;
    };
    struct EndTransaction {
        QOR_DECLARE_OVK_TYPE_INFO
        TaskScript* root;
    };

    QorInspectorHandler();
    ~QorInspectorHandler() override;

    // The key an event of the type travels under: empty text, valid integer only.
    static QorString makeEventKey(uint32_t typeHash);
    template <class Event> static QorString makeEventKey() {
        return makeEventKey(Event::getOVKStaticTypeInfo().getNameHash());
    }
    // Sends the event to every handler of the window, in list order, before returning.
    template <class Event> static void raise(QorWnd* wnd, const Event& event) {
        if (wnd) wnd->notify(makeEventKey<Event>(), reinterpret_cast<intptr_t>(&event));
    }

    // Toolkit keys are not these records: only KeyDown reaches onKeyDownEvent.
    void onKeyDown(QorWnd* wnd, const KeyEvent& event) override;
    // The dispatch: the first event type whose name hash equals the key's
    // integer gets the record; any other key does nothing.
    void onCommand(QorWnd* wnd, QorString name, intptr_t argument) override;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
    virtual void onWillChangeValue(const WillChangeValue& event) {}
    virtual void onChangeValue(const ChangeValue& event) {}
    virtual void onSelectItem(const SelectItem& event) {}
    virtual void onWillInsertArrayElement(const WillInsertArrayElement& event) {}
    virtual void onInsertArrayElement(const InsertArrayElement& event) {}
    virtual void onWillEraseArrayElement(const WillEraseArrayElement& event) {}
    virtual void onEraseArrayElement(const EraseArrayElement& event) {}
    virtual void onErasedArrayElement(const ErasedArrayElement& event) {}
    virtual void onWillInsertMapElement(const WillInsertMapElement& event) {}
    virtual void onInsertMapElement(const InsertMapElement& event) {}
    virtual void onWillEraseMapElement(const WillEraseMapElement& event) {}
    virtual void onEraseMapElement(const EraseMapElement& event) {}
    virtual void onErasedMapElement(const ErasedMapElement& event) {}
    virtual void onButtonClicked(const ButtonClicked& event) {}
    virtual void onKeyDownEvent(const KeyDown& event) {}
    virtual void onAddWnd(const AddWnd& event) {}
    // The one record a handler writes into.
    virtual void onGetWnd(GetWnd& event) {}
    virtual void onBeginTransaction(const BeginTransaction& event) {}
    virtual void onEndTransaction(const EndTransaction& event) {}
#pragma GCC diagnostic pop
};
