/*
 * Runs HTTP GETs through a libcurl bound at run time, with one multi handle per client. Get
 * prepares a transfer and files it under a new id even when its setup failed. Poll drops transfers
 * whose owner is gone, moves failed setups and completed transfers out of the map, and calls back
 * last. The map owns each waiting Transfer while curl holds raw pointers into it, so Release must
 * detach the easy handle before the Transfer is destroyed.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/LoadedLibrary.h"
#include "platform/Object.h"
#include "platform/ObjectRegistry.h"

namespace lumo {

namespace {

// libcurl, loaded with the first client and set up once.
struct Curl {
    LoadedLibrary lib{"libcurl.so.4", "libcurl-gnutls.so.4"};
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    bool ready = false;

    Curl() {
        lib.Bind(global_init, "curl_global_init");
        lib.Bind(easy_init, "curl_easy_init");
        lib.Bind(easy_cleanup, "curl_easy_cleanup");
        lib.Bind(easy_setopt, "curl_easy_setopt");
        lib.Bind(easy_getinfo, "curl_easy_getinfo");
        lib.Bind(easy_strerror, "curl_easy_strerror");
        lib.Bind(multi_init, "curl_multi_init");
        lib.Bind(multi_cleanup, "curl_multi_cleanup");
        lib.Bind(multi_add_handle, "curl_multi_add_handle");
        lib.Bind(multi_remove_handle, "curl_multi_remove_handle");
        lib.Bind(multi_perform, "curl_multi_perform");
        lib.Bind(multi_info_read, "curl_multi_info_read");
        // The order matters: global_init is called only once lib.ok() holds, as the pointer starts
        // out null.
        ready = lib.ok() && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
};

// Null when libcurl is not on this machine: every request then fails with "could not start".
Curl* Lib() {
    // The static makes the load happen once, on the first call. A failure is remembered too, so
    // later calls return the same null without another try.
    static Curl* curl = [] {
        static Curl c;
        return c.ready ? &c : nullptr;
    }();
    return curl;
}

// A request without an owner is never gone. An id that no longer resolves counts the same as an
// object marked destroyed.
bool Gone(ObjectId owner) {
    if (owner.IsNone()) return false;
    Object* o = ObjectRegistry::Resolve(owner);
    return !o || o->IsDestroyed();
}

}  // namespace

struct HttpClient::Impl {
    // Held by unique_ptr because curl keeps addresses inside it (the private pointer, the write
    // target, errbuf). Moving the owning pointer from the map to another list leaves the object
    // itself in place.
    struct Transfer {
        uint64_t id = 0;
        CURL* easy = nullptr;
        Callback done;
        ObjectId owner;
        size_t maxBytes = 0;
        std::string body;
        bool tooLarge = false;
        std::string setupError;  // set when the transfer could not be started at all
        char errbuf[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    uint64_t lastId = 0;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Tested before appending, so body never grows past maxBytes. With the default 262144, a
        // body of 260000 and a chunk of 4000 would make 264000 and stop the transfer, while a
        // response of exactly 262144 bytes passes. This also covers a response that did not
        // announce its length.
        if (t->body.size() + n > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t->body.append(data, n);
        return n;
    }

    void Release(Transfer& t) {
        // A null handle means setup never got that far or the handle was already released, so a
        // second call does nothing. The easy handle must leave the multi before it is cleaned up.
        if (!t.easy) return;
        Lib()->multi_remove_handle(multi, t.easy);
        Lib()->easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // Returns the reason for a failure, or an empty string once the transfer is queued. After a
    // failure t.easy may still be set, and Get releases it.
    std::string Setup(Transfer& t, const std::string& url, const Options& o) {
        // Also covers a missing libcurl: multi is then null, so Lib() is not dereferenced below.
        if (!multi) return "the HTTP client could not start";
        t.easy = Lib()->easy_init();
        if (!t.easy) return "the HTTP client could not start";
        CURL* e = t.easy;
        bool ok = true;
        // One rejected option turns ok false for good, so a request never starts with a limit or a
        // TLS check left unset.
        auto set = [&](CURLcode c) { ok = ok && c == CURLE_OK; };
        const auto setopt = Lib()->easy_setopt;
        set(setopt(e, CURLOPT_URL, url.c_str()));
        set(setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&t)));
        set(setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write));
        set(setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(&t)));
        set(setopt(e, CURLOPT_ERRORBUFFER, t.errbuf));
        set(setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(setopt(e, CURLOPT_HTTPGET, 1L));
        // Web requests only: no file://, no other protocol curl happens to know.
        set(setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        // A redirect is followed to https only: an https request never ends on plain http.
        set(setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
        set(setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
        set(setopt(e, CURLOPT_MAXREDIRS, 3L));
        set(setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        set(setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        set(setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs));
        set(setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs));
        set(setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBytes)));
        // The own machine is never reached through a proxy.
        set(setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1"));
        set(setopt(e, CURLOPT_USERAGENT, "Lumo"));
        if (!ok) return "the request could not be set up";
        if (Lib()->multi_add_handle(multi, e) != CURLM_OK) return "the request could not be queued";
        return "";
    }

    static Result Finish(Transfer& t, CURLcode code) {
        Result r;
        Lib()->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (code != CURLE_OK) {
            // A stop made by Write reaches curl as a plain write error, so tooLarge tells it
            // apart. CURLE_FILESIZE_EXCEEDED is curl's own refusal under the same limit.
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                r.error = "response larger than " + std::to_string(t.maxBytes) + " bytes";
            } else {
                r.error = Lib()->easy_strerror(code);
                if (t.errbuf[0]) r.error += std::string(": ") + t.errbuf;
            }
        } else if (r.status < 200 || r.status > 299) {
            r.error = "HTTP " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body = std::move(t.body);
        }
        return r;
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // Without libcurl multi stays null, and each Get then records a setup error instead of
    // starting.
    if (Lib()) impl_->multi = Lib()->multi_init();
}

HttpClient::~HttpClient() {
    // Easy handles go before the multi they belong to. Transfers still waiting are dropped without
    // a callback.
    for (auto& [id, t] : impl_->transfers) impl_->Release(*t);
    if (impl_->multi) Lib()->multi_cleanup(impl_->multi);
}

uint64_t HttpClient::Get(const std::string& url, Callback done, Options options, ObjectId owner) {
    auto t = std::make_unique<Impl::Transfer>();
    // Ids start at 1 and are not reused, so 0 never names a request.
    t->id = ++impl_->lastId;
    t->done = std::move(done);
    t->owner = owner;
    t->maxBytes = options.maxBytes;
    t->setupError = impl_->Setup(*t, url, options);
    // The half-made handle goes now, but the transfer is still stored, so that the caller hears of
    // the failure from Poll like any other result.
    if (!t->setupError.empty()) impl_->Release(*t);
    const uint64_t id = t->id;
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

void HttpClient::Cancel(uint64_t id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return;
    impl_->Release(*it->second);
    impl_->transfers.erase(it);
}

bool HttpClient::IsPending(uint64_t id) const {
    return impl_->transfers.count(id) != 0;
}

size_t HttpClient::PendingCount() const {
    return impl_->transfers.size();
}

void HttpClient::Poll() {
    auto& transfers = impl_->transfers;
    if (transfers.empty()) return;

    // Runs before any network work, so an abandoned request costs no further traffic.
    for (auto it = transfers.begin(); it != transfers.end();) {
        if (Gone(it->second->owner)) {
            impl_->Release(*it->second);
            it = transfers.erase(it);
        } else {
            ++it;
        }
    }

    // Finished transfers leave the map before any callback runs, so a callback can change the map
    // without upsetting these loops, and its own request no longer counts as pending. Owners are
    // checked again just before each call because an earlier callback may have destroyed them.
    std::vector<std::pair<std::unique_ptr<Impl::Transfer>, Result>> finished;
    for (auto it = transfers.begin(); it != transfers.end();) {
        if (!it->second->setupError.empty()) {
            Result r;
            r.error = it->second->setupError;
            finished.emplace_back(std::move(it->second), std::move(r));
            it = transfers.erase(it);
        } else {
            ++it;
        }
    }

    if (impl_->multi) {
        int running = 0;
        Lib()->multi_perform(impl_->multi, &running);
        int queued = 0;
        while (CURLMsg* msg = Lib()->multi_info_read(impl_->multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            // Brings back the Transfer pointer that Setup stored with CURLOPT_PRIVATE.
            Lib()->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = static_cast<Impl::Transfer*>(priv);
            auto it = transfers.find(t->id);
            if (it == transfers.end()) continue;
            // Finish must come before Release: it needs the easy handle for the status, and msg is
            // no longer valid once that handle is removed from the multi.
            Result r = Impl::Finish(*t, msg->data.result);
            impl_->Release(*t);
            finished.emplace_back(std::move(it->second), std::move(r));
            transfers.erase(it);
        }
    }

    // Callbacks run last: they may start or cancel requests.
    for (auto& [t, r] : finished)
        if (t->done && !Gone(t->owner)) t->done(r);
}

}  // namespace lumo
