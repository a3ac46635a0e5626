#pragma once
// Reads the description of every reflected type that a running program
// publishes for the editor ({"<registry hash>":{"TypeName":..., "FuncList":
// [...], "OpFuncList":{...}}, ...}) and answers what a script build needs
// from it: the native-table index ("Func") of a type's function or operator.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

class TypeDescriptions {
public:
    // False, keeping nothing, when the text is not such a description.
    bool parse(std::string_view text);

    bool hasType(std::string_view typeName) const;
    // The index of the function registered on the type itself under the name
    // and the registered names of its parameter types; 0 when absent.
    uint64_t functionIndex(std::string_view typeName, std::string_view function,
                           const std::vector<std::string>& parameterTypeNames = {}) const;
    // The index of the type's own operator for the code and the other
    // operand's type (empty for none); 0 when absent.
    uint64_t operatorIndex(std::string_view typeName, uint32_t code,
                           std::string_view operandTypeName = {}) const;

private:
    struct Type {
        std::map<uint32_t, uint64_t> functions;                      // function key to index
        std::map<std::pair<uint32_t, uint32_t>, uint64_t> operators; // (code, operand hash) to index
    };
    const Type* findType(std::string_view typeName) const;

    std::map<uint32_t, Type> mTypes; // by the name hash of the registered name
};

} // namespace tools
