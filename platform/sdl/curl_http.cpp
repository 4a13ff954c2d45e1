/*
 * Runs HTTP transfers side by side on one curl multi handle without threads of its own. get
 * registers a request and attaches it; poll lets curl work, collects the ended transfers and then
 * runs their callbacks. A request stays in the map from get until it is delivered or cancelled,
 * and busy reports just that. Setup failures join the same finished queue as ended transfers, so
 * both reach the caller through poll.
 */
#include "platform/sdl/curl_http.hpp"

#include <curl/curl.h>

#include <array>
#include <map>
#include <vector>

namespace platform {
namespace {

struct EasyCleanup {
  void operator()(CURL* e) const { curl_easy_cleanup(e); }
};
struct MultiCleanup {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
using EasyPtr = std::unique_ptr<CURL, EasyCleanup>;
using MultiPtr = std::unique_ptr<CURLM, MultiCleanup>;

// curl_global_init is reference-counted, so each CurlHttp may hold one.
class CurlGlobal {
 public:
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
};

constexpr const char* kUserAgent = "ThirteenDoors/1.0";
constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;

// curl holds raw pointers to this object and its error buffer, so it must not move while attached;
// the map therefore owns it through a unique_ptr.
struct Request {
  Http::RequestId id = 0;
  EasyPtr easy;
  bool attached = false;  // added to the multi handle
  Http::Done done;
  Http::Failed failed;
  std::size_t limit = 0;
  std::string body;
  bool tooLarge = false;
  std::array<char, CURL_ERROR_SIZE> error{};
  CURLcode result = CURLE_OK;
  std::string setupError;  // set when the transfer could not even start
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& request = *static_cast<Request*>(user);
  const std::size_t bytes = size * count;
  // The total is checked before appending: with a limit of 100 and 90 bytes held, a piece of 20 is
  // refused and the body stays at 90. This also covers a response that announces no length.
  if (request.body.size() + bytes > request.limit) {
    request.tooLarge = true;
    return 0;  // anything short of `bytes` makes curl abort the transfer
  }
  request.body.append(data, bytes);
  return bytes;
}

bool configure(Request& r, const std::string& url, const CurlHttpOptions& o) {
  CURL* e = r.easy.get();
  const curl_off_t maxFile = static_cast<curl_off_t>(o.maxBodyBytes);
  const CURLcode codes[] = {
      curl_easy_setopt(e, CURLOPT_URL, url.c_str()),
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols),
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols),
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L),
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects),
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs),
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs),
      curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent),
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""),
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L),  // time-outs must not raise SIGALRM
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, maxFile),
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody),
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &r),
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.error.data()),
      curl_easy_setopt(e, CURLOPT_PRIVATE, &r),
  };
  // All the options have been tried by now; the first one that failed supplies the reason.
  for (CURLcode c : codes) {
    if (c != CURLE_OK) {
      r.setupError = curl_easy_strerror(c);
      return false;
    }
  }
  return true;
}

std::string failureReason(const Request& r) {
  if (!r.setupError.empty()) return r.setupError;
  // Tested before curl's own text, because the abort from onBody would otherwise be reported as a
  // write error.
  if (r.tooLarge || r.result == CURLE_FILESIZE_EXCEEDED) {
    return "response body larger than " + std::to_string(r.limit) + " bytes";
  }
  if (r.error[0] != '\0') return r.error.data();
  return curl_easy_strerror(r.result);
}

void deliver(Request& r) {
  // curl's result says whether the transfer worked, not what the server thought of it, so a 404
  // goes to done with its status.
  if (r.setupError.empty() && r.result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(r.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (r.done) r.done(HttpResponse{static_cast<int>(status), std::move(r.body)});
  } else if (r.failed) {
    r.failed(failureReason(r));
  }
}

}  // namespace

// Members are destroyed in reverse order: the requests with their easy handles go before the multi
// handle, and curl's global state goes last.
struct CurlHttp::State {
  CurlGlobal global;
  CurlHttpOptions options;
  MultiPtr multi{curl_multi_init()};
  std::map<RequestId, std::unique_ptr<Request>> requests;
  std::vector<RequestId> finished;  // awaiting delivery, in order of completion
  RequestId nextId = 1;

  explicit State(CurlHttpOptions o) : options(o) {}
  ~State() {
    // Easy handles must leave the multi handle before they are cleaned up. No callbacks run for
    // requests dropped here.
    for (auto& [id, r] : requests) detach(*r);
  }

  void detach(Request& r) {
    if (r.attached) curl_multi_remove_handle(multi.get(), r.easy.get());
    r.attached = false;
  }

  void start(Request& r, const std::string& url) {
    r.easy.reset(curl_easy_init());
    if (!r.easy || !multi) {
      r.setupError = "cannot create a transfer";
    } else if (configure(r, url, options)) {
      r.attached = curl_multi_add_handle(multi.get(), r.easy.get()) == CURLM_OK;
      if (!r.attached) r.setupError = "cannot start the transfer";
    }
    // The failure is queued rather than reported at once, so the caller has the id from get before
    // its failed callback runs.
    if (!r.attached) finished.push_back(r.id);
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi.get(), &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      char* owner = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &owner);
      auto& r = *reinterpret_cast<Request*>(owner);
      // The result is copied before detach, since removing the handle invalidates the message m
      // points to.
      r.result = m->data.result;
      detach(r);
      finished.push_back(r.id);
    }
  }
};

CurlHttp::CurlHttp(CurlHttpOptions options) : state_(std::make_unique<State>(options)) {}

CurlHttp::~CurlHttp() = default;

Http::RequestId CurlHttp::get(const std::string& url, Done done, Failed failed) {
  auto request = std::make_unique<Request>();
  Request& r = *request;
  r.id = state_->nextId++;
  r.done = std::move(done);
  r.failed = std::move(failed);
  r.limit = state_->options.maxBodyBytes;
  // Moving the unique_ptr leaves the Request where it was, so r stays valid. It is in the map
  // before start, which may already queue its id.
  state_->requests.emplace(r.id, std::move(request));
  state_->start(r, url);
  return r.id;
}

// Neither callback runs for a cancelled request. An unknown or already delivered id does nothing,
// and an id still waiting in finished is passed over by poll.
void CurlHttp::cancel(RequestId id) {
  auto it = state_->requests.find(id);
  if (it == state_->requests.end()) return;
  state_->detach(*it->second);
  state_->requests.erase(it);
}

bool CurlHttp::busy() const {
  return !state_->requests.empty();
}

void CurlHttp::poll() {
  if (state_->requests.empty()) return;
  int running = 0;
  if (state_->multi) curl_multi_perform(state_->multi.get(), &running);
  state_->collectFinished();
  // Taken as a batch: what a callback starts or cancels is seen by the lookups below.
  const std::vector<RequestId> batch = std::move(state_->finished);
  // A moved-from vector has no promised contents, so it is emptied explicitly before callbacks can
  // queue new ids.
  state_->finished.clear();
  for (RequestId id : batch) {
    auto it = state_->requests.find(id);
    if (it == state_->requests.end()) continue;  // cancelled by an earlier callback
    // Taken out of the map before its callback runs, so the callback may change the map, or even
    // cancel its own id, while the request stays alive until deliver returns.
    std::unique_ptr<Request> r = std::move(it->second);
    state_->requests.erase(it);
    deliver(*r);
  }
}

}  // namespace platform
