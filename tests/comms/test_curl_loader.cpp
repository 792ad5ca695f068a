#include <gtest/gtest.h>

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace {

bool LibcurlLoaded()
{
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libcurl")) *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

// A process of its own, as the transfers of other tests load the library into this one.
void LoadedOnlyByTheFirstTransfer()
{
    if (LibcurlLoaded()) std::exit(1);
    CURL* h = curl_easy_init();
    if (!h || !LibcurlLoaded()) std::exit(2);
    // Each kind of option value reaches the library as it was given: a long, a text, a
    // function and a size; an option the library does not know is refused by it.
    char error[CURL_ERROR_SIZE] = {};
    if (curl_easy_setopt(h, CURLOPT_TIMEOUT, 5L) != CURLE_OK) std::exit(3);
    if (curl_easy_setopt(h, CURLOPT_URL, "file:///nonexistent/qv-curl-loader") != CURLE_OK) std::exit(4);
    if (curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error) != CURLE_OK) std::exit(5);
    const curl_write_callback write = [](char*, size_t size, size_t count, void*) { return size * count; };
    if (curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, write) != CURLE_OK) std::exit(6);
    if (curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(1) << 40) != CURLE_OK) std::exit(7);
    if (curl_easy_setopt(h, static_cast<CURLoption>(CURLOPTTYPE_LONG + 9999), 1L) == CURLE_OK) std::exit(8);
    // The transfer fails as the library says, and its information comes back through pointers.
    if (curl_easy_perform(h) != CURLE_FILE_COULDNT_READ_FILE || std::strlen(error) == 0) std::exit(9);
    char* url = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &url) != CURLE_OK || !url ||
        std::strcmp(url, "file:///nonexistent/qv-curl-loader") != 0)
        std::exit(10);
    curl_slist* list = curl_slist_append(nullptr, "NOOP");
    if (!list || std::strcmp(list->data, "NOOP") != 0) std::exit(11);
    curl_slist_free_all(list);
    curl_easy_cleanup(h);
    if (std::strcmp(curl_easy_strerror(CURLE_OK), "No error") != 0) std::exit(12);
    std::exit(0);
}

} // namespace

TEST(CurlLoaderDeathTest, TheLibraryIsLoadedByTheFirstTransferAndTakesEveryKindOfValue)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoadedOnlyByTheFirstTransfer(), testing::ExitedWithCode(0), "");
}
