// A test's stand-in for a platform function: the calls that this program's own code makes through its
// import of Function go to Replacement until the patch ends (the platform's own calls are untouched).
#pragma once

#include <windows.h>

class ImportPatch {
 public:
  ImportPatch(const char* Module, const char* Function, void* Replacement) {
    original_ = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(Module), Function));
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IAT];
    auto** slots = reinterpret_cast<void**>(base + imports.VirtualAddress);
    for (size_t i = 0; original_ && i < imports.Size / sizeof(void*); ++i)
      if (slots[i] == original_) slot_ = &slots[i];
    Write(Replacement);
  }
  ~ImportPatch() { Write(original_); }
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  bool Patched() const { return slot_ != nullptr; }
  // The platform's function, for a replacement that passes a call on.
  void* Original() const { return original_; }

 private:
  void Write(void* value) {
    DWORD access = 0;
    if (!slot_ || !VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &access)) return;
    *slot_ = value;
    VirtualProtect(slot_, sizeof *slot_, access, &access);
  }
  void** slot_ = nullptr;
  void* original_ = nullptr;
};
