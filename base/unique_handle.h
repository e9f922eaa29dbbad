#pragma once
// One owner for every Windows and COM handle: acquired into an object,
// released in one place when the object goes, moved but never copied.
//
//   UniqueHandle<Traits>  any handle; Traits names its type, its empty value
//                         and how it is released (see the traits below)
//   UniqueRegistryKey     an open registry key
//   ScopedSelection       a GDI object selected into a device context, the
//                         previous one selected back when it goes
//   ComPointer<T>         a COM interface pointer, released when it goes
#include <windows.h>

#include <utility>

namespace pixmora {

template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const { return handle_; }
    bool valid() const { return handle_ != Traits::empty(); }
    explicit operator bool() const { return valid(); }

    // Gives up ownership without releasing.
    Handle release() { return std::exchange(handle_, Traits::empty()); }
    // Releases what is held and takes `handle`.
    void reset(Handle handle = Traits::empty()) {
        const Handle old = std::exchange(handle_, handle);
        if (old != Traits::empty()) Traits::close(old);
    }
    // The address to receive a new handle from a function, after releasing
    // what is held.
    Handle* put() {
        reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::empty();
};

// Kernel object handles whose empty value is INVALID_HANDLE_VALUE (files).
struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle empty() { return INVALID_HANDLE_VALUE; }
    static void close(Handle handle) { CloseHandle(handle); }
};
using UniqueFile = UniqueHandle<FileHandleTraits>;

// An open registry key, closed with RegCloseKey.
struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle empty() { return nullptr; }
    static void close(Handle key) { RegCloseKey(key); }
};
using UniqueRegistryKey = UniqueHandle<RegistryKeyTraits>;

// A GDI object (brush, pen, font, bitmap) deleted with DeleteObject.
template <typename Object>
struct GdiObjectTraits {
    using Handle = Object;
    static Handle empty() { return nullptr; }
    static void close(Handle object) { DeleteObject(object); }
};
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;

// A GDI object selected into a device context; the object that was selected
// before goes back when this goes. `select` is SelectObject or a function of
// the same shape (a binding by name, say).
class ScopedSelection {
public:
    using SelectFunction = HGDIOBJ (*)(HDC, HGDIOBJ);
    ScopedSelection(HDC dc, HGDIOBJ object, SelectFunction select = defaultSelect)
        : dc_(dc), select_(select), previous_(dc && object ? select(dc, object) : nullptr) {}
    ~ScopedSelection() {
        if (previous_) select_(dc_, previous_);
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

    // True when the object went in.
    bool selected() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    static HGDIOBJ defaultSelect(HDC dc, HGDIOBJ object) { return SelectObject(dc, object); }
    HDC dc_;
    SelectFunction select_;
    HGDIOBJ previous_;
};

// A COM interface pointer with one reference of its own.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    // Takes over a reference the caller already holds.
    explicit ComPointer(Interface* pointer) : pointer_(pointer) {}
    ~ComPointer() { reset(); }
    ComPointer(ComPointer&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPointer& operator=(ComPointer&& other) noexcept {
        if (this != &other) reset(std::exchange(other.pointer_, nullptr));
        return *this;
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // Releases the reference held and takes over `pointer`'s.
    void reset(Interface* pointer = nullptr) {
        if (Interface* old = std::exchange(pointer_, pointer)) old->Release();
    }
    Interface* detach() { return std::exchange(pointer_, nullptr); }
    Interface** put() {
        reset();
        return &pointer_;
    }

private:
    Interface* pointer_ = nullptr;
};

}  // namespace pixmora
