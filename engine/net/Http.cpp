/*
 * Runs HTTP requests without blocking, over one curl multi handle driven by Poll. Send builds a
 * Transfer, gives the caller a shared response and returns at once; Poll moves the transfers on,
 * fills in status and error, sets done and runs the callbacks. Requests that cannot start are
 * queued by Refuse and finish through Poll as well, so a callback is not run from inside Send.
 * Nothing is locked, so all calls belong on one thread.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <map>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine::net {

namespace {
struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpResponse> response;
    HttpCallback callback;
    std::string body;          // the request body must outlive the transfer
    curl_slist* headers = nullptr;
    // curl writes here during the transfer. The Transfer lives on the heap, so this address stays
    // fixed when its owning pointer moves.
    char error[CURL_ERROR_SIZE] = {};
};

struct State {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    // Requests refused before they started; finished at the next poll like any other.
    std::vector<std::pair<std::shared_ptr<HttpResponse>, HttpCallback>> refused;
    bool serviceAdded = false;
};
State& S() {
    static State* s = new State();
    return *s;
}

size_t OnData(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    // Any other count would make curl abort the transfer with a write error.
    return size * n;
}

void Release(Transfer& t) {
    // Order matters: the easy handle leaves the multi handle before it is cleaned up, and the
    // header list is freed once nothing uses it.
    curl_multi_remove_handle(S().multi, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
}

CURLM* Multi() {
    auto& s = S();
    if (!s.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl_multi_init();
    }
    if (!s.serviceAdded) {
        s.serviceAdded = true;
        World::Get().AddService("net.http", Phase::Input, Poll, CancelAll);
    }
    return s.multi;
}

HttpHandle Refuse(std::string error, HttpCallback cb) {
    auto r = std::make_shared<HttpResponse>();
    r->error = std::move(error);
    LogWarning("http: " + r->error);
    S().refused.push_back({r, std::move(cb)});
    return r;
}
}  // namespace

HttpHandle Send(HttpRequest req, HttpCallback callback) {
    // Called before the checks so that Poll is registered even when the first request is refused.
    CURLM* multi = Multi();
    if (req.method != "GET" && req.method != "POST") return Refuse("unsupported method " + req.method, std::move(callback));
    CURL* easy = curl_easy_init();
    if (!easy) return Refuse("cannot start a request", std::move(callback));

    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->response = std::make_shared<HttpResponse>();
    t->callback = std::move(callback);
    t->body = std::move(req.body);
    long timeoutMs = static_cast<long>(req.timeoutSeconds * 1000.0f);
    // curl reads 0 as no time limit, so a tiny or negative value becomes 1 ms: 0.0004 s gives 0,
    // then 1.
    if (timeoutMs < 1) timeoutMs = 1;

    curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "gamebox");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->response->body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    if (req.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps only the pointer, so the body must stay unchanged in t. The explicit size
        // lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + req.contentType).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    }
    if (CURLMcode rc = curl_multi_add_handle(multi, easy); rc != CURLM_OK) {
        // Release is not used here, as the easy handle never joined the multi handle.
        curl_easy_cleanup(easy);
        curl_slist_free_all(t->headers);
        return Refuse(curl_multi_strerror(rc), std::move(t->callback));
    }
    HttpHandle handle = t->response;
    S().transfers[easy] = std::move(t);
    return handle;
}

HttpHandle Get(const std::string& url, HttpCallback callback, float timeoutSeconds) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeoutSeconds;
    return Send(std::move(r), std::move(callback));
}

HttpHandle Post(const std::string& url, std::string body, HttpCallback callback, std::string contentType,
                float timeoutSeconds) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    r.timeoutSeconds = timeoutSeconds;
    return Send(std::move(r), std::move(callback));
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    // {"a", "1 2"} and {"b", "&"} give a=1%202&b=%26; separators are added outside the escaped
    // parts, so an & within a value stays distinct.
    for (auto& [k, v] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&k, &v}) {
            char* e = curl_easy_escape(nullptr, part->data(), static_cast<int>(part->size()));
            out += e ? e : "";
            curl_free(e);
            if (part == &k) out += '=';
        }
    }
    return out;
}

void Poll() {
    auto& s = S();
    // Taken out first, so a request refused from a callback waits for the next Poll instead of
    // changing the list being walked.
    auto refused = std::move(s.refused);
    s.refused.clear();
    for (auto& [r, cb] : refused) {
        r->done = true;
        if (cb) cb(*r);
    }
    if (!s.multi || s.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    std::vector<std::unique_ptr<Transfer>> finished;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = s.transfers.find(m->easy_handle);
        if (it == s.transfers.end()) continue;
        Transfer& t = *it->second;
        HttpResponse& r = *t.response;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // A transport failure comes first; otherwise a status of 400 or more counts as an error.
        // curl itself reports a 404 as success here, and its body stays in the response.
        if (m->data.result != CURLE_OK) {
            r.error = t.error[0] ? t.error : curl_easy_strerror(m->data.result);
        } else if (r.status >= 400) {
            r.error = "HTTP " + std::to_string(r.status);
        }
        r.done = true;
        // Ownership moves before the erase, so t and r stay valid. Release waits until the message
        // loop is over, since removing a handle invalidates its message.
        finished.push_back(std::move(it->second));
        s.transfers.erase(it);
    }
    // Callbacks run after the bookkeeping: they may start new requests.
    for (auto& t : finished) {
        Release(*t);
        if (!t->response->error.empty()) LogInfo("http: " + t->response->error);
        if (t->callback) t->callback(*t->response);
    }
}

// Refused requests count until the next Poll takes them up.
size_t InFlight() { return S().transfers.size() + S().refused.size(); }

void CancelAll() {
    auto& s = S();
    // Callbacks are not run, and done stays false on the handles callers hold. The multi handle is
    // kept, so Send can be used again afterwards.
    for (auto& [easy, t] : s.transfers) Release(*t);
    s.transfers.clear();
    s.refused.clear();
}

}  // namespace engine::net
