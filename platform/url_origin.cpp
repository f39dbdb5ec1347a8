/*
 * Has libcurl parse both addresses, rebuilds scheme, host and port of each as one text and
 * compares the texts; an address that does not parse matches nothing, not even itself.
 */
#include "platform/url_origin.h"

#include <curl/curl.h>

#include <memory>
#include <optional>

namespace {

struct UrlDeleter {
  void operator()(CURLU* pUrl) const { curl_url_cleanup(pUrl); }
};

std::optional<std::string> Part(CURLU* pUrl, CURLUPart part, unsigned int nFlags) {
  char* szPart = nullptr;
  if (curl_url_get(pUrl, part, &szPart, nFlags) != CURLUE_OK) {
    return std::nullopt;
  }
  // libcurl allocates the part, so it is copied before being given back with curl_free.
  std::string text(szPart);
  curl_free(szPart);
  return text;
}

std::optional<std::string> Origin(const std::string& url) {
  std::unique_ptr<CURLU, UrlDeleter> pUrl(curl_url());
  if (!pUrl || curl_url_set(pUrl.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  const auto scheme = Part(pUrl.get(), CURLUPART_SCHEME, 0);
  const auto host = Part(pUrl.get(), CURLUPART_HOST, 0);
  // With this flag an http address without a port compares equal to the same one written with port
  // 80.
  const auto port = Part(pUrl.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host) {
    return std::nullopt;
  }
  return *scheme + "://" + *host + ":" + port.value_or("");
}

}  // namespace

bool HaveSameOrigin(const std::string& first, const std::string& second) {
  const auto firstOrigin = Origin(first);
  const auto secondOrigin = Origin(second);
  return firstOrigin && secondOrigin && *firstOrigin == *secondOrigin;
}
