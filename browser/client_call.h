// The script-visible object behind window.external, as the browser host sees it: names
// are looked up to dispatch ids, then invoked with the call's arguments. The base class
// exposes nothing.
#pragma once

#include <string>

#include "browser/variant.h"

class ClientCall {
 public:
  virtual ~ClientCall();
  // Case-sensitive name look-up; E_NOTIMPL when the object has no such method.
  virtual HRESULT GetIDsOfNames(const std::string& name, DISPID& id);
  // Runs the method; script gets no return value.
  virtual HRESULT Invoke(DISPID id, const DispParams& params);
};
