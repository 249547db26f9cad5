// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "scenekit/base/ref.h"
#include "scenekit/net/http_request.h"

namespace scenekit {

// How a request ended. `succeeded` means an HTTP answer came back whole, whatever its status (a
// 404 is a success with code 404); otherwise `code` is 0, there is no body or header (not even
// the part that arrived before a reset) and `error` says why (refused, timed out, ...).
struct HttpResult {
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::vector<std::string> headers;  // the answer's header lines, without line ends
    std::string error;
};

// The answer handed to a request's call-back on the engine thread.
class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, HttpResult result)
        : request_(request), result_(std::move(result)) {}

    HttpRequest* request() const { return request_.get(); }
    bool isSucceed() const { return result_.succeeded; }
    long responseCode() const { return result_.code; }
    const std::string& responseData() const { return result_.body; }
    const std::vector<std::string>& responseHeaders() const { return result_.headers; }
    const std::string& errorBuffer() const { return result_.error; }

private:
    RefPtr<HttpRequest> request_;
    HttpResult result_;
};

}  // namespace scenekit
