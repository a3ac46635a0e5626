#include "engine/network/QorNetworkHttpRequest.h"

#include "engine/network/QorNetworkHttpManager.h"
#include "engine/platform/Platform.h"

#include <curl/curl.h>

#include <cstring>
#include <exception>
#include <string>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

QorNetworkHttpRequest::QorNetworkHttpRequest() : mBody(new QorSharedBuffer()) {
    mShare = QorNetworkHttpManager::getShareHandle();
    mHandle = curl_easy_init();
    if (mHandle) {
        curl_easy_setopt(mHandle, CURLOPT_SHARE, mShare ? mShare->get() : nullptr);
        curl_easy_setopt(mHandle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(mHandle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(mHandle, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(mHandle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(mHandle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(mHandle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(mHandle, CURLOPT_PRIVATE, this);
    }
    mHeader = new QorNetworkHttpHeader();
}

// The handle leaves the transfer set before it is cleaned up, and the share
// handle it was made with only after that.
QorNetworkHttpRequest::~QorNetworkHttpRequest() {
    if (mHandle) {
        if (QorNetworkHttpManager* manager = QorNetworkHttpManager::getInstance())
            manager->dropTransfer(mHandle);
        curl_easy_cleanup(mHandle);
        mHandle = nullptr;
    }
    freeHeaderLines();
    mShare.reset();
}

void QorNetworkHttpRequest::freeHeaderLines() {
    curl_slist_free_all(mHeaderLines);
    mHeaderLines = nullptr;
}

void QorNetworkHttpRequest::setUrl(const QorString& url) {
    mUrl = url;
    if (mHandle) curl_easy_setopt(mHandle, CURLOPT_URL, mUrl.getText());
}

void QorNetworkHttpRequest::setReceivers() {
    if (!mHandle) return;
    curl_easy_setopt(mHandle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(mHandle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(mHandle, CURLOPT_HEADERFUNCTION, &QorNetworkHttpRequest::headerCallback);
    curl_easy_setopt(mHandle, CURLOPT_WRITEFUNCTION, &QorNetworkHttpRequest::writeCallback);
}

void QorNetworkHttpRequest::setBody(const void* bytes, uint32_t length) {
    mBody->resize(length, true);
    if (length) std::memcpy(mBody->getData(), bytes, length);
}

int32_t QorNetworkHttpRequest::getState() {
    QorScopedLock lock(&mLock);
    return mState;
}

bool QorNetworkHttpRequest::prepare() {
    if (!mHandle) return false;
    // A running transfer still reads the header lines and the body.
    if (getState() == kStateSent) return false;
    {
        QorScopedLock lock(&mLock);
        mDone = 0;
        mAddResult = 0;
    }
    // A transfer left running after a time-out is given up before its header lines go.
    if (QorNetworkHttpManager* manager = QorNetworkHttpManager::getInstance()) manager->dropTransfer(mHandle);
    curl_easy_setopt(mHandle, CURLOPT_HTTPHEADER, nullptr);
    freeHeaderLines();
    if (mUrl.isEmpty()) return false;
    curl_easy_setopt(mHandle, CURLOPT_URL, mUrl.getText());
    if (mMethod == kMethodPost) {
        // Never a null body: libcurl would read the body from standard input instead.
        static const char kNoBytes[1] = {0};
        const char* bytes = mBody->getData() ? reinterpret_cast<const char*>(mBody->getData()) : kNoBytes;
        curl_easy_setopt(mHandle, CURLOPT_POST, 1L);
        curl_easy_setopt(mHandle, CURLOPT_POSTFIELDS, bytes);
        curl_easy_setopt(mHandle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mBody->getSize()));
    } else if (mMethod == kMethodGet) {
        curl_easy_setopt(mHandle, CURLOPT_HTTPGET, 1L);
    } else {
        return false;
    }
    curl_easy_setopt(mHandle, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(QorNetworkHttpManager::getMaxBodySize()));
    setReceivers();

    if (mHeader.isNull()) mHeader = new QorNetworkHttpHeader();
    if (mHeader->getField("User-Agent").isEmpty()) mHeader->addField("User-Agent", "KRVE-Agent");
    if (mHeader->getField("Content-Length").isEmpty()) {
        QorString length;
        length.format("%u", mBody->getSize());
        mHeader->addField(QorString("Content-Length"), length);
    }
    if (mHeader->getField("Pragma").isEmpty()) mHeader->addField("Pragma", "no-cache");
    // An empty Expect keeps libcurl from adding its own "100-continue".
    if (mHeader->getField("Expect").isEmpty()) mHeader->addField("Expect", "");

    curl_slist* lines = nullptr;
    std::string line;
    for (const QorNetworkHttpHeader::Field& field : mHeader->getFields()) {
        line.assign(field.mKey.getText());
        line += ": ";
        line += field.mValue.getText();
        curl_slist* appended = curl_slist_append(lines, line.c_str());
        if (!appended) {
            curl_slist_free_all(lines);
            return false;
        }
        lines = appended;
    }
    if (lines) {
        curl_easy_setopt(mHandle, CURLOPT_HTTPHEADER, lines);
        mHeaderLines = lines;
    }
    return true;
}

bool QorNetworkHttpRequest::send() {
    if (!mHandle) return false;
    if (getState() == kStateSent) return false;
    if (!prepare()) {
        mResponse.reset();
        complete();
        return false;
    }
    {
        QorScopedLock lock(&mLock);
        mState = kStateSent;
    }
    // A request sent again reads as unfinished, with fresh timers, from now on.
    mFinished = 0;
    mElapsedTime = 0.0f;
    mIdleTime = 0.0f;
    mHeaderBytes = 0;
    QorNetworkHttpResponse::SPtr response(new QorNetworkHttpResponse());
    response->setUrl(mUrl);
    mResponse = response;
    QorNetworkHttpManager::create()->addRequest(SPtr(this));
    return true;
}

size_t QorNetworkHttpRequest::onHeaderLine(const char* data, size_t size, size_t count) {
    if (mResponse.isNull()) return 0;
    mIdleTime = 0.0f;
    size_t n = 0;
    if (__builtin_mul_overflow(size, count, &n) || n == 0 || n > kMaxHeaderLine) return 0;
    if (n > kMaxHeaderBytes - mHeaderBytes) return 0;
    mHeaderBytes += static_cast<uint32_t>(n);

    std::string line;
    line.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (!isBlank(data[i])) line += data[i];
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return n;
    const QorString name(line.data(), colon);
    QorString value(line.data() + colon + 1, line.size() - colon - 1);
    if (!name.isEmpty() && !value.isEmpty()) {
        const QorNetworkHttpHeader::SPtr& header = mResponse->getHeader();
        const QorString existing = header->getField(name.getText());
        if (!existing.isEmpty()) value = existing + QorString(", ") + value;
        header->addField(name, value);
    }
    if (colon == 14 && line.compare(0, colon, "Content-Length") == 0) {
        mResponse->setContentLength(QorString(line.data() + colon + 1, line.size() - colon - 1).getInt());
    }
    return n;
}

size_t QorNetworkHttpRequest::onBodyData(const char* data, size_t size, size_t count) {
    if (mResponse.isNull()) return 0;
    mIdleTime = 0.0f;
    size_t n = 0;
    if (__builtin_mul_overflow(size, count, &n) || n == 0) return 0;
    QorSharedBuffer* body = mResponse->getBody().get();
    const uint32_t received = mResponse->getReceivedSize();
    const uint64_t total = uint64_t{received} + n;
    // The bound also keeps the size and its zero byte inside the buffer's limit.
    if (total > QorNetworkHttpManager::getMaxBodySize() || total >= QorSharedBufferBase::kMaxSize) return 0;
    body->resize(static_cast<uint32_t>(total));
    if (body->getCapacity() <= total) return 0;
    std::memcpy(body->getData() + received, data, n);
    body->getData()[total] = 0;
    mResponse->addReceivedSize(static_cast<uint32_t>(n));
    return n;
}

// libcurl is C: nothing may be thrown through it, so a failure aborts the transfer.
size_t QorNetworkHttpRequest::headerCallback(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<QorNetworkHttpRequest*>(user);
    if (!data || !request) return 0;
    try {
        return request->onHeaderLine(data, size, count);
    } catch (const std::exception&) {
        return 0;
    }
}

size_t QorNetworkHttpRequest::writeCallback(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<QorNetworkHttpRequest*>(user);
    if (!data || !request) return 0;
    try {
        return request->onBodyData(data, size, count);
    } catch (const std::exception&) {
        return 0;
    }
}

bool QorNetworkHttpRequest::isOver() {
    QorScopedLock lock(&mLock);
    if (mDone) return true;
    if (mAddResult != 0) return true;
    return mTimeout > 0.0f && mTimeout <= mIdleTime;
}

void QorNetworkHttpRequest::complete() {
    {
        QorScopedLock lock(&mLock);
        if (mDone && mResponse) {
            mResponse->setSucceeded(mTransferResult == CURLE_OK);
            long code = 0;
            if (curl_easy_getinfo(mHandle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK)
                mResponse->setStatusCode(static_cast<int32_t>(code));
            curl_off_t length = 0;
            if (curl_easy_getinfo(mHandle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
                mResponse->setContentLength(static_cast<int32_t>(length));
        }
    }
    if (mResponse) mResponse->setFinished(true);
    if (mResponse && mResponse->isSucceeded()) {
        QorScopedLock lock(&mLock);
        mState = kStateSucceeded;
    } else {
        QorScopedLock lock(&mLock);
        const bool unreachable = mTransferResult == CURLE_COULDNT_RESOLVE_PROXY ||
                                 mTransferResult == CURLE_COULDNT_RESOLVE_HOST ||
                                 mTransferResult == CURLE_COULDNT_CONNECT;
        mState = unreachable ? kStateUnreachable : kStateFailed;
    }
    mFinished = 1;
}

namespace {

QorNetworkHttpRequest::SPtr makeRequest(const QorString& url, const QorNetworkHttpHeader::SPtr& header,
                                        int32_t method) {
    QorNetworkHttpRequest::SPtr request(new QorNetworkHttpRequest());
    request->setUrl(url);
    request->setReceivers();
    if (header) request->setHeader(header);
    request->setMethod(method);
    return request;
}

} // namespace

QorNetworkHttpRequest::SPtr makeGetRequest(const QorString& url, const QorNetworkHttpHeader::SPtr& header) {
    QorNetworkHttpRequest::SPtr request = makeRequest(url, header, QorNetworkHttpRequest::kMethodGet);
    if (CURL* handle = request->getHandle()) curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    return request;
}

QorNetworkHttpRequest::SPtr makeGetRequest(const QorString& url) {
    return makeGetRequest(url, QorNetworkHttpHeader::SPtr(new QorNetworkHttpHeader()));
}

QorNetworkHttpRequest::SPtr makePostRequest(const QorString& url, const QorString& body,
                                            const QorNetworkHttpHeader::SPtr& header) {
    QorNetworkHttpRequest::SPtr request = makeRequest(url, header, QorNetworkHttpRequest::kMethodPost);
    request->setBody(body.getText(), body.getByteLength());
    if (CURL* handle = request->getHandle()) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // Its trace shows every header line: only for a developer who asked for it.
        curl_easy_setopt(handle, CURLOPT_VERBOSE, platform::isVerbose() ? 1L : 0L);
    }
    return request;
}

QorNetworkHttpRequest::SPtr makeFormPostRequest(const QorString& url,
                                                const QorNetworkHttpHeader::SPtr& fields,
                                                const QorNetworkHttpHeader::SPtr& header) {
    const QorString body = fields ? fields->toQueryString() : QorString();
    return makePostRequest(url, body, header);
}

QorNetworkHttpRequest::SPtr makeFieldsPostRequest(const QorString& url,
                                                  const QorNetworkHttpHeader::SPtr& fields) {
    return makeFormPostRequest(url, fields, QorNetworkHttpHeader::SPtr(new QorNetworkHttpHeader()));
}
