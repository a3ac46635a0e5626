// The commands that give an event its words and its sound: the caption line
// of the event's text object, chosen from a JSON text table; the music's
// priority slots and volume; the ambience; and the talk scenes, which run in
// a talk window of their own. TEXT_SET_JSON waits while its table loads,
// TEXT_SET_TEXT may wait for the player, BGM_VOLUME_CHANGE runs over its time
// and TALK_DEMO until its talk has ended; the others complete at once.

#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorJSONValue.h"
#include "engine/runtime/QorSApplication.h"
#include "game/event/system/EventBgm.h"
#include "game/event/system/EventCommandArgs.h"
#include "game/frame/cApplication.h"
#include "game/sound/GameBGM.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "game/text/cHudWorkTalk.h"
#include "game/text/cTextObject.h"

#include <algorithm>
#include <cmath>

namespace {

// The music fades' time when a list gives 0.
constexpr float kTextBgmDefaultFade = 60.0f;
// The ambience volume change's time when a list gives 0.
constexpr float kTextAmbDefaultTime = 30.0f;
constexpr float kTextAmbStopFade = 6.0f;
// The highest music slot; a skip leaves it alone when starting music.
constexpr int32_t kTextTopBgmSlot = 4;
constexpr int32_t kTextTalkLayer = 19;

// A negative time acts at once; exactly 0 takes the default.
float textFadeFrames(float frames, float byDefault) {
    if (frames < 0.0f) return 0.0f;
    return frames == 0.0f ? byDefault : frames;
}

cOZR2SoundBGMController* textBgmController() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->getBGMController() : nullptr;
}

cSoundAMBController* textAmbController() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->getAMBController() : nullptr;
}

// The "text" of the table's member keyed like the text; empty when the table
// lacks either.
QorString textTableLine(const QorJSONValue& table, const QorString& key) {
    const QorJSONValue* entry = table.findChildByHash(key.getHash());
    const QorJSONValue* line = entry ? entry->findChild("text") : nullptr;
    return line ? line->getValue() : QorString();
}

} // namespace

uint64_t getBgmId(int32_t number) {
    return number >= 0 ? getEventBgmCode(uint32_t(number)) : cSoundBGMControllerBase::kNoMusic;
}

// The text names the table. A skip or an empty name does nothing; word 3
// above 0 loads the table again even when it is loaded. Once a load has
// begun it runs to its end, a skip or not; a table that fails to load leaves
// no table selected.
CO_FUNC(cEventSystemTask, co_TEXT_SET_JSON) {
    struct QorCoLocalImpl : QorCoLocal {
        uint8_t force = 0;
    };
    CO_BEGIN(co_TEXT_SET_JSON);
    if (isFastForwarding() || coArgs.cmd.mText.isEmpty()) CO_RETURN();
    coLocal.force = coArgs.cmd.getFloat(3) > 0.0f;
    if (coLocal.force)
        jsonValue.reset();
    else
        jsonValue = findJSONResource(coArgs.cmd.mText.getText());
    if (jsonValue) CO_RETURN();
    while (stateFlags & kLoading) CO_SLEEP(0);
    pendingResources = {};
    pendingResources.json.emplace(coArgs.cmd.mText.getHash(), coArgs.cmd.mText);
    startLoadResource(kEventLevel, pendingResources);
    while (stateFlags & kLoading) CO_SLEEP(0);
    jsonValue = findJSONResource(coArgs.cmd.mText.getText());
    CO_END;
}

// Word 0 not 0 shows the text itself, else the text is a key of the selected
// table (a key the table lacks shows an empty line); a skip shows nothing.
// Word 1 = 1 then waits for WAIT_TEXT, which a skip ends at once.
CO_FUNC(cEventSystemTask, co_TEXT_SET_TEXT) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_TEXT_SET_TEXT);
    if (!isFastForwarding() && eventText) {
        QorString line;
        if (coArgs.cmd.getInt(0) != 0)
            line = coArgs.cmd.mText;
        else if (!coArgs.cmd.mText.isEmpty() && jsonValue)
            line = textTableLine(*jsonValue, coArgs.cmd.mText);
        eventText->mVisible = 1;
        eventText->setText(line);
    }
    if (coArgs.cmd.getInt(1) == 1) CO_CALL(co_WAIT_TEXT);
    CO_END;
}

CO_FUNC(cEventSystemTask, co_TEXT_EXIT) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_TEXT_EXIT);
    if (eventText) eventText->mVisible = 0;
    CO_END;
}

// Word 0 the slot, word 3 the fade-out; a skip releases too.
CO_FUNC(cEventSystemTask, co_BGM_OFF) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_BGM_OFF);
    {
        const int32_t slot = coArgs.cmd.getInt(0);
        cOZR2SoundBGMController* bgm = textBgmController();
        if (bgm && slot >= 0 && slot <= kTextTopBgmSlot)
            bgm->releaseBgm(uint32_t(slot), 0.0f, textFadeFrames(coArgs.cmd.getFloat(3), kTextBgmDefaultFade),
                            0.0f);
    }
    CO_END;
}

// Word 0 the slot, word 3 the fades, word 4 the music number. A number
// outside the table empties the slot and requests nothing, so the music
// playing goes on. A skip starts no music in the top slot.
CO_FUNC(cEventSystemTask, co_BGM_PLAY) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_BGM_PLAY);
    {
        const int32_t slot = coArgs.cmd.getInt(0);
        cOZR2SoundBGMController* bgm = textBgmController();
        if (!bgm || slot < 0 || slot > kTextTopBgmSlot) CO_RETURN();
        if (slot == kTextTopBgmSlot && isFastForwarding()) CO_RETURN();
        const float fade = textFadeFrames(coArgs.cmd.getFloat(3), kTextBgmDefaultFade);
        bgm->setSlotBgmCode(uint32_t(slot), getBgmId(coArgs.cmd.getTruncated(4)));
        bgm->requestBgm(uint32_t(slot), fade, fade, 0.0f);
    }
    CO_END;
}

// Word 3 the volume, word 4 the time in frames at the application's speed:
// the music's target volume moves there in a line from the volume it has
// now. A skip, or a time that is not above 0 or not finite, sets it at once.
CO_FUNC(cEventSystemTask, co_BGM_VOLUME_CHANGE) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
        float start = 1.0f;
    };
    CO_BEGIN(co_BGM_VOLUME_CHANGE);
    if (const cOZR2SoundBGMController* bgm = textBgmController()) coLocal.start = bgm->getVolume();
    coLocal.remaining = std::isfinite(coArgs.cmd.getFloat(4)) ? coArgs.cmd.getFloat(4) : 0.0f;
    for (;;) {
        {
            cOZR2SoundBGMController* bgm = textBgmController();
            if (!bgm) CO_RETURN();
            const float volume = coArgs.cmd.getFloat(3);
            if (isFastForwarding() || coLocal.remaining <= 0.0f) {
                bgm->setTargetVolume(volume);
                CO_RETURN();
            }
            coLocal.remaining -= QorSApplication::currentSpeed();
            const float f = std::clamp(coLocal.remaining / coArgs.cmd.getFloat(4), 0.0f, 1.0f);
            bgm->setTargetVolume((1.0f - f) * volume + f * coLocal.start);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEventSystemTask, co_AMB_OFF) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_AMB_OFF);
    if (cSoundAMBController* ambience = textAmbController()) ambience->stopAll(kTextAmbStopFade);
    CO_END;
}

// Word 0 the name hash of the ambience table; the controller ignores 0.
CO_FUNC(cEventSystemTask, co_AMB_PLAY) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_AMB_PLAY);
    if (cSoundAMBController* ambience = textAmbController()) ambience->setAmbienceData(coArgs.cmd.getWord(0));
    CO_END;
}

// Word 3 the time, word 4 the volume (0 to 1); a negative time sets it at once.
CO_FUNC(cEventSystemTask, co_AMB_VOLUME_CHANGE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_AMB_VOLUME_CHANGE);
    if (cSoundAMBController* ambience = textAmbController())
        ambience->setVolume(std::clamp(coArgs.cmd.getFloat(4), 0.0f, 1.0f),
                            textFadeFrames(coArgs.cmd.getFloat(3), kTextAmbDefaultTime));
    CO_END;
}

// The talk's parameters stay until they are set again.
CO_FUNC(cEventSystemTask, co_SET_TALK_DEMO_PARAM_FILENAME) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_TALK_DEMO_PARAM_FILENAME);
    talkFileName = coArgs.cmd.mText;
    CO_END;
}

CO_FUNC(cEventSystemTask, co_SET_TALK_DEMO_PARAM_LABEL) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_TALK_DEMO_PARAM_LABEL);
    talkLabel = coArgs.cmd.mText;
    CO_END;
}

CO_FUNC(cEventSystemTask, co_SET_TALK_DEMO_PARAM_NO) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_TALK_DEMO_PARAM_NO);
    talkNumber = coArgs.cmd.getInt(0);
    CO_END;
}

// The talk of the parameters in a window on layer 19, until it has ended or
// a skip begins; the window ends with the command, however it ends. A skip
// opens no window.
CO_FUNC(cEventSystemTask, co_TALK_DEMO) {
    struct QorCoLocalImpl : QorCoLocal {
        cHudWorkTalk::SPtr talk;
        QorTSharedPointer<cHudWorkTalk::QorCoArgscoActionDemo> action;
    };
    CO_BEGIN(co_TALK_DEMO);
    if (isFastForwarding()) CO_RETURN();
    coLocal.talk = new cHudWorkTalk;
    coLocal.talk->attachToUiRoot(kTextTalkLayer);
    coLocal.action = coLocal.talk->startActionDemo(talkFileName.getText(), talkLabel.getText(), talkNumber);
    while (!isFastForwarding() && coLocal.action && !coLocal.action->isEnd()) CO_SLEEP(0);
    CO_CLEANUP;
    if (coLocal.talk) {
        coLocal.talk->end();
        coLocal.talk.reset();
    }
    CO_END;
}
