#pragma once
// The recording back end: it executes every record without a device and keeps
// a log of what it executed. It stands in for the back ends that draw until
// they exist, and tests read its log. Uniform staging, shader layouts and
// shader compilation run as on a real back end.

#include "engine/core/QorTimer.h"
#include "engine/graphics/QorSGraEng.h"

#include <cstdint>
#include <vector>

class QorSGraEng::QorImplRecord : public QorSGraEng::QorImpl {
public:
    struct Entry {
        uint32_t mCode;
        uint32_t mSize;
        // Serial of the handle the record names first; 0 for none.
        int32_t mSerial;
        bool operator==(const Entry&) const = default;
    };

    // Makes this back end the one a selector value creates, for as long as it
    // lives (tests, tools); the one registered before comes back afterwards.
    class QorScopedSelect {
    public:
        explicit QorScopedSelect(int32_t selector = 0);
        ~QorScopedSelect();
        QorScopedSelect(const QorScopedSelect&) = delete;
        QorScopedSelect& operator=(const QorScopedSelect&) = delete;

    private:
        int32_t mSelector;
        const QorBackEnd* mPrevious;
    };

    explicit QorImplRecord(QorCmdQueue* queue);
    ~QorImplRecord() override;

    // Executes on the calling thread; there is no render thread.
    void startRenderThread() override {}
    bool execute() override;
    // The size the engine settings ask for.
    int32_t getScreenWidth() override;
    int32_t getScreenHeight() override;
    float getRenderTime() override { return mRenderTime; }
    bool isHighRefreshRate() override { return mHighRefreshRate; }
    // What the display-frequency query answers.
    bool mHighRefreshRate = false;

    const std::vector<Entry>& getLog() const { return mLog; }
    // The codes of the log, in order.
    std::vector<uint32_t> getLoggedCodes() const;
    void clearLog() { mLog.clear(); }

    // The log keeps at most the latest kLogLimit entries, so a long run on
    // this back end does not grow without end.
    static constexpr size_t kLogLimit = 1 << 16;
    void log(const QorGraCmd::Cmd& cmd, int32_t serial);
    void beginScene() { mTimer.restart(); }
    void flip() { mRenderTime = mTimer.getElapsed(); }

private:
    std::vector<Entry> mLog;
    QorTimer mTimer;
    float mRenderTime = 0.0f;
};
