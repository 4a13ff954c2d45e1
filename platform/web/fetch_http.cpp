/*
 * Carries HTTP requests to the page's script and their results back. get() files the callbacks
 * under a new id and starts a fetch, the exported C functions at the end hand the result to
 * answered() or failed(), and finish() queues it until poll() runs the callback. An id stays in
 * waiting_ until poll() or cancel() removes it, so busy() is still true while a result sits in the
 * queue.
 */
#include "platform/web/fetch_http.hpp"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/web_address.hpp"

namespace platform {

namespace {

// Ids cross as doubles, which hold whole numbers exactly up to 2^53. The address is decoded during
// the call, so the caller's string need not outlive it.
EM_JS(void, td_fetch_start,
      (void* owner, double id, const char* url, double connectMs, double totalMs, double maxBytes),
      { tdPage.fetch(owner, id, UTF8ToString(url), connectMs, totalMs, maxBytes); });
EM_JS(void, td_fetch_abort, (void* owner, double id), { tdPage.abortFetch(owner, id); });

}  // namespace

FetchHttp::FetchHttp(CurlHttpOptions options, std::function<void()> arrived)
    : options_(options), arrived_(std::move(arrived)) {}

FetchHttp::~FetchHttp() {
  for (const auto& [id, callbacks] : waiting_) td_fetch_abort(this, static_cast<double>(id));
}

Http::RequestId FetchHttp::get(const std::string& url, Done done, Failed failed) {
  const RequestId id = ++next_;
  waiting_[id] = Callbacks{std::move(done), std::move(failed)};
  if (!isWebAddress(url)) {
    // A refused address takes the same queue as a real failure, so its callback waits for poll(),
    // though arrived_ already runs before get() returns.
    finish(Outcome{id, false, {}, "only http and https addresses are fetched: " + url});
  } else {
    td_fetch_start(
        this, static_cast<double>(id), url.c_str(), static_cast<double>(options_.connectTimeoutMs),
        static_cast<double>(options_.totalTimeoutMs), static_cast<double>(options_.maxBodyBytes));
  }
  return id;
}

void FetchHttp::cancel(RequestId id) {
  if (waiting_.erase(id) == 0) return;
  td_fetch_abort(this, static_cast<double>(id));
  // The request may have finished already; its queued outcome goes too. One that poll() has taken
  // off the queue is caught there by the lookup in waiting_.
  std::erase_if(finished_, [id](const Outcome& o) { return o.id == id; });
}

void FetchHttp::answered(RequestId id, int status, std::string body) {
  // A late result for an id that was cancelled or delivered is dropped here, without waking the
  // loop.
  if (!waiting_.count(id)) return;
  finish(Outcome{id, true, HttpResponse{status, std::move(body)}, {}});
}

void FetchHttp::failed(RequestId id, std::string reason) {
  if (!waiting_.count(id)) return;
  finish(Outcome{id, false, {}, std::move(reason)});
}

void FetchHttp::finish(Outcome outcome) {
  finished_.push_back(std::move(outcome));
  if (arrived_) arrived_();
}

// Only what finished before this poll is delivered: a request a callback starts waits for the
// next one.
void FetchHttp::poll() {
  std::deque<Outcome> now;
  now.swap(finished_);
  for (Outcome& outcome : now) {
    auto it = waiting_.find(outcome.id);
    if (it == waiting_.end()) continue;  // cancelled by an earlier callback of this poll
    // The callbacks are moved out and the entry erased before the call, so a callback may call
    // get() or cancel() without disturbing the function that is running, and busy() no longer
    // counts this request.
    Callbacks callbacks = std::move(it->second);
    waiting_.erase(it);
    if (outcome.ok) {
      if (callbacks.done) callbacks.done(outcome.response);
    } else if (callbacks.failed) {
      callbacks.failed(outcome.reason);
    }
  }
}

}  // namespace platform

// The page's script calls these when a fetch ends; `owner` is the FetchHttp that started it,
// which aborts all of its requests before it goes.
extern "C" {

// The body is copied by its length, so zero bytes inside it are kept.
EMSCRIPTEN_KEEPALIVE void td_fetch_answered(void* owner, double id, int status, const char* body,
                                            int length) {
  static_cast<platform::FetchHttp*>(owner)->answered(
      static_cast<platform::Http::RequestId>(id), status,
      std::string(body, static_cast<std::size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void td_fetch_failed(void* owner, double id, const char* reason) {
  static_cast<platform::FetchHttp*>(owner)->failed(static_cast<platform::Http::RequestId>(id),
                                                   reason);
}
}
