#pragma once
// HTTP and HTTPS requests, polled on the main thread once a frame (no thread of ours). A request
// hands back a handle whose response fills in when it finishes, and runs its callback (if any)
// on the main thread in the Input phase of the frame in which it finished. Certificates are
// always verified.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpResponse {
    bool done = false;
    long status = 0;    // HTTP status; 0 when no answer came
    std::string body;
    // Empty on success. A transport failure (refused, timed out, bad certificate ...) gives
    // curl's text; an answer with status 400 or above gives "HTTP <status>" (the body is kept).
    std::string error;
    bool ok() const { return done && error.empty(); }
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpHandle = std::shared_ptr<const HttpResponse>;

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // http:// or https:// only
    std::string body;            // sent with POST
    std::string contentType = "application/x-www-form-urlencoded";
    float timeoutSeconds = 30;   // the whole request, connection included
};

HttpHandle Send(HttpRequest request, HttpCallback callback = {});
HttpHandle Get(const std::string& url, HttpCallback callback = {}, float timeoutSeconds = 30);
HttpHandle Post(const std::string& url, std::string body, HttpCallback callback = {},
                std::string contentType = "application/x-www-form-urlencoded", float timeoutSeconds = 30);
// "a=1&b=x%20y": form fields, percent-encoded.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

// Advances every request and finishes the completed ones. The first request plugs this into
// the Input phase of each frame; World::Reset drops every request in flight.
void Poll();
size_t InFlight();
void CancelAll();

}  // namespace engine::net
