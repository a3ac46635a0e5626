#pragma once
// Static utilities for task scripts: starting a program, splitting paths,
// escaping quotes for JSON text, and two logging entry points that do nothing.

#include "engine/core/QorOVKDeclare.h"

#include <cstdint>

class QorOVKString;

class QorOVKUtil {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    // Starts the command line's program without a shell and waits for it to end,
    // only while the engine's developer setting allows it; nothing is reported.
    static void shell(const char* command);
    // A backslash before every double quote; nothing else changes.
    static QorOVKString escapeString(const QorOVKString& text);
    // Up to and including the last '/' or ':'; empty without either.
    static QorOVKString getPath(const QorOVKString& path);
    // After the last '/' or ':'; the whole text without either.
    static QorOVKString getFileName(const QorOVKString& path);
    // After the last '.' that no '/' follows; empty without one.
    static QorOVKString getExt(const QorOVKString& path);
    static void debugLog(const char*) {}
    static void debugLogUInt32(uint32_t) {}
};
