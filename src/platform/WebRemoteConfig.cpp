/*
 * Serves remote configuration fetches from the page's server, or locally while a throttle or a
 * recent success still holds. A fetch travels through the browser's event loop as a heap-allocated
 * Request; the callback takes it back and passes the outcome to Finish, provided the config that
 * started it is still the current one. Finish stores what was fetched, but lookups see it once
 * ActivateFetched has copied it over, and fall back to the defaults for keys it lacks.
 */
#include "platform/WebRemoteConfig.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace hoopfall::platform {

namespace {

/// One fetch under way: whom to tell when it ends.
struct Request {
    // May outlive its config, so compare it with Current() before following it.
    WebRemoteConfig* owner;
    std::function<void(const ServiceTask&)> done;
    // Set when the outcome is known without the server; AnswerLater reads it unchecked, so it must
    // be set before that call is queued.
    std::optional<RemoteConfigResponse> answer;
};

// Lower-cases the whole header block first, since header names may come in any case. "Retry-After:
// 120" gives 120 seconds; a date in place of a number parses as 0 and counts as absent.
std::optional<std::chrono::seconds> RetryAfter(emscripten_fetch_t* fetch) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    std::vector<char> text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char* at = std::strstr(text.data(), "retry-after:");
    if (!at) return std::nullopt;
    const long seconds = std::strtol(at + std::strlen("retry-after:"), nullptr, 10);
    return seconds > 0 ? std::optional(std::chrono::seconds(seconds)) : std::nullopt;
}

// Handles success and failure alike, as the status tells them apart. The body and headers must be
// read before the close, which frees the fetch's data.
void Ended(emscripten_fetch_t* fetch) {
    std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
    const std::string body(fetch->data ? fetch->data : "", fetch->data ? fetch->numBytes : 0);
    const RemoteConfigResponse response = RemoteConfigResponse::Read(
        fetch->status, body, RetryAfter(fetch), std::chrono::system_clock::now());
    emscripten_fetch_close(fetch);
    // A config destroyed meanwhile has no one left to tell.
    if (WebRemoteConfig::Current() == request->owner)
        request->owner->Finish(response, request->done);
}

void AnswerLater(void* data) {
    std::unique_ptr<Request> request(static_cast<Request*>(data));
    if (WebRemoteConfig::Current() == request->owner)
        request->owner->Finish(*request->answer, request->done);
}

}  // namespace

WebRemoteConfig::WebRemoteConfig(std::string url) : url_(std::move(url)) {
    current_ = this;
}

WebRemoteConfig::~WebRemoteConfig() {
    if (current_ == this) current_ = nullptr;
}

void WebRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    defaults_ = defaults;
}

void WebRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                 std::function<void(const ServiceTask&)> done) {
    auto request = std::make_unique<Request>(Request{this, std::move(done), std::nullopt});
    const auto now = std::chrono::system_clock::now();
    // Both checks read the previous outcome, so they must come before the status turns to Pending
    // below.
    if (info_.lastFetchFailureReason == FetchFailureReason::Throttled &&
        info_.lastFetchStatus == FetchStatus::Failure && now < info_.throttledEndTime) {
        request->answer = RemoteConfigResponse::StillThrottled(info_.throttledEndTime);
    } else if (lastSuccess_ && cacheExpiration.count() > 0 &&
               std::chrono::steady_clock::now() - *lastSuccess_ < cacheExpiration) {
        request->answer = RemoteConfigResponse::Succeeded(fetched_);
    }
    info_.lastFetchStatus = FetchStatus::Pending;
    if (request->answer) {
        // Answered without the server, yet never before the caller has returned.
        emscripten_async_call(&AnswerLater, request.release(), 0);
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Always the server's current file, past any cache on the way.
    static const char* const kHeaders[] = {"Cache-Control", "no-cache", nullptr};
    attr.requestHeaders = kHeaders;
    attr.onsuccess = &Ended;
    attr.onerror = &Ended;
    // Ownership passes to the fetch here; Ended takes it back and frees the Request.
    attr.userData = request.release();
    emscripten_fetch(&attr, url_.c_str());
}

void WebRemoteConfig::Finish(const RemoteConfigResponse& response,
                             const std::function<void(const ServiceTask&)>& done) {
    info_ = response.info;
    // A failed fetch replaces the status but leaves the earlier values and their time in place.
    if (response.info.lastFetchStatus == FetchStatus::Success) {
        fetched_ = response.values;
        lastSuccess_ = std::chrono::steady_clock::now();
    }
    if (done) done(response.task);
}

void WebRemoteConfig::ActivateFetched() {
    active_ = fetched_;
}

std::optional<std::string> WebRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

}  // namespace hoopfall::platform

// The page's tests read a value in force to see the server's configuration reach the game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hoopfall_remote_value(const char* key) {
    // Static so the returned pointer stays valid after the call; the next call overwrites the
    // text.
    static std::string value;
    hoopfall::platform::WebRemoteConfig* config = hoopfall::platform::WebRemoteConfig::Current();
    const std::optional<std::string> found = config ? config->GetValue(key) : std::nullopt;
    value = found.value_or("");
    return found ? value.c_str() : nullptr;
}
