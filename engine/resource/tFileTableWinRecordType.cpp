// The file table's record handle as a reflected value, made like the data
// tables' handles (engine/core/QorOVKRecordTypes.cpp).

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/resource/tFileTableWin.h"

class tFileTableWin::QorRecord::QorOVKTypeInfoImpl final
    : public QorTOVKTypeInfoImpl<tFileTableWin::QorRecord> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "tFileTableWin::QorRecord") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(tFileTableWin::QorRecord)
