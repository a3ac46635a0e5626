#pragma once
// The ambience controller: once a frame it plays the sound of every zone of
// the current table that contains the listener, with volume and pan from the
// listener's place in the zone and the zone's fade kind, and fades out over
// 30 frames the sounds whose zones the listener has left. One sound plays
// per distinct 64-bit code, so adjacent zones of one code carry it across
// their border without a restart. Three layers scale what plays: a volume
// with timed changes, a ducking level that follows its target over 6 frames,
// and the master volume option. Slow motion pitches the ambience down.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cAMBResUpdater.h"
#include "game/sound/cSoundControllerBase.h"

#include <cstdint>
#include <map>

class cSoundAMBController : public cSoundControllerBase, public QorObjParams {
    QOR_DECLARE_DTI(cSoundAMBController)
    using Handle = QorTSharedPointer<QorSSoundEng::QorPlayer>;

    // Where the sounds are heard from; the controller keeps it weakly.
    class cListener : public QorTSharedInstance<cListener> {
    public:
        ~cListener() override;
        // x, y, z.
        virtual void getPosition(float position[3]) = 0;
    };

    struct Entry {
        // Empty for a code of category 16 or more.
        Handle player;
        bool touched = false;
        float volumeScale = 1.0f;
    };

    // Registers the "atb" kind with the file engine, when there is one.
    cSoundAMBController();
    // Releases the handles; the sounds play on.
    ~cSoundAMBController() override;

    // Hash 0 is ignored; a hash that names no table leaves none.
    void setAmbienceData(uint32_t nameHash, uint32_t unused = 0);
    // Stops what plays over the fade, forgets every entry and the table.
    void stopAll(float fadeTime);
    void setListener(cListener* listener);
    void setDuckingLevel(float level) { mDuckingTarget = level; }
    float getDuckingTarget() const { return mDuckingTarget; }
    // The moving level, not its target.
    float getDuckingLevel() const { return mDuckingLevel; }
    // At once for frames <= 0, else in equal steps over the frames.
    void setVolume(float target, float frames);
    float getVolume() const { return mVolume; }
    float getVolumeTarget() const { return mVolumeTarget; }
    float getVolumeStep() const { return mVolumeStep; }
    // 0 for a code that plays nothing.
    float getSoundVolume(uint64_t code) const;
    void setSoundVolume(uint64_t code, float scale);
    // Volume, ducking level and the master option's factor.
    float getOutputVolume() const;

    bool main(QorContext& coContext, Stack& coStack) override;

    const std::map<uint64_t, Entry>& getEntries() const { return mPlaying; }
    cAMBResUpdater::cResATB* getTable() const { return mTable.get(); }
    float getTimeRate() const { return mTimeRate; }

private:
    void stepLevels();
    void updateZones();
    void playZone(const cAMBResUpdater::cResATB::cZone& zone, float x, float y, float output);

    std::map<uint64_t, Entry> mPlaying;
    float mDuckingTarget = 1.0f;
    float mDuckingLevel = 1.0f;
    float mVolumeTarget = 1.0f;
    float mVolume = 1.0f;
    float mVolumeStep = 1.0f;
    QorTSharedPointer<cAMBResUpdater::cResATB> mTable;
    QorTWeakPointer<cListener> mListener;
    float mTimeRate = 1.0f;
    bool mRateChanged = false;
};
