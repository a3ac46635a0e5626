#pragma once
// Writers of the enciphered JSON game resources: any JSON text enciphered with
// the game's data-file cipher, and the localised text tables (a JSON object
// of labels, each an object with its "text").

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

// The text enciphered as the game deciphers it: a fresh cipher state over the
// key text (by default the data key setting the game reads).
std::string encipherGameResource(std::string_view json, const char* keyText = nullptr);

// {"label": {"text": "..."}, ...} in the order given, strings escaped.
std::string writeTextTableJson(const std::vector<std::pair<std::string, std::string>>& entries);

// A talk file's page: its text and its staging commands.
struct TalkPage {
    std::string label;
    std::string text;
    std::string tag; // written only when not empty
};
// {"label": {"text": "...", "tag": "..."}, ...} in the order given.
std::string writeTalkTableJson(const std::vector<TalkPage>& pages);

} // namespace tools
