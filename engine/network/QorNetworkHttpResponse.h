#pragma once
// What a sent HTTP request received: status, header fields and body. The
// body is always followed by one zero byte outside its size, so a text reply
// can be read in place.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/core/QorSync.h"
#include "engine/network/QorNetworkHttpHeader.h"

#include <cstdint>

class QorNetworkHttpResponse : public QorTSharedInstance<QorNetworkHttpResponse> {
public:
    using SPtr = QorTSharedPointer<QorNetworkHttpResponse>;

    QorNetworkHttpResponse();
    ~QorNetworkHttpResponse() override;
    QorNetworkHttpResponse(const QorNetworkHttpResponse&) = delete;
    QorNetworkHttpResponse& operator=(const QorNetworkHttpResponse&) = delete;

    // True when the transfer itself succeeded; the HTTP status is not judged.
    bool isSucceeded() const { return mSucceeded != 0; }
    bool isFinished() const { return mFinished != 0; }
    int32_t getStatusCode() const { return mStatusCode; }
    int64_t getContentLength() const { return mContentLength; }
    const QorSharedBuffer::SPtr& getBody() const { return mBody; }
    const QorNetworkHttpHeader::SPtr& getHeader() const { return mHeader; }
    const QorString& getUrl() const { return mUrl; }
    uint32_t getReceivedSize();
    // The received body as text, ending at its first zero byte.
    QorString getBodyText();

    void setSucceeded(bool succeeded) { mSucceeded = succeeded ? 1 : 0; }
    void setFinished(bool finished) { mFinished = finished ? 1 : 0; }
    void setStatusCode(int32_t code) { mStatusCode = code; }
    void setUrl(const QorString& url) { mUrl = url; }
    void setContentLength(int64_t length) { mContentLength = length; }
    void addReceivedSize(uint32_t size);

private:
    int32_t mStatusCode = 0;
    int64_t mContentLength = 0;
    uint32_t mReceivedSize = 0;
    QorCriticalSection mLock;
    QorNetworkHttpHeader::SPtr mHeader;
    QorString mUrl;
    uint8_t mSucceeded = 0;
    uint8_t mFinished = 0;
    QorSharedBuffer::SPtr mBody;
};
