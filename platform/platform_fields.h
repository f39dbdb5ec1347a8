// The configuration texts that the platform requests are made of (section `global`).
#pragma once

#include <string>

// Plain copies of the configured texts, so the requests do not depend on how the
// configuration is stored. `sign` is the signing key: it only ever enters the digest,
// it is never sent, printed or logged.
struct PlatformFields {
  std::string urlplatform;
  std::string platform;
  std::string gkey;
  std::string skey;
  std::string sign;
};
