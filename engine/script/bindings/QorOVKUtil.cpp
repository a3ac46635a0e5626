#include "engine/script/bindings/QorOVKUtil.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/platform/Process.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/script/bindings/QorOVKCallThunk.h"
#include "engine/script/bindings/QorOVKString.h"

#include <string>

void QorOVKUtil::shell(const char* command) {
    // Scripts come from data: running programs is for developers only.
    if (!getEngineSettings().scriptShellEnabled || !command) return;
    platform::runCommandLine(command);
}

QorOVKString QorOVKUtil::escapeString(const QorOVKString& text) {
    std::string escaped;
    const char* bytes = text.mText.getText();
    for (uint32_t i = 0, n = text.mText.getByteLength(); i < n; ++i) {
        if (bytes[i] == '"') escaped += '\\';
        escaped += bytes[i];
    }
    QorOVKString result;
    result.mText.assign(escaped.data(), escaped.size());
    return result;
}

QorOVKString QorOVKUtil::getPath(const QorOVKString& path) {
    QorOVKString result;
    result.mText.assignDirectory(path.getStringRef());
    return result;
}

QorOVKString QorOVKUtil::getFileName(const QorOVKString& path) {
    QorOVKString result;
    result.mText.assignFileName(path.getStringRef());
    return result;
}

QorOVKString QorOVKUtil::getExt(const QorOVKString& path) {
    QorOVKString result;
    result.mText.assignExtension(path.getStringRef());
    return result;
}

namespace {

// A missing argument reads as the empty text.
const QorOVKString& stringArg(QorOVKVariable* args, uint32_t i) {
    static const QorOVKString kEmpty;
    const QorOVKString* value = getOVKArg<QorOVKString>(args, i);
    return value ? *value : kEmpty;
}

// The result storage gets a whole new string, location codes included.
template <QorOVKString (*Fn)(const QorOVKString&)>
bool stringFunction(void*, void* result, QorOVKVariable* args) {
    if (result) *static_cast<QorOVKString*>(result) = Fn(stringArg(args, 0));
    return true;
}

} // namespace

class QorOVKUtil::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKUtil> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKUtil") {}
    void registerOperators() override {
        registerFunction("shell", "void", "sint8& rCommand", true, [](void*, void*, QorOVKVariable* args) {
            QorOVKUtil::shell(readOVKTextArg(args, 0));
            return true;
        });
        registerFunction("escapeString", "QorOVKString", "QorOVKString& rString", true,
                         &stringFunction<&QorOVKUtil::escapeString>);
        registerFunction("getPath", "QorOVKString", "QorOVKString& rPath", true,
                         &stringFunction<&QorOVKUtil::getPath>);
        registerFunction("getFileName", "QorOVKString", "QorOVKString& rPath", true,
                         &stringFunction<&QorOVKUtil::getFileName>);
        registerFunction("getExt", "QorOVKString", "QorOVKString& rPath", true,
                         &stringFunction<&QorOVKUtil::getExt>);
        registerFunction("debugLog", "void", "sint8& rCommand", true, [](void*, void*, QorOVKVariable* args) {
            QorOVKUtil::debugLog(readOVKTextArg(args, 0));
            return true;
        });
        registerFunction("debugLogUInt32", "void", "uint32 val", true,
                         [](void*, void*, QorOVKVariable* args) {
                             QorOVKUtil::debugLogUInt32(readOVKArg<uint32_t>(args, 0));
                             return true;
                         });
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKUtil)
