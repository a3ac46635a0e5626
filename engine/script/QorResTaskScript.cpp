#include "engine/script/QorResTaskScript.h"

QorResTaskScript::QorTaskScript::QorTaskScript() = default;
QorResTaskScript::QorTaskScript::~QorTaskScript() = default;

void QorResTaskScript::QorTaskScript::onEnd() {}

void QorResTaskScript::QorTaskScript::copyScriptState(const QorTaskScript&) {}
