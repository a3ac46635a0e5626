#pragma once
// The task that carries a task script: the base of every game work. It can
// carry one instance of a script class: the class, the instance's member
// variables (by qualified and by plain name hash, and by slot), the class
// table the class came from, and observers told of value changes. Attaching a
// class of the default table starts its constructor and "main" as coroutines
// of the task.

#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorTask.h"
#include "engine/script/QorOVKSharedVariable.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class QorJSONValue;
class QorVariant;
class QorWnd;
class QorWndButton;
class QorWndCheckBox;
class QorWndEdit;
class QorWndLabel;
class QorWndPullDown;
class QorWndRadioButton;
class QorWndTrackBar;
class QorWndTreeView;
class QorXMLValue;

class QorResTaskScriptScope::QorTaskScript : public QorTask {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    // The argument record of coProcFunc: one call of a script function.
    struct QorCoArgscoProcFunc : QorTask::QorCoArgs {
        QorCoArgscoProcFunc();
        // Releases the arguments, the member variables and the function, in that order.
        ~QorCoArgscoProcFunc() override;

        // The record of one call, the only place one is assembled: the object
        // (null for none), the function, its member variables, its arguments
        // and, when given, where its result goes.
        static QorTSharedPointer<QorCoArgscoProcFunc> make(QorTaskScript* self,
                                                           QorTSharedPointer<QorFunction> function,
                                                           QorTSharedPointer<QorSharedVarList> memberVars,
                                                           QorTSharedPointer<QorSharedVarList> args = {},
                                                           const QorOVKVariable* result = nullptr);

        QorTaskScript* pThis = nullptr; // not counted
        QorTSharedPointer<QorFunction> pFunction;
        QorTSharedPointer<QorSharedVarList> pMemberVarList;
        QorTSharedPointer<QorSharedVarList> pArgList;
        QorOVKVariable retValue;
    };

    // One step of a member path: a member name (or list position) and an
    // element index within that member's variable.
    struct MemberIndex {
        QorString mName;
        uint32_t mIndex = 0;
    };

    // What changed when an inspector control or the editor link wrote a member.
    struct QorValueChange {
        QorTaskScript* mTaskScript = nullptr;
        std::vector<MemberIndex> mPath;
        QorOVKTypeInfo* mTypeInfo = nullptr;
        void* mValue = nullptr; // null when the member has no element
        bool mInProgress = false;
    };

    class QorValueObserver : public QorTSharedInstance<QorValueObserver> {
    public:
        using SPtr = QorTSharedPointer<QorValueObserver>;
        ~QorValueObserver() override;
        virtual void onValueChange(const QorValueChange& change) = 0;
    };

    using VarMap = std::map<uint32_t, QorOVKSharedVariable::SPtr>;

    // A row of the inspector's member tree, defined with the window toolkit.
    class QorMemberTVItem;
    // What the inspector shows for elements of one class, kept by the class's
    // name hash (0 for a listed name that is no class).
    struct ElementInfo {
        QorString name;
        QorString iconName;
    };
    using ElementInfoMap = std::map<uint32_t, ElementInfo>;

    QorTaskScript();
    ~QorTaskScript() override;
    QorTaskScript(const QorTaskScript&) = delete;
    // Copies the script state only; the task part stays this task's own.
    QorTaskScript& operator=(const QorTaskScript& other);

    // The type info of the most derived reflected class of this object.
    QorOVKTypeInfo* getOVKTypeInfo() const override;

    // Ending a scripted task does nothing of its own.
    void onEnd() override;

    // Attaches the class (null changes nothing): creates the member variables
    // and, for a class of the default table, starts its constructor (stepped
    // once before returning) and then "main" (first run at the next update).
    void setClass(QorClassTable* table, QorClass* cls);
    // The member variables by slot, rebuilt when the class's revision changed.
    // Needs an attached class.
    QorTSharedPointer<QorSharedVarList> getSharedVarList();

    QorClass* getScriptClass() const { return mScriptClass.get(); }
    QorClassTable* getClassTable() const { return mClassTable; }
    const VarMap& getMemberVarsByQualifiedName() const { return mMemberVarsByQualifiedName; }
    const VarMap& getMemberVarsByName() const { return mMemberVarsByName; }
    // The variable of the member with this plain name hash; null when absent
    // (or a native base of this object).
    QorOVKSharedVariable* findMemberVar(uint32_t nameHash) const;

    // Member paths address a value inside a script instance: steps joined by
    // ".", each a name with an optional "[index]" into the member's variable.
    // A name is a member variable, a member of a native value, the position of
    // an instance-array element or the key of an instance-map element; in a
    // name "\d", "\o" and "\c" stand for ".", "[" and "]". So "enemies.boss\d1"
    // is the element of key "boss.1" of the map member "enemies", "items[2]"
    // element 2 of the variable "items" and "items.2" element 2 of the array
    // it holds. The empty path is the instance itself. Paths come from the
    // editor: every step is checked, and a step that leads nowhere gives the
    // empty reference.

    // Replaces the steps with one per "."-separated part (none for the empty text).
    static void parseMemberPath(const QorString& path, std::vector<MemberIndex>& steps);
    // The value the path reaches from the root (reference flag set), or the
    // empty reference. Requested outputs: the value's JSON text; the variable
    // holding it; the element count of the last member or variable stepped
    // through. For a non-empty path a failing walk clears the variable and
    // sets the count 0; the empty path leaves both alone.
    static QorOVKVariable resolveMemberPath(QorTaskScript* root, const QorString& path,
                                            QorString* json = nullptr,
                                            QorOVKSharedVariable::SPtr* variable = nullptr,
                                            uint32_t* count = nullptr);

    // The editor's changes. Each resolves the path from this instance and
    // fails, changing nothing, when it reaches no value of the kind needed.

    // Reads the value from the JSON text and tells the value observers, even
    // when the text did not fit the value.
    bool setMemberValueFromJSON(const QorString& path, const QorString& json);
    // Inserts a new element of the class the JSON's "TypeName" names in the
    // table (the default table when null), read from the JSON; the list's
    // handlers hear of it. The JSON value is released whatever happens.
    bool insertArrayElement(const QorString& path, uint32_t index, QorTSharedPointer<QorJSONValue> json,
                            QorClassTable* table);
    bool insertMapElement(const QorString& path, const QorString& positionKey, const QorString& key,
                          QorTSharedPointer<QorJSONValue> json, QorClassTable* table);
    // The same from JSON text, with the class table of that name (made empty
    // when the name is new); false for text that does not parse.
    bool insertArrayElementFromText(const QorString& path, uint32_t index, const QorString& json,
                                    const QorString& tableName);
    bool insertMapElementFromText(const QorString& path, const QorString& positionKey, const QorString& key,
                                  const QorString& json, const QorString& tableName);
    bool eraseArrayElement(const QorString& path, uint32_t index);
    bool eraseMapElement(const QorString& path, const QorString& key);

    void addValueObserver(QorValueObserver* observer);
    // Tells every observer in list order, each held for its call.
    void notifyValueChange(const QorValueChange& change) const;

    // Starts one call of the function at the back of coroutine group 0 and runs
    // the task's update once, so the function has run up to its first
    // suspension on return. The three holders are moved from (left empty).
    void startProcFunc(QorTSharedPointer<QorFunction>& function,
                       QorTSharedPointer<QorSharedVarList>& memberVars,
                       QorTSharedPointer<QorSharedVarList>& args, const QorOVKVariable& result);

    // Runs the compiled code of a script function.
    bool coProcFunc(QorContext& coContext, Stack& coStack);

    // The inspector: windows built from a class's inspector layout. These
    // are defined with the window toolkit, which programs that show an
    // inspector link.

    // With a null instance a whole inspector window for this task script
    // (frame or split panes with the member tree); with an instance only the
    // panel of its controls, whose events go to the handlers of `parent`.
    // The owner is the object button presses are reported for (this one
    // when null); the path places the instance below the inspector's top.
    // Null, nothing made, when the instance's class has no layout.
    QorWnd* createInspector(const std::vector<MemberIndex>& path, QorTaskScript* instance,
                            QorTaskScript* owner, QorWnd* parent, const QorVariant& caption);
    // Reads a list row's class lists from its layout entry (may be null) and,
    // when the row shows an instance array or map, links a handler to the
    // list that reports its changes to the window's handlers as inspector
    // events. The handler's element infos, or null for a row of another kind.
    static ElementInfoMap* setupItem(QorWnd* wnd, QorWndTreeView* treeView, QorTaskScript* script,
                                     QorXMLValue* element, QorMemberTVItem* row);
    // Adds the rows below `parent`, recursively: a list's elements, and the
    // members of the object the row shows that have a layout or are lists.
    // The owner's class (else the shown object's) gives the layout.
    void addMemberItems(QorWnd* wnd, QorWndTreeView* treeView, QorMemberTVItem* parent, QorTaskScript* owner,
                        const std::vector<MemberIndex>& path);
    // A label from a layout element; with an owner it follows the variable
    // every step. Sizes of 0 come back as the label's.
    QorWndLabel* createInspectorLabel(QorWnd* parent, const QorXMLValue& element, float& width, float& height,
                                      QorOVKSharedVariable* owner, const QorOVKVariable& variable);
    // The variable's text on the label; with hex the text's integer as eight hex digits.
    static void refreshWndLabel(QorWndLabel* label, const QorOVKVariable& variable, bool hex);
    // An edit box from a layout element: it follows the variable every step
    // (raising ChangeValue to the inspector's handlers) and writes what is
    // entered back when it loses the focus or gets Return. Sizes of 0 come
    // back as 150 by 32.
    QorWndEdit* createInspectorEdit(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                    float& width, float& height, QorOVKSharedVariable* owner,
                                    QorOVKVariable& variable, const std::vector<MemberIndex>& path);
    // The variable's text replaces the box's whole text.
    static void refreshWndEdit(QorWndEdit* edit, const QorOVKVariable& variable);
    struct QorCoArgscoUpdateWndEdit;
    bool coUpdateWndEdit(QorContext& coContext, Stack& coStack);
    // The same for a track bar (committed when released or left, and
    // silently while dragged), a pull-down of "value" items (committed when
    // one is chosen) and a check box (committed when toggled; its own size).
    QorWndTrackBar* createInspectorTrackBar(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                            float& width, float& height, QorOVKSharedVariable* owner,
                                            QorOVKVariable& variable, const std::vector<MemberIndex>& path);
    QorWndPullDown* createInspectorPullDown(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                            float& width, float& height, QorOVKSharedVariable* owner,
                                            QorOVKVariable& variable, const std::vector<MemberIndex>& path);
    QorWndCheckBox* createInspectorCheckBox(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                            QorOVKSharedVariable* owner, QorOVKVariable& variable,
                                            const std::vector<MemberIndex>& path);
    static void refreshWndTrackBar(QorWndTrackBar* trackBar, const QorOVKVariable& variable);
    static void refreshWndPullDown(QorWndPullDown* pullDown, const QorOVKVariable& variable);
    static void refreshWndCheckBox(QorWndCheckBox* checkBox, const QorOVKVariable& variable);
    struct QorCoArgscoUpdateWndTrackBar;
    struct QorCoArgscoUpdateWndPullDown;
    struct QorCoArgscoUpdateWndCheckBox;
    bool coUpdateWndTrackBar(QorContext& coContext, Stack& coStack);
    bool coUpdateWndPullDown(QorContext& coContext, Stack& coStack);
    bool coUpdateWndCheckBox(QorContext& coContext, Stack& coStack);
    // A push button that reports its presses as ButtonClicked for `task`;
    // a width of 0 fits the caption, a height of 0 becomes 32.
    QorWndButton* createInspectorButton(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                        QorTaskScript* task, float& width, float& height,
                                        const std::vector<MemberIndex>& path);
    // A group of radio buttons, one per "value" child, placed from (x, y) in
    // a row (or a column with "vertical"); choosing one writes its value.
    // The windows the row must place go into `placed`; the group's size
    // comes back in width and height.
    void createInspectorRadioButton(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                    float& width, float& height, int32_t horizontalAlign,
                                    int32_t verticalAlign, float x, float y, QorOVKSharedVariable* owner,
                                    QorOVKVariable& variable, const std::vector<MemberIndex>& path,
                                    std::vector<QorWndRadioButton*>& placed);
    // A button showing a colour member (four floats, or a JSON text with the
    // members "0" to "3"); pressing it opens a colour dialog that edits the member.
    QorWndButton* createInspectorColorPicker(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                             float& width, float& height, QorOVKSharedVariable* owner,
                                             QorOVKVariable& variable, const std::vector<MemberIndex>& path);
    struct QorCoArgscoUpdateWndColorPicker;
    bool coUpdateWndColorPicker(QorContext& coContext, Stack& coStack);
    struct QorCoArgscoUpdateWndRadioButton;
    bool coUpdateWndRadioButton(QorContext& coContext, Stack& coStack);
    // Keeps a label showing its member until either is destroyed; its record
    // is defined with the window toolkit.
    struct QorCoArgscoUpdateWndLabel;
    bool coUpdateWndLabel(QorContext& coContext, Stack& coStack);

protected:
    // Copies the script state of another scripted task; derived copy
    // assignments call it for their task-script part.
    void copyScriptState(const QorTaskScript& other);

private:
    // Starts a call of the function with this object's members, without stepping.
    void startOwnFunction(QorFunction* function);
    // The type of a member or JSON entry: the registry's, else the class table's.
    QorOVKTypeInfo* findType(uint32_t typeHash) const;

    friend void writeTaskScriptJSON(const void* script, QorString& out, const QorString& indent);
    friend void readTaskScriptJSON(void* script, const QorJSONValue& json);

    QorTSharedPointer<QorClass> mScriptClass;
    VarMap mMemberVarsByQualifiedName;
    VarMap mMemberVarsByName;
    QorTSharedPointer<QorSharedVarList> mSharedVarList;
    QorClassTable* mClassTable = nullptr; // not owned
    std::list<QorValueObserver::SPtr> mValueObservers;
};

// A new script instance of the named class of the table (the caller takes the
// first reference); null for a null table, an unknown name or a table entry
// that is not a script class.
QorResTaskScriptScope::QorTaskScript* createTaskScript(QorResTaskScriptScope::QorClassTable* table,
                                                       const char* name);
// createTaskScript on the default table.
QorResTaskScriptScope::QorTaskScript* createDefaultTaskScript(const char* name);

// The JSON value hooks of script instances.
void writeTaskScriptJSON(const void* script, QorString& out, const QorString& indent);
void readTaskScriptJSON(void* script, const QorJSONValue& json);
