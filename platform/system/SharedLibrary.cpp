/*
 * Wraps dlopen and dlsym around one handle, which is set by the first successful Open and never
 * closed here; Find yields null until then.
 */
#include "platform/system/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/log/Log.h"

namespace engine {

bool SharedLibrary::Open() {
  if (handle_) return true;
  // RTLD_NOW resolves every function at load, so an unresolved one fails here and not at its first
  // call.
  handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
  if (handle_) return true;
  const char* reason = ::dlerror();
  error_ = std::string(soname_) + " can't be loaded: " + (reason ? reason : "not found");
  Log::Warning(tag_ + error_);
  return false;
}

bool SharedLibrary::InProcess() const {
  if (handle_) return true;
  void* present = ::dlopen(soname_, RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD still adds a reference when the library is present; this gives it back.
  if (present) ::dlclose(present);
  return present != nullptr;
}

void* SharedLibrary::Find(const char* name) const {
  void* symbol = handle_ ? ::dlsym(handle_, name) : nullptr;
  if (!symbol && handle_) Log::Warning(std::string(tag_) + soname_ + " has no " + name);
  return symbol;
}

}  // namespace engine
