#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

using HttpRequestCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One HTTP request. Filled on the game thread, then handed to `HttpClient::send`, which copies
// what the transfer needs and keeps a reference until the response has been delivered.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    HttpRequest() = default;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    // A name of the caller's choosing, handed back with the response.
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Each header as "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // The body of a POST.
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    // Runs on the game thread when the response arrives.
    void setResponseCallback(HttpRequestCallback callback) { callback_ = std::move(callback); }
    const HttpRequestCallback& getCallback() const { return callback_; }
    // Time-outs of this request alone, in milliseconds, in place of the client's (0: the client's).
    void setTimeoutsMs(long connectMs, long totalMs) {
        connectTimeoutMs_ = connectMs;
        totalTimeoutMs_ = totalMs;
    }
    long getConnectTimeoutMs() const { return connectTimeoutMs_; }
    long getTotalTimeoutMs() const { return totalTimeoutMs_; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::string tag_;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    HttpRequestCallback callback_;
    long connectTimeoutMs_ = 0;
    long totalTimeoutMs_ = 0;
};

}  // namespace engine
