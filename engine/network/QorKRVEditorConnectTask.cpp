#include "engine/network/QorKRVEditorConnectTask.h"

#include "engine/core/QorJSONDecoder.h"
#include "engine/network/QorNetworkHttpRequest.h"
#include "engine/network/QorNetworkHttpResponse.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"

#include <cstring>
#include <string_view>

QOR_DEFINE_DTI(QorKRVEditorConnectTask::QorConnectHandler, QorTaskNode)

void QorKRVEditorConnectTask::QorConnectHandler::onItemSelect(TaskScript*, const char*, const char*) {}
void QorKRVEditorConnectTask::QorConnectHandler::onButtonClick(TaskScript*, const char*, const char*,
                                                               uint32_t) {}
void QorKRVEditorConnectTask::QorConnectHandler::onValueChange(TaskScript*, const char*) {}
void QorKRVEditorConnectTask::QorConnectHandler::onInsertArrayElement(TaskScript*, const char*, uint32_t,
                                                                      const char*) {}
void QorKRVEditorConnectTask::QorConnectHandler::onEraseArrayElement(TaskScript*, const char*, uint32_t) {}
void QorKRVEditorConnectTask::QorConnectHandler::onInsertMapElement(TaskScript*, const char*, const char*,
                                                                    const char*, const char*) {}
void QorKRVEditorConnectTask::QorConnectHandler::onEraseMapElement(TaskScript*, const char*, const char*) {}

CO_FUNC(QorKRVEditorConnectTask::QorConnectHandler, coExportFunc) {
    CO_BEGIN(coExportFunc);
    CO_END;
}

bool QorKRVEditorConnectTask::TextLess::operator()(const QorString& a, const QorString& b) const {
    return std::string_view(a.getText(), a.getByteLength()) <
           std::string_view(b.getText(), b.getByteLength());
}

QorKRVEditorConnectTask::QorKRVEditorConnectTask() {
    mTicketLists.max_load_factor(1.0f);
    mTicketLists.rehash(8);
}

QorKRVEditorConnectTask::~QorKRVEditorConnectTask() {
    mTicketLists.clear();
    mTaskScripts.clear();
    mHandler.reset();
    mTaskSlot.reset();
}

QorString QorKRVEditorConnectTask::getEditorAddress() {
    const QorKRVEditorConnectTask* link = getInstance();
    return link && link->mAddressKnown ? link->mEditorAddress : QorString();
}

float QorKRVEditorConnectTask::getPollInterval() {
    const QorKRVEditorConnectTask* link = getInstance();
    return link ? link->mPollInterval : kDefaultPollInterval;
}

QorString QorKRVEditorConnectTask::makeEditorUrl(const char* api) {
    QorString url("http://");
    url += getEditorAddress();
    url += ":";
    url += QorString(int64_t{getEngineSettings().editorPort});
    url += "/";
    url += api;
    return url;
}

QorString QorKRVEditorConnectTask::makeAddressUrl() {
    const QorEngineSettings& settings = getEngineSettings();
    QorString url;
    url.format("http://%s:%u/KRVEditorAPI/GetEditorIP.php", settings.editorAddressServiceHost.c_str(),
               unsigned{settings.editorAddressServicePort});
    return url;
}

QorString QorKRVEditorConnectTask::makeAddressKey(const QorString& userDomain, const QorString& userName) {
    QorString key;
    key.format("{\"key\":\"%s@%s\"}", userName.getText(), userDomain.getText());
    return key;
}

bool QorKRVEditorConnectTask::isValidUserText(const QorString& text) {
    for (uint32_t i = 0; i < text.getByteLength(); ++i) {
        const auto c = static_cast<unsigned char>(text.getText()[i]);
        if (c <= ' ' || c == 0x7F || std::strchr("\"'\\@&/", c)) return false;
    }
    return true;
}

bool QorKRVEditorConnectTask::isValidHost(const QorString& text) {
    const uint32_t length = text.getByteLength();
    if (length == 0 || length > 253) return false;
    const char* bytes = text.getText();
    if (bytes[0] == '-' || bytes[0] == '.') return false;
    for (uint32_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.';
        if (!fits) return false;
    }
    return true;
}

bool QorKRVEditorConnectTask::onAddressResponse(int32_t status, QorJSONValue::SPtr root) {
    QorKRVEditorConnectTask* link = getInstance();
    if (status != 200 || !link || !root) return false;
    const QorString& address = root->getChild("IP")->getValue();
    // An empty address is a lookup that found no editor; anything else must be
    // a plain host, so it cannot bend the URLs built from it.
    if (!address.isEmpty() && !isValidHost(address)) return false;
    link->mEditorAddress = address;
    link->mAddressKnown = 1;
    return true;
}

QorString appendQueryString(const QorString& url,
                            const std::vector<std::pair<QorString, QorString>>& fields) {
    if (fields.empty()) return url;
    QorString out(url);
    out += "?";
    bool first = true;
    for (const auto& [name, value] : fields) {
        if (!first) out += "&";
        first = false;
        out += name;
        out += "=";
        out += value;
    }
    return out;
}

// ---------------------------------------------------------------------------

QorKRVEditorConnectTask::ConnectionTask::ConnectionTask(const QorString& userName,
                                                        const QorString& userDomain)
    : mUserDomain(userDomain), mUserName(userName) {}

QorKRVEditorConnectTask::ConnectionTask::~ConnectionTask() = default;

QorString QorKRVEditorConnectTask::ConnectionTask::makeAddressLookupUrl() const {
    return appendQueryString(makeAddressUrl(),
                             {{QorString("params"), makeAddressKey(mUserDomain, mUserName)}});
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, main) {
    struct QorCoLocalImpl : QorCoLocal {
        float remainingWait = 0.0f;
        uint32_t lookupCount = 0;
    };
    CO_BEGIN(main);
    while (!mConnected && coLocal.lookupCount < kMaxLookups) {
        ++coLocal.lookupCount;
        CO_CALL(coGetEditorIp);
        CO_SLEEP(0);
    }
    CO_CALL(coGetEditorEvent);
    if (!mConnected) CO_RETURN();
    for (;;) {
        CO_CALL(coGetEditorEvent);
        CO_CALL(coHandleEvent);
        coLocal.remainingWait = getPollInterval();
        while (coLocal.remainingWait > 0.0f) {
            coLocal.remainingWait -=
                QorSApplication::getInstance() ? QorSApplication::getInstance()->speed : 1.0f;
            CO_SLEEP(0);
        }
    }
    CO_END;
}

namespace {

// The common tail of both requests: wait for the transfer, then decode its
// body on a worker thread. Leaves the decoder null when the transfer failed.
struct HttpExchange : QorTask::QorCoLocal {
    QorNetworkHttpRequest::SPtr request;
    QorNetworkHttpResponse::SPtr response;
    QorJSONDecoder::SPtr decoder;

    bool startDecode() {
        response = request->getResponse();
        if (!response || !response->isSucceeded()) return false;
        decoder = new QorJSONDecoder();
        const QorString body = response->getBodyText();
        decoder->decode(body.getText(), body.getByteLength(), true);
        return true;
    }
    bool decoding() const { return decoder && !decoder->isIdle(); }
};

} // namespace

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coGetEditorIp) {
    using QorCoLocalImpl = HttpExchange;
    CO_BEGIN(coGetEditorIp);
    mConnected = 0;
    // A name that could change the key's JSON or the URL is never sent.
    if (!isValidUserText(mUserName) || !isValidUserText(mUserDomain)) CO_RETURN();
    coLocal.request = makeGetRequest(makeAddressLookupUrl());
    coLocal.request->send();
    ++mLookupCount;
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    if (!coLocal.startDecode()) CO_RETURN();
    while (coLocal.decoding()) CO_SLEEP(0);
    mConnected = onAddressResponse(coLocal.response->getStatusCode(), coLocal.decoder->getRoot()) ? 1 : 0;
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coGetEditorEvent) {
    using QorCoLocalImpl = HttpExchange;
    CO_BEGIN(coGetEditorEvent);
    mConnected = 0;
    ++mPollCount;
    if (getEditorAddress().isEmpty()) CO_RETURN();
    {
        QorNetworkHttpHeader::SPtr fields(new QorNetworkHttpHeader());
        fields->addField(QorString("editorId"), mEditorId);
        fields->addField(QorString("eventIndex"), QorString(int64_t{mNextEventIndex}));
        coLocal.request = makeFieldsPostRequest(makeEditorUrl("GetEvent"), fields);
    }
    coLocal.request->send();
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    if (!coLocal.startDecode()) CO_RETURN();
    while (coLocal.decoding()) CO_SLEEP(0);
    mConnected = onEditorEventResponse(coLocal.response->getStatusCode(), coLocal.decoder->getRoot()) ? 1 : 0;
    CO_END;
}

bool QorKRVEditorConnectTask::ConnectionTask::onEditorEventResponse(int32_t status, QorJSONValue::SPtr root) {
    if (status != 200 || !root) return false;
    mEditorId = root->getChild("EditorId")->getValue();
    mNextEventIndex = static_cast<int32_t>(root->getChild("NextEventIndex")->getValue().getInt());
    for (const QorJSONValue::SPtr& event : root->getChild("Events")->getChildList()) {
        QorKRVEditorEvent::QueuedEvent queued = QorKRVEditorEvent::createFromJSON(*event);
        queued.mEventId = static_cast<uint32_t>(event->getName().getInt());
        mEventQueue.push_back(std::move(queued));
    }
    return true;
}
