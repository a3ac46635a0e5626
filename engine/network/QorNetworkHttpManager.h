#pragma once
// Runs every HTTP transfer of the program on libcurl's multi interface, from
// two tasks under the application's root task, so transfers advance once a
// frame on the main thread and never block it:
//
//   send -> sent list + incoming queue -> (pop step, at most 20 running)
//        -> active list -> (libcurl reports done, add refused, or idle time-out)
//        -> retired; the update task then completes the request (finished flag)
//
// The pop task starts queued requests and drives libcurl; the update task
// completes requests whose transfer is over. Both end by themselves when there
// is nothing left to do (the update task stops libcurl then), and the next
// sent request starts libcurl and them again.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorTimer.h"
#include "engine/network/QorNetworkHttpRequest.h"
#include "engine/runtime/QorSingleton.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <list>
#include <vector>

typedef void CURL;
typedef void CURLM;
typedef void CURLSH;

// One libcurl share handle (cookies, host-name cache, TLS sessions), cleaned
// up once neither the manager nor any request's handle uses it.
class QorNetworkHttpShare : public QorTSharedInstanceAtomic<QorNetworkHttpShare> {
public:
    using SPtr = QorTSharedPointer<QorNetworkHttpShare>;
    explicit QorNetworkHttpShare(CURLSH* handle) : mHandle(handle) {}
    ~QorNetworkHttpShare() override;
    QorNetworkHttpShare(const QorNetworkHttpShare&) = delete;
    QorNetworkHttpShare& operator=(const QorNetworkHttpShare&) = delete;
    CURLSH* get() const { return mHandle; }

private:
    CURLSH* mHandle;
};

class QorNetworkHttpManager : public QorTSingleton<QorNetworkHttpManager> {
public:
    static constexpr uint32_t kSlotCount = 20;
    static constexpr uint32_t kDefaultMaxBodySize = 64u << 20;

    class QorNetworkHttpManagerUpdateTask : public QorTask {
    public:
        bool main(QorContext& coContext, Stack& coStack) override;
    };
    class QorNetworkHttpManagerRequestPopTask : public QorTask {
    public:
        bool main(QorContext& coContext, Stack& coStack) override;
    };

    QorNetworkHttpManager();
    // Completes every request still sent as failed, then stops libcurl.
    ~QorNetworkHttpManager() override;

    void addRequest(const QorNetworkHttpRequest::SPtr& request);
    // The current share handle, starting libcurl (and the manager) when needed; null when libcurl
    // cannot start.
    static QorNetworkHttpShare::SPtr getShareHandle();
    void startTransfers();
    void stopTransfers();

    bool startTransfer(QorNetworkHttpRequest* request);
    void performTransfers();
    bool popRequests();
    void resetSlots();
    // Takes a request's handle out of the transfer set, and its slot, when it is there: the
    // request is dying or being prepared again.
    void dropTransfer(CURL* handle);

    // Largest response body; a longer one fails its transfer.
    static void setMaxBodySize(uint32_t size);
    static uint32_t getMaxBodySize();

    bool isReady() const { return mReady != 0; }
    bool isUpdateTaskRunning() const { return mUpdateTaskRunning != 0; }
    bool hasPopTask() const { return !mPopTask.isNull(); }
    bool hasUpdateTask() const { return !mUpdateTask.isNull(); }
    uint32_t getRunningCount() const { return mRunningCount; }
    size_t getActiveCount() const { return mActiveList.size(); }
    size_t getSentCount() const { return mSentList.size(); }
    size_t getIncomingCount();
    size_t getTransferSetSize() const { return mTransferHandles.size(); }

private:
    using RequestList = std::list<QorNetworkHttpRequest::SPtr>;

    static void attachTask(QorTask* task);
    bool isSlotFree(uint32_t index) const;
    void removeFromTransferSet(CURL* handle);
    void popTaskEnded(QorTask* task);
    bool updateStep();

    uint8_t mUpdateTaskRunning = 0;
    uint8_t mReady = 0;
    RequestList mActiveList;
    RequestList mRetireList;
    QorNetworkHttpShare::SPtr mShare;
    CURLM* mTransferSet = nullptr;
    RequestList mSentList;
    QorCriticalSection mIncomingLock;
    RequestList mIncomingQueue;
    CURL* mSlotHandles[kSlotCount] = {};
    QorTWeakPointer<QorNetworkHttpRequest> mSlotRequests[kSlotCount];
    uint8_t mRunningCount = 0;
    QorTimer mClock;
    float mLastPopTime = 0.0f;
    QorTSharedPointer<QorTask> mPopTask;
    QorTSharedPointer<QorTask> mUpdateTask;
    // Every handle now in the transfer set, so none is left there when a request dies or libcurl stops.
    std::vector<CURL*> mTransferHandles;
};
