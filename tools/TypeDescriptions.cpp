#include "tools/TypeDescriptions.h"

#include "engine/core/QorNameHash.h"

#include <cctype>

namespace tools {

namespace {

// Just enough JSON for the description: objects, arrays, strings and
// unsigned numbers.
struct Value {
    enum class Kind { Number, String, Array, Object } kind = Kind::Number;
    uint64_t number = 0;
    std::string text;
    std::vector<Value> items;      // arrays, and the values of objects
    std::vector<std::string> keys; // objects: the key of each item, in order

    const Value* field(std::string_view name) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == name) return &items[i];
        return nullptr;
    }
    uint64_t numberOf(std::string_view name) const {
        const Value* value = field(name);
        return value && value->kind == Kind::Number ? value->number : 0;
    }
};

class Parser {
public:
    explicit Parser(std::string_view text) : mText(text) {}

    bool parseAll(Value& out) {
        if (!parseValue(out, 0)) return false;
        skipBlanks();
        return mAt == mText.size();
    }

private:
    void skipBlanks() {
        while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt]))) ++mAt;
    }
    bool take(char c) {
        skipBlanks();
        if (mAt >= mText.size() || mText[mAt] != c) return false;
        ++mAt;
        return true;
    }
    bool parseString(std::string& out) {
        if (!take('"')) return false;
        while (mAt < mText.size() && mText[mAt] != '"') {
            if (mText[mAt] == '\\' && ++mAt >= mText.size()) return false;
            out += mText[mAt++];
        }
        return take('"');
    }
    bool parseValue(Value& out, int depth) {
        if (depth > 64) return false;
        skipBlanks();
        if (mAt >= mText.size()) return false;
        const char c = mText[mAt];
        if (c == '"') {
            out.kind = Value::Kind::String;
            return parseString(out.text);
        }
        if (c == '[' || c == '{') {
            const bool isObject = c == '{';
            out.kind = isObject ? Value::Kind::Object : Value::Kind::Array;
            ++mAt;
            if (take(isObject ? '}' : ']')) return true;
            do {
                if (isObject) {
                    std::string key;
                    if (!parseString(key) || !take(':')) return false;
                    out.keys.push_back(std::move(key));
                }
                out.items.emplace_back();
                if (!parseValue(out.items.back(), depth + 1)) return false;
            } while (take(','));
            return take(isObject ? '}' : ']');
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out.kind = Value::Kind::Number;
        while (mAt < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mAt])))
            out.number = out.number * 10 + static_cast<uint64_t>(mText[mAt++] - '0');
        return true;
    }

    std::string_view mText;
    size_t mAt = 0;
};

uint32_t hashOf(std::string_view text) {
    return calcNameHash(text.data(), text.size());
}

} // namespace

bool TypeDescriptions::parse(std::string_view text) {
    Value root;
    if (!Parser(text).parseAll(root) || root.kind != Value::Kind::Object) return false;
    std::map<uint32_t, Type> types;
    for (const Value& description : root.items) {
        const Value* name = description.field("TypeName");
        if (!name || name->kind != Value::Kind::String) return false;
        Type& type = types[hashOf(name->text)];
        if (const Value* functions = description.field("FuncList"))
            for (const Value& function : functions->items)
                type.functions[static_cast<uint32_t>(function.numberOf("NameHash"))] =
                    function.numberOf("Func");
        if (const Value* operators = description.field("OpFuncList")) {
            for (size_t k = 0; k < operators->keys.size(); ++k) {
                const std::string& code = operators->keys[k];
                const Value& entries = operators->items[k];
                uint32_t codeNumber = 0;
                for (const char digit : code) {
                    if (!std::isdigit(static_cast<unsigned char>(digit)) || codeNumber > 1000) return false;
                    codeNumber = codeNumber * 10 + static_cast<uint32_t>(digit - '0');
                }
                for (const Value& entry : entries.items)
                    type.operators[{codeNumber, static_cast<uint32_t>(entry.numberOf("TypeHash"))}] =
                        entry.numberOf("Func");
            }
        }
    }
    mTypes = std::move(types);
    return true;
}

const TypeDescriptions::Type* TypeDescriptions::findType(std::string_view typeName) const {
    auto found = mTypes.find(hashOf(typeName));
    return found == mTypes.end() ? nullptr : &found->second;
}

bool TypeDescriptions::hasType(std::string_view typeName) const {
    return findType(typeName) != nullptr;
}

uint64_t TypeDescriptions::functionIndex(std::string_view typeName, std::string_view function,
                                         const std::vector<std::string>& parameterTypeNames) const {
    const Type* type = findType(typeName);
    if (!type) return 0;
    std::string key(function);
    for (const std::string& parameter : parameterTypeNames) key += ' ' + parameter;
    auto found = type->functions.find(hashOf(key));
    return found == type->functions.end() ? 0 : found->second;
}

uint64_t TypeDescriptions::operatorIndex(std::string_view typeName, uint32_t code,
                                         std::string_view operandTypeName) const {
    const Type* type = findType(typeName);
    if (!type) return 0;
    const uint32_t operand = operandTypeName.empty() ? 0 : hashOf(operandTypeName);
    auto found = type->operators.find({code, operand});
    return found == type->operators.end() ? 0 : found->second;
}

} // namespace tools
