// Feeds any bytes to a sent request's receivers as libcurl would: each line up
// to the first empty one as a header line, the rest as body chunks whose sizes
// the bytes themselves pick. Checks the stored body against what was fed and
// its zero byte, and that no stored field name is empty or holds a blank.

#include "engine/network/QorNetworkHttpManager.h"
#include "engine/network/QorNetworkHttpRequest.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    {
        // Without an application nothing is transferred: the request only waits in the queue.
        QorNetworkHttpRequest::SPtr request =
            makeGetRequest("http://127.0.0.1:9/", QorNetworkHttpHeader::SPtr(new QorNetworkHttpHeader()));
        if (!request->send()) std::abort();
        size_t at = 0;
        while (at < size) {
            const char* end = static_cast<const char*>(std::memchr(bytes + at, '\n', size - at));
            const size_t length = end ? static_cast<size_t>(end - (bytes + at)) + 1 : size - at;
            const bool last = length <= 2;
            request->onHeaderLine(bytes + at, 1, length);
            at += length;
            if (last) break;
        }
        std::string fed;
        while (at < size) {
            const size_t chunk = std::min<size_t>(size - at, 1 + static_cast<uint8_t>(bytes[at]) % 64);
            if (request->onBodyData(bytes + at, 1, chunk) != chunk) std::abort();
            fed.append(bytes + at, chunk);
            at += chunk;
        }
        auto response = request->getResponse();
        const auto& body = response->getBody();
        if (body->getSize() != fed.size() || response->getReceivedSize() != fed.size()) std::abort();
        if (!fed.empty() &&
            (std::memcmp(body->getData(), fed.data(), fed.size()) != 0 || body->getData()[fed.size()] != 0))
            std::abort();
        for (const auto& field : response->getHeader()->getFields()) {
            const std::string name(field.mKey.getText(), field.mKey.getByteLength());
            if (name.empty() || name.find_first_of(" \t\r\n\v\f") != std::string::npos) std::abort();
        }
    }
    QorNetworkHttpManager::destroy();
    return 0;
}
