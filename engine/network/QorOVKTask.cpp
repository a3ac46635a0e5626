#include "engine/network/QorOVKTask.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorRand.h"
#include "engine/network/QorKRVEditorConnectTask.h"
#include "engine/network/QorNetworkHttpRequest.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorScriptBuildLoader.h"

#include <algorithm>
#include <span>

namespace {

struct OVKRequestLocal : QorTask::QorCoLocal {
    QorNetworkHttpRequest::SPtr request;
};

// The build's header: three words of the module array, then the hash of the
// context it was made for.
constexpr uint32_t kContextHashOffset = 12;

} // namespace

QorOVKTask::QorOVKTask() = default;
QorOVKTask::~QorOVKTask() = default;

void QorOVKTask::makeEditorURL(QorString& out, const char* api) {
    out = QorKRVEditorConnectTask::makeEditorUrl(api);
}

QorString QorOVKTask::makeContextId(const QorDateTime& now) {
    QorRand generator;
    generator.seed(now.mDateText.getHash(), now.mYear.getHash(), now.mHour.getHash(), now.mSecond.getHash());
    QorString id;
    id.format("Context %s %08x", now.mDateText.getText(), generator.next());
    return id;
}

CO_FUNC(QorOVKTask, main) {
    CO_BEGIN(main);
    while (QorKRVEditorConnectTask::getEditorAddress().isEmpty()) CO_SLEEP(0);
    if (!skipBuild) CO_CALL(coRequestBuild);
    isFinished = 1;
    if (onFinished) {
        SPtr self(this);
        onFinished(self);
    }
    CO_END;
}

namespace {

QorNetworkHttpRequest::SPtr postToEditor(const char* api, const QorNetworkHttpHeader::SPtr& fields,
                                         float timeout) {
    QorString url;
    QorOVKTask::makeEditorURL(url, api);
    QorNetworkHttpRequest::SPtr request = makeFieldsPostRequest(url, fields);
    if (timeout >= 0.0f) request->setTimeout(timeout);
    request->send();
    return request;
}

} // namespace

CO_FUNC(QorOVKTask, coIsExistContextId) {
    using QorCoLocalImpl = OVKRequestLocal;
    CO_BEGIN(coIsExistContextId);
    {
        QorNetworkHttpHeader::SPtr fields(new QorNetworkHttpHeader());
        fields->addField(QorString("contextId"), contextId);
        coLocal.request = postToEditor("IsExistContextId", fields, requestTimeout);
    }
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    {
        QorNetworkHttpResponse::SPtr response = coLocal.request->getResponse();
        if (response && response->isSucceeded()) {
            if (coArgs.reply) *coArgs.reply = response->getBodyText();
        } else {
            hasError = 1;
        }
    }
    CO_END;
}

CO_FUNC(QorOVKTask, coSendCPPTypeInfo) {
    using QorCoLocalImpl = OVKRequestLocal;
    CO_BEGIN(coSendCPPTypeInfo);
    {
        QorString types;
        describeOVKTypes(types);
        QorNetworkHttpHeader::SPtr fields(new QorNetworkHttpHeader());
        fields->addField(QorString("contextId"), contextId);
        fields->addField(QorString("params"), types);
        coLocal.request = postToEditor("SetCPPTypeInfo", fields, requestTimeout);
    }
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    {
        QorNetworkHttpResponse::SPtr response = coLocal.request->getResponse();
        if (response && !response->isSucceeded()) hasError = 1;
    }
    CO_END;
}

CO_FUNC(QorOVKTask, coRequestBuild) {
    struct QorCoLocalImpl : OVKRequestLocal {
        QorString reply;
        uint8_t done = 0;
        uint32_t requests = 0;
    };
    CO_BEGIN(coRequestBuild);
    if (contextId.isEmpty()) {
        QorDateTime now;
        makeLocalDateTime(0, now);
        contextId = makeContextId(now);
    }
    CO_CALL(coIsExistContextId, {&coLocal.reply});
    if (hasError) CO_RETURN();
    if (coLocal.reply == "false") {
        CO_CALL(coSendCPPTypeInfo);
        if (hasError) CO_RETURN();
    }
    while (!coLocal.done) {
        {
            QorNetworkHttpHeader::SPtr fields(new QorNetworkHttpHeader());
            fields->addField(QorString("contextId"), contextId);
            coLocal.request = postToEditor("RequestBuild", fields, requestTimeout);
            ++coLocal.requests;
        }
        while (!coLocal.request->isFinished()) CO_SLEEP(0);
        {
            QorNetworkHttpResponse::SPtr response = coLocal.request->getResponse();
            const uint32_t size =
                response ? std::min(response->getReceivedSize(), response->getBody()->getSize()) : 0;
            if (!response || !response->isSucceeded() || size == 0) {
                hasError = 1;
                coLocal.done = 1;
            } else {
                std::span<const uint8_t> block(response->getBody()->getData(), size);
                if (size < kContextHashOffset + 4) {
                    // Too short to be a build of any context.
                    hasError = 1;
                    coLocal.done = 1;
                } else if (loadLE32(block.data() + kContextHashOffset) != contextId.getHash()) {
                    // Another context's build: ask again, but not without end.
                    if (coLocal.requests >= kMaxBuildRequests) {
                        hasError = 1;
                        coLocal.done = 1;
                    }
                } else {
                    if (!loadScriptBuild(block, *getTaskScriptClassTable(calcNameHash("")))) hasError = 1;
                    coLocal.done = 1;
                }
            }
        }
    }
    CO_END;
}
