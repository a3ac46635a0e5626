#include "game/data/cDataBase.h"

QOR_DEFINE_DTI(cDataBaseBase, QorObject)

cDataBaseBase::~cDataBaseBase() = default;

void cDataBaseBase::getFileName(QorString&) const {}
