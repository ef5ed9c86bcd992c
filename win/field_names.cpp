/*
 * Attaches names to window handles through one COM annotation service, acquired at construction
 * and held until destruction; without it, naming reports false and clearing does nothing.
 */
#include "win/field_names.h"

#include <initguid.h>

#include <objbase.h>
#include <oleacc.h>

#include <string>

#include "win/utf16.h"

namespace decybel {

FieldNames::FieldNames() {
    const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A thread already in a multithreaded apartment makes the join fail: no CoUninitialize is owed
    // then, yet the service is still tried.
    comJoined_ = SUCCEEDED(joined);  // S_FALSE too: already joined, to be left as often
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&service_)))) {
        service_ = nullptr;
    }
}

FieldNames::~FieldNames() {
    // Released before COM is left, since CoUninitialize may unload the library behind the pointer.
    if (service_) service_->Release();
    if (comJoined_) CoUninitialize();
}

bool FieldNames::Name(HWND field, std::string_view name) {
    if (!service_) return false;
    const std::wstring wide = Widen(name);
    return SUCCEEDED(service_->SetHwndPropStr(field, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                              PROPID_ACC_NAME, wide.c_str()));
}

void FieldNames::Clear(HWND field) {
    if (!service_) return;
    MSAAPROPID name = PROPID_ACC_NAME;
    // Must address the same object and child as Name, or the annotation stays.
    service_->ClearHwndProps(field, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
}

}  // namespace decybel
