// SPDX-License-Identifier: MIT
#include "scenekit/net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "scenekit/base/log.h"

namespace scenekit {
namespace {

// Runs HTTP transfers on one worker thread over a libcurl multi handle, while requests and
// call-backs stay on the engine thread. send registers the request with delivery_, queues a Job
// with its data under mutex_ and wakes the worker. run turns jobs into transfers, steps them
// together and passes each result to delivery_.finish under the request's id, where it waits for
// dispatchResponses. shutdown joins the worker before it frees the multi handle and cancels what
// is pending.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl aborts the transfer if the returned count differs from what it passed in.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Gets one header line per call. The status line is kept as well; the blank line that closes the
// headers is dropped. The returned size is that of the unstripped line, as libcurl expects.
std::size_t appendHeader(char* data, std::size_t size, std::size_t count, void* user) {
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) static_cast<std::vector<std::string>*>(user)->push_back(std::move(line));
    return size * count;
}

CURLM* asMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// One transfer on the worker: the easy handle and what it fills in.
struct CurlHttpClient::Transfer {
    HttpDelivery::Id id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    HttpResult result;

    // The easy handle goes first: libcurl keeps only a pointer to the header list, which must
    // outlive its use.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts) : timeouts_(timeouts), delivery_(*this) {
    initCurlOnce();
}

CurlHttpClient::~CurlHttpClient() {
    shutdown();
}

void CurlHttpClient::send(HttpRequest* request) {
    if (!request) {
        log("http: send without a request");
        return;
    }
    if (stopped_) {
        log("http: client shut down, not sending %s", request->url().c_str());
        return;
    }
    // Must come before the job is queued: finish drops ids it doesn't know, and the worker may be
    // done very quickly.
    const HttpDelivery::Id id = delivery_.track(request);
    // A refused URL is answered through delivery_ too, so its call-back comes from a dispatch and
    // not from inside send.
    if (!isHttpUrl(request->url())) {
        delivery_.finish(
            id, {false, 0, {}, {}, "only http and https URLs are sent: " + request->url()});
        return;
    }
    if (!worker_.joinable()) {
        // Made before the thread starts, because run reads multi_ without a lock.
        multi_ = curl_multi_init();
        worker_ = std::thread(&CurlHttpClient::run, this);
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, request->requestType() == HttpRequest::Type::Post, request->url(),
                         request->requestData(), request->headers()});
    }
    // The wake-up is remembered: if the worker isn't polling yet, its next poll returns at once,
    // so a job queued just after the swap isn't left waiting.
    curl_multi_wakeup(asMulti(multi_));
}

void CurlHttpClient::shutdown() {
    stopped_ = true;
    // A second call, such as the destructor's after an explicit shutdown, finds no worker to join
    // and goes on to cancelAll.
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(asMulti(multi_));
        worker_.join();
        curl_multi_cleanup(asMulti(multi_));
        multi_ = nullptr;
    }
    delivery_.cancelAll();
}

void CurlHttpClient::startTransfer(Job job, std::vector<std::unique_ptr<Transfer>>& active) {
    // On the heap because libcurl is given the addresses of its error buffer, body and headers,
    // which must not move when active grows.
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    CURL* easy = transfer->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->result.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->result.headers);
    for (const std::string& header : job.headers)
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (job.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the copy, or libcurl would stop at the first zero byte of
        // the body. The copy is needed since job ends with this function.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, job.body.c_str());
    }
    curl_multi_add_handle(asMulti(multi_), easy);
    active.push_back(std::move(transfer));
}

void CurlHttpClient::run() {
    CURLM* multi = asMulti(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            // Checked before the queue is taken, so jobs still waiting at shutdown are never
            // started.
            if (stopping_) break;
            jobs.swap(jobs_);
        }
        for (Job& job : jobs) startTransfer(std::move(job), active);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Read now, since the message is no longer valid once the handle is removed below.
            const CURLcode code = message->data.result;
            auto it = std::find_if(active.begin(), active.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            if (it == active.end()) continue;
            Transfer& transfer = **it;
            HttpResult& result = transfer.result;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            result.succeeded = code == CURLE_OK;
            // A transfer that times out after a 200 status line reports 0, not 200.
            result.code = result.succeeded ? status : 0;
            if (!result.succeeded) {
                // What came before the transfer broke is not an answer: hand on none of it.
                result.body.clear();
                result.headers.clear();
                result.error = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
            }
            curl_multi_remove_handle(multi, easy);
            delivery_.finish(transfer.id, std::move(result));
            // Comes last: it destroys the transfer, easy handle included, whose result has just
            // been moved out.
            active.erase(it);
        }
        // Sleeps until a socket is ready, curl's own timer is due or send/shutdown wakes us.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shut down mid-transfer: the transfers are dropped and nothing is delivered for them.
    for (const auto& transfer : active) curl_multi_remove_handle(multi, transfer->easy);
}

}  // namespace scenekit
