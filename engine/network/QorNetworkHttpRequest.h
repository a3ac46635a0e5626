#pragma once
// One HTTP request over libcurl. A caller builds its fields, makes the request
// with a factory, sends it and polls isFinished once a frame; nothing blocks:
//
//   QorNetworkHttpHeader::SPtr form(new QorNetworkHttpHeader());
//   form->addField("id", "12");
//   mRequest = makeFieldsPostRequest("http://host/GetEvent", form);
//   mRequest->setTimeout(5.0f);
//   mRequest->send();
//   ...                                    // each frame, in a coroutine
//   if (!mRequest->isFinished()) CO_SLEEP(0);
//   auto response = mRequest->getResponse();
//   if (response && response->isSucceeded()) read(response->getBody());
//
// The HTTP manager runs the transfer; a failure is only ever a state code
// (failed, or host unreachable) and a response that is missing or has not
// succeeded. A request may be sent again once it has finished.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/core/QorSync.h"
#include "engine/network/QorNetworkHttpHeader.h"
#include "engine/network/QorNetworkHttpResponse.h"

#include <cstddef>
#include <cstdint>

typedef void CURL;
struct curl_slist;
class QorNetworkHttpManager;
class QorNetworkHttpShare;

class QorNetworkHttpRequest : public QorTSharedInstanceAtomic<QorNetworkHttpRequest> {
public:
    using SPtr = QorTSharedPointer<QorNetworkHttpRequest>;

    enum : int32_t { kMethodGet = 0, kMethodPost = 1 };
    enum : int32_t {
        kStateIdle = 0,
        kStateSent = 1,
        kStateFailed = 2,
        kStateUnreachable = 3,
        kStateSucceeded = 4
    };
    static constexpr float kDefaultTimeout = 60.0f;
    // Longer received header lines fail the transfer.
    static constexpr size_t kMaxHeaderLine = 102400;
    // All header lines of one response together, redirects included.
    static constexpr uint32_t kMaxHeaderBytes = 1u << 20;

    QorNetworkHttpRequest();
    ~QorNetworkHttpRequest() override;
    QorNetworkHttpRequest(const QorNetworkHttpRequest&) = delete;
    QorNetworkHttpRequest& operator=(const QorNetworkHttpRequest&) = delete;

    void setUrl(const QorString& url);
    void setReceivers();
    // Seconds without received bytes after which the request fails; 0 or below waits forever.
    void setTimeout(float seconds) { mTimeout = seconds; }
    void setMethod(int32_t method) { mMethod = method; }
    void setHeader(const QorNetworkHttpHeader::SPtr& header) { mHeader = header; }
    // The body bytes are copied.
    void setBody(const void* bytes, uint32_t length);

    // True when the request went to the HTTP manager; false (finished as failed) when it could not
    // be prepared, and false with nothing changed while it is still sent.
    bool send();
    bool prepare();
    bool isOver();
    void complete();

    bool isFinished() const { return mFinished != 0; }
    QorNetworkHttpResponse::SPtr getResponse() const { return mResponse; }
    int32_t getState();
    const QorString& getUrl() const { return mUrl; }
    const QorNetworkHttpHeader::SPtr& getHeader() const { return mHeader; }
    const QorSharedBuffer::SPtr& getBody() const { return mBody; }
    float getTimeout() const { return mTimeout; }
    float getIdleTime() const { return mIdleTime; }
    float getElapsedTime() const { return mElapsedTime; }
    CURL* getHandle() const { return mHandle; }
    const curl_slist* getHeaderLines() const { return mHeaderLines; }

    // The receivers libcurl calls during the manager's perform step; any
    // return other than the bytes offered aborts the transfer.
    size_t onHeaderLine(const char* data, size_t size, size_t count);
    size_t onBodyData(const char* data, size_t size, size_t count);
    static size_t headerCallback(char* data, size_t size, size_t count, void* user);
    static size_t writeCallback(char* data, size_t size, size_t count, void* user);

private:
    friend class QorNetworkHttpManager;

    void freeHeaderLines();

    curl_slist* mHeaderLines = nullptr;
    QorString mUrl;
    QorNetworkHttpHeader::SPtr mHeader;
    int32_t mMethod = kMethodGet;
    QorSharedBuffer::SPtr mBody;
    int32_t mState = kStateIdle;
    CURL* mHandle = nullptr;
    int32_t mAddResult = 0;
    int32_t mTransferResult = 0;
    QorNetworkHttpResponse::SPtr mResponse;
    uint8_t mDone = 0;
    uint8_t mFinished = 0;
    float mElapsedTime = 0.0f;
    float mIdleTime = 0.0f;
    float mTimeout = kDefaultTimeout;
    QorCriticalSection mLock;
    // The libcurl share handle this request's handle was made with; it lives while any handle uses it.
    QorTSharedPointer<QorNetworkHttpShare> mShare;
    uint32_t mHeaderBytes = 0;
};

QorNetworkHttpRequest::SPtr makeGetRequest(const QorString& url, const QorNetworkHttpHeader::SPtr& header);
// A GET with a header list of its own.
QorNetworkHttpRequest::SPtr makeGetRequest(const QorString& url);
QorNetworkHttpRequest::SPtr makePostRequest(const QorString& url, const QorString& body,
                                            const QorNetworkHttpHeader::SPtr& header);
QorNetworkHttpRequest::SPtr makeFormPostRequest(const QorString& url,
                                                const QorNetworkHttpHeader::SPtr& fields,
                                                const QorNetworkHttpHeader::SPtr& header);
// A POST whose body is the fields as name=value pairs joined by '&', unescaped.
QorNetworkHttpRequest::SPtr makeFieldsPostRequest(const QorString& url,
                                                  const QorNetworkHttpHeader::SPtr& fields);
