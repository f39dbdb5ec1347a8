// Addresses of the platform requests: the signed user-name (type 1) and GS chat
// (type 2) addresses, and the unsigned server-name address.
#pragma once

#include <string>

#include "platform/platform_fields.h"

// The sign is the lowercase hex MD5 of platform, gkey, skey and the type digit written
// together, then "#" and the signing key. The address is `urlplatform` followed by
// "?platform=..&gkey=..&skey=..&type=N&sign=<digest>", every value inserted as stored
// (no percent-encoding, no separator added). Returns the empty text for a type other
// than 1 or 2, or when no digest could be made. Nothing is cut: long fields give a
// long address rather than a wrong one.
std::string BuildSignedUrl(const PlatformFields& fields, int nType);

// `urlplatform` followed directly by the server number; `urlplatform` alone when the
// number is empty.
std::string BuildServerNameUrl(const std::string& urlplatform, const std::string& serverNumber);
