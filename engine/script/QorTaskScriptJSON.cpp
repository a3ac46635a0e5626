// The JSON form of a script instance: its class name and, per member variable
// keyed by the hash of its qualified name, the type name and the elements.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorTaskScript.h"

#include <cstdio>

using Scope = QorResTaskScriptScope;

namespace {

// Names go out as they are but for quotes and backslashes, so the text stays JSON.
void appendName(QorString& out, const QorString& name) {
    for (const char* at = name.getText(); *at; ++at) {
        if (*at == '"' || *at == '\\') out += '\\';
        out += *at;
    }
}

QorString indented(const QorString& indent, int tabs) {
    QorString text = indent;
    for (int i = 0; i < tabs; ++i) text += '\t';
    return text;
}

// An optional "-" and decimal digits; another character before a "." makes it 0.
uint32_t parseMemberKey(const QorString& text) {
    const char* at = text.getText();
    const bool negative = *at == '-';
    if (negative) ++at;
    uint64_t value = 0;
    for (; *at && *at != '.'; ++at) {
        if (*at < '0' || *at > '9') return 0;
        value = value * 10 + uint64_t(*at - '0');
    }
    return uint32_t(negative ? 0 - value : value);
}

} // namespace

void writeTaskScriptJSON(const void* object, QorString& out, const QorString& indent) {
    const auto& script = *static_cast<const Scope::QorTaskScript*>(object);
    const QorString i1 = indented(indent, 1), i2 = indented(indent, 2), i3 = indented(indent, 3),
                    i4 = indented(indent, 4);
    auto line = [&out](const QorString& at, const char* text) {
        out += at;
        out += text;
    };
    // "TypeName" with a name, on a line of its own.
    auto typeName = [&](const QorString& at, const QorString& name, const char* end) {
        line(at, "\"TypeName\":\"");
        appendName(out, name);
        out += end;
    };
    line(indent, "{\n");
    typeName(i1, script.mScriptClass ? script.mScriptClass->getName() : QorString(), "\",\n");
    line(i1, "\"MemberList\":\n");
    line(i1, "{\n");
    bool first = true;
    for (const auto& [key, variable] : script.mMemberVarsByQualifiedName) {
        if (!variable) continue;
        if (!first) line(i2, ",\n");
        first = false;
        char digits[16];
        std::snprintf(digits, sizeof digits, "\"%u\":\n", key);
        line(i2, digits);
        line(i2, "{\n");
        if (const QorOVKTypeInfo* type = script.findType(variable->mTypeInfo->getNameHash())) {
            typeName(i3, type->getName(), "\",\n");
            line(i3, "\"ValueList\":\n");
            line(i3, "[\n");
            for (uint32_t i = 0; i < variable->mCount; ++i) {
                if (i) line(i4, ",\n");
                type->writeJSON(variable->getElementAddress(i), out, i4);
                out += '\n';
            }
            line(i3, "]\n");
        }
        line(i2, "}\n");
    }
    line(i1, "}\n");
    line(indent, "}\n");
}

void readTaskScriptJSON(void* object, const QorJSONValue& json) {
    auto& script = *static_cast<Scope::QorTaskScript*>(object);
    if (!script.mScriptClass) return;
    if (json.getChild("TypeName")->getValue().getHash() != script.mScriptClass->getNameHash()) return;
    const QorJSONValue* members = json.findChild("MemberList");
    if (!members) return;
    for (const QorJSONValue::SPtr& member : members->getChildList()) {
        auto found = script.mMemberVarsByQualifiedName.find(parseMemberKey(member->getName()));
        if (found == script.mMemberVarsByQualifiedName.end() || !found->second) continue;
        QorOVKSharedVariable& variable = *found->second;
        const QorOVKTypeInfo* type = script.findType(member->getChild("TypeName")->getValue().getHash());
        if (!type || type->getNameHash() != variable.mTypeInfo->getNameHash()) continue;
        uint32_t index = 0;
        for (const QorJSONValue::SPtr& value : member->getChild("ValueList")->getChildList()) {
            if (index >= variable.mCount) break;
            type->readJSON(variable.getElementAddress(index++), *value);
        }
    }
}
