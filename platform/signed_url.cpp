/*
 * Joins the platform fields into request addresses, adding an MD5 digest to the signed kind. An
 * unknown type or an empty digest gives an empty address.
 */
#include "platform/signed_url.h"

#include "platform/ccommon.h"

std::string BuildSignedUrl(const PlatformFields& fields, int nType) {
  if (nType != 1 && nType != 2) {
    return {};
  }
  const std::string typeDigit(1, static_cast<char>('0' + nType));
  // The digest depends on this exact order; the key in sign enters only here, and the address
  // carries the digest instead.
  const std::string digestInput = fields.platform + fields.gkey + fields.skey + typeDigit + "#" + fields.sign;
  Ccommon common;
  const std::string digest = common.GetMD5(digestInput.c_str());
  if (digest.empty()) {
    return {};
  }
  return fields.urlplatform + "?platform=" + fields.platform + "&gkey=" + fields.gkey + "&skey=" + fields.skey +
         "&type=" + typeDigit + "&sign=" + digest;
}

std::string BuildServerNameUrl(const std::string& urlplatform, const std::string& serverNumber) {
  return urlplatform + serverNumber;
}
