#pragma once

#include <string>
#include <string_view>

/// The handle of no library.
extern void* const DLIB_NONE;

/// DLIB_NONE, and a debug line with the reason, when the library cannot be loaded.
void* OpenDynamicLib(const char* fileName);

/// 0 when the library was closed.
int CloseDynamicLib(void* handle);
void* GetFnAddress(void* handle, const char* symbolName);

/// "foo" for "/usr/lib/libfoo.so.1".
std::string GetLibName(std::string_view path);
