// ICU, loaded when the engine first needs it (text order, OEM tables) rather
// than when a program starts: a program that never orders texts or
// translates OEM texts, such as most runs of the command-line tools, starts
// without loading ICU's libraries. Not on Windows, where the system serves.
//
//   using Open = decltype(&ucol_open);
//   static const auto open = reinterpret_cast<Open>(DbfIcuFunction("i18n", DBF_ICU_NAME(ucol_open)));
#pragma once

#ifndef _WIN32

#include <unicode/uvernum.h>

#define DBF_ICU_TEXT_OF(x) #x
#define DBF_ICU_TEXT(x) DBF_ICU_TEXT_OF(x)
// The name ICU exports function f by (its headers add the version: "ucol_open_72").
#define DBF_ICU_NAME(f) DBF_ICU_TEXT(f)

// The address of the function exported as name by ICU's library "uc" or
// "i18n" of the version the engine was built with, the library loaded on the
// first call and kept for the life of the process; nullptr when the library
// or the function cannot be had. Thread-safe; callers keep the address.
void* DbfIcuFunction(const char* library, const char* name);

#endif
