/*
 * Refuses look-ups and calls with E_NOTIMPL unless a derived class overrides them.
 */
#include "browser/client_call.h"

ClientCall::~ClientCall() = default;

HRESULT ClientCall::GetIDsOfNames(const std::string&, DISPID&) { return E_NOTIMPL; }

HRESULT ClientCall::Invoke(DISPID, const DispParams&) { return E_NOTIMPL; }
