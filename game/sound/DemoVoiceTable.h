#pragma once
// Talk and demo lines find their voice by the name hash of their label
// ("Demo_01_00_00", "Talk_12_03"): the demo voice table maps the hash to a
// voice id, and the voice cue table (VoiceCueTable.h) the id to a cue.
//
//     int32_t voice = getDemoVoiceId(line.getHash());
//     if (voice != kNoVoiceId) playVoiceById(handle, voice, ...);

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One past the last voice id: the line has no voice.
constexpr int32_t kNoVoiceId = 1513;

struct DemoVoiceLabel {
    std::string mLabel;
    int32_t mVoiceId;
};

// The voice id of the label with that hash, or kNoVoiceId. The table is built
// on the first call and kept until exit.
int32_t getDemoVoiceId(uint32_t labelHash);
// Fills an empty table: label hash to voice id.
void buildDemoVoiceTable(std::map<uint32_t, int32_t>& table);
// Every label with its voice id, block by block.
std::vector<DemoVoiceLabel> listDemoVoiceLabels();
