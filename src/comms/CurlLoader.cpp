// libcurl's entry points the transfers use, defined here and passed on to the library, which is
// loaded the first time one of them is called. libcurl brings some twenty-five libraries with
// it (TLS, Kerberos, LDAP, SSH...); linked to the program, every start paid for loading and
// relocating them, although most sessions never mail or synchronise. The program is therefore
// not linked to libcurl: these definitions stand in for it, with its own declarations.
// The headers' checking macros would stand in for the definitions below.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>

namespace {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    bool ready = false;
};

template <typename F>
bool Find(void* library, const char* name, F& entry)
{
    entry = reinterpret_cast<F>(dlsym(library, name));
    return entry != nullptr;
}

// Loaded once, by whichever thread comes first; kept for the life of the program, as the
// handles and lists it gives out may live as long.
const CurlLibrary& Library()
{
    static const CurlLibrary library = [] {
        CurlLibrary l;
        // The library's interface version since 2006: the one the headers describe.
        void* so = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!so) return l;
        l.ready = Find(so, "curl_global_init", l.globalInit) && Find(so, "curl_easy_init", l.easyInit) &&
                  Find(so, "curl_easy_setopt", l.easySetopt) && Find(so, "curl_easy_perform", l.easyPerform) &&
                  Find(so, "curl_easy_getinfo", l.easyGetinfo) && Find(so, "curl_easy_cleanup", l.easyCleanup) &&
                  Find(so, "curl_easy_strerror", l.easyStrerror) && Find(so, "curl_slist_append", l.slistAppend) &&
                  Find(so, "curl_slist_free_all", l.slistFreeAll);
        return l;
    }();
    return library;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    const CurlLibrary& l = Library();
    return l.ready ? l.globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void)
{
    const CurlLibrary& l = Library();
    return l.ready ? l.easyInit() : nullptr;
}

// The value's type follows from the option's number, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    const CurlLibrary& l = Library();
    if (!l.ready || !handle) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result = CURLE_BAD_FUNCTION_ARGUMENT;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = l.easySetopt(handle, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = l.easySetopt(handle, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = l.easySetopt(handle, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = l.easySetopt(handle, option, va_arg(args, curl_off_t));
    else
        result = l.easySetopt(handle, option, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* handle)
{
    const CurlLibrary& l = Library();
    return l.ready && handle ? l.easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every kind of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    const CurlLibrary& l = Library();
    if (!l.ready || !handle) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    const CURLcode result = l.easyGetinfo(handle, info, va_arg(args, void*));
    va_end(args);
    return result;
}

void curl_easy_cleanup(CURL* handle)
{
    const CurlLibrary& l = Library();
    if (l.ready && handle) l.easyCleanup(handle);
}

const char* curl_easy_strerror(CURLcode code)
{
    const CurlLibrary& l = Library();
    return l.ready ? l.easyStrerror(code) : "libcurl (libcurl.so.4) could not be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    const CurlLibrary& l = Library();
    return l.ready ? l.slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list)
{
    const CurlLibrary& l = Library();
    if (l.ready && list) l.slistFreeAll(list);
}

} // extern "C"
