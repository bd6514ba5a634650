/*
 * Resolves single ICU functions at run time on systems other than Windows, building the library's
 * file name from the compiled-in major version.
 */
#include "engine/dbf_icu.h"

#ifndef _WIN32

#include <dlfcn.h>

#include <string>

void* DbfIcuFunction(const char* library, const char* name) {
  const std::string file = std::string("libicu") + library + ".so." + DBF_ICU_TEXT(U_ICU_VERSION_MAJOR_NUM);
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);  // never closed: the functions stay valid
  return handle ? ::dlsym(handle, name) : nullptr;
}

#endif
