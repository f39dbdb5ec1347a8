// The GET itself, on libcurl; run by the fetch helper, never in the client's process.
#pragma once

#include "platform/fetch_wire.h"

// Starts libcurl; once, before the first CurlFetch.
bool StartCurl();

// GETs the request's address with its own handle: http and https only, at most
// kMaxRedirects redirects (to http or https), proxy settings from the environment,
// certificates verified, no extra headers, at most kMaxReplyBytes of body. With a
// same-origin address, neither the address nor the final one may leave its origin
// (the first is checked before anything is sent).
CFetchReply CurlFetch(const CFetchRequest& request);
