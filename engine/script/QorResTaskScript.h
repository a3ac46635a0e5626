#pragma once
// The task-script resource. Its resource part comes with the source resource;
// the script types it scopes are declared in QorResTaskScriptScope.h and
// defined in headers of their own.

#include "engine/script/QorResTaskScriptScope.h"
#include "engine/script/QorTaskScript.h"

class QorResTaskScript : public QorResTaskScriptScope {};
