/*
 * Gives windows their accessible names through the system's annotation service, started only on
 * demand. Name and Clear keep the list of windows and texts whether or not the service runs. The
 * first Serve loads ole32, creates the service and hands it the names kept so far; from then on
 * Name and Clear pass each change on at once. The destructor goes backwards: annotations, service,
 * COM, library.
 */
#include "win/field_names.h"

#include <initguid.h>

#include <objbase.h>
#include <oleacc.h>

#include <algorithm>

#include "win/utf16.h"

namespace decybel {

namespace {

// COM's entry points, looked up in ole32 when the service starts: linked, ole32 and what it
// brings along would load with the program.
using CoInitializeExProc = HRESULT(WINAPI*)(void*, DWORD);
using CoCreateInstanceProc = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using CoUninitializeProc = void(WINAPI*)();

template <class Proc>
Proc Entry(HMODULE module, const char* name) {
    // A missing export stays null through both casts, so callers test the result before calling
    // it.
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void Annotate(IAccPropServices* service, HWND field, const std::wstring& name) {
    service->SetHwndPropStr(field, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                            name.c_str());
}

void TakeBack(IAccPropServices* service, HWND field) {
    MSAAPROPID name = PROPID_ACC_NAME;
    service->ClearHwndProps(field, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
}

}  // namespace

FieldNames::~FieldNames() {
    if (service_) {
        for (const auto& [field, name] : names_) TakeBack(service_, field);
        service_->Release();
    }
    // Only a successful CoInitializeEx is balanced, and only after the service is released.
    if (comJoined_) {
        if (const auto uninitialize = Entry<CoUninitializeProc>(ole32_, "CoUninitialize"))
            uninitialize();
    }
    if (ole32_) FreeLibrary(ole32_);
}

void FieldNames::Name(HWND field, std::string_view name) {
    std::wstring wide = Widen(name);
    if (service_) Annotate(service_, field, wide);
    const auto kept = std::find_if(names_.begin(), names_.end(),
                                   [field](const auto& named) { return named.first == field; });
    // One entry per window: naming a field again replaces its text.
    if (kept == names_.end()) {
        names_.emplace_back(field, std::move(wide));
    } else {
        kept->second = std::move(wide);
    }
}

void FieldNames::Clear(HWND field) {
    const auto kept = std::find_if(names_.begin(), names_.end(),
                                   [field](const auto& named) { return named.first == field; });
    if (kept == names_.end()) return;
    if (service_) TakeBack(service_, field);
    names_.erase(kept);
}

bool FieldNames::Serve() {
    // One attempt only: after a failure later calls return false without trying again, and names
    // are merely kept.
    if (started_) return service_ != nullptr;
    started_ = true;
    ole32_ = LoadLibraryW(L"ole32.dll");
    if (!ole32_) return false;
    const auto initialize = Entry<CoInitializeExProc>(ole32_, "CoInitializeEx");
    const auto create = Entry<CoCreateInstanceProc>(ole32_, "CoCreateInstance");
    if (!initialize || !create) return false;
    // A failure here, as when the thread already uses another COM mode, does not stop the creation
    // below.
    comJoined_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));  // S_FALSE too
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void**>(&service_)))) {
        service_ = nullptr;
        return false;
    }
    for (const auto& [field, name] : names_) Annotate(service_, field, name);
    return true;
}

}  // namespace decybel
