// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scenekit/base/ref.h"

namespace scenekit {

class HttpClient;
class HttpResponse;

// What to send and whom to tell. The request holds its call-back target, and a client holds the
// request until it is answered, so the target lives at least that long: a node whose scene was
// replaced meanwhile is still called (no longer running) and let go after.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create() { return makeAutoreleased<HttpRequest>(); }

    void setRequestType(Type type) { type_ = type; }
    Type requestType() const { return type_; }
    const char* method() const { return type_ == Type::Post ? "POST" : "GET"; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    void setRequestData(std::string body) { body_ = std::move(body); }  // the POST body
    const std::string& requestData() const { return body_; }
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& headers() const { return headers_; }  // "Name: value"
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }

    void setResponseCallback(Ref* target, Callback callback) {
        target_ = target;
        callback_ = std::move(callback);
    }
    template <class T>
    void setResponseCallback(T* target, void (T::*fn)(HttpClient*, HttpResponse*)) {
        setResponseCallback(target,
                            [target, fn](HttpClient* c, HttpResponse* r) { (target->*fn)(c, r); });
    }
    Ref* target() const { return target_.get(); }
    const Callback& callback() const { return callback_; }

private:
    Type type_ = Type::Get;
    std::string url_;
    std::string body_;
    std::vector<std::string> headers_;
    std::string tag_;
    RefPtr<Ref> target_;
    Callback callback_;
};

// Whether a URL is one the clients send: http:// or https:// (any case) followed by a host.
bool isHttpUrl(std::string_view url);

}  // namespace scenekit
