#pragma once
// Root of every engine and game class: the class descriptor query and the
// member listing of reflection.

#include "engine/core/QorDTI.h"

class QorMemberList;

class QorObjectBase {
public:
    // Creates nothing: the base is never made by name.
    class MyDTI final : public QorDTI {
    public:
        MyDTI();
    };
    static MyDTI sMyDTI;

    QorObjectBase() = default;
    QorObjectBase(const QorObjectBase&) = default;
    QorObjectBase& operator=(const QorObjectBase&) = default;

    // The descriptor of the object's class; a class without its own descriptor
    // reports its nearest base's.
    virtual const QorDTI* getDTI() const;
    virtual ~QorObjectBase();
    // Appends one record per member the class exposes; the base exposes none.
    virtual void listMembers(QorMemberList& members);
};
