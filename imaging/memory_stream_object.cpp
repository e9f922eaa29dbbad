/*
 * Keeps encoded bytes in a movable global memory block reached through a COM stream, and wraps
 * streams so that writes grow them ahead. MemoryStreamObject holds one stream reference and the
 * block's handle: createFromBytes builds a block and a stream that frees it, attachStream adopts a
 * caller's stream and frees the block itself on the last release, and toBytes copies the block
 * out. GrowAheadStream tracks capacity_, the size set on the inner stream, and extent_, the bytes
 * written or sized; reads, seeks from the end and Stat see only the extent, and finish trims the
 * inner stream to it.
 */
#include "imaging/memory_stream_object.h"

#include <algorithm>
#include <cstring>

#include "imaging/owned_handles.h"
#include "imaging/system_api.h"

namespace pixmora {

MemoryStreamObject::~MemoryStreamObject() { release(); }

IStream* MemoryStreamObject::createFromBytes(const ByteArray& bytes, std::optional<std::size_t> size) {
    release();
    // An explicit size can only shorten the copy: size 10 over 4 bytes copies 4.
    const std::size_t count = size ? std::min(*size, bytes.size()) : bytes.size();
    // Freed here unless a stream takes it over.
    sys::UniqueGlobal block(sys::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count));
    // Without a block there is nothing to copy into and no stream to make.
    if (!block) return nullptr;
    // Empty input still gets a block and a stream, with nothing copied into them.
    if (count > 0) {
        lockedPointer = sys::GlobalLock(block.get());
        if (lockedPointer) std::memcpy(lockedPointer, bytes.data(), count);
        sys::GlobalUnlock(block.get());
        lockedPointer = nullptr;
    }
    // The stream frees the block with its last reference.
    IStream* created = nullptr;
    if (FAILED(sys::CreateStreamOnHGlobal(block.get(), TRUE, &created)) || !created) return nullptr;
    // The handle is kept as currentBlock's fallback; the stream, made with TRUE, frees the block
    // itself, so the object must not.
    globalHandle = block.release();
    stream = created;
    freesBlockOnLastRelease = false;
    return stream;
}

void MemoryStreamObject::release() {
    if (!stream) return;
    // Looked up before Release, since after the last reference the stream can no longer report its
    // block.
    const HGLOBAL block = currentBlock();
    const ULONG left = stream->Release();
    // A stream that does not free its block leaves it to the object, which may
    // free it only when no one else can reach it any more.
    if (freesBlockOnLastRelease && left == 0 && block) sys::GlobalFree(block);
    globalHandle = nullptr;
    stream = nullptr;
    freesBlockOnLastRelease = false;
}

// Prefers the block the stream reports and falls back to globalHandle when there is no stream or
// it reports none.
HGLOBAL MemoryStreamObject::currentBlock() const {
    HGLOBAL block = nullptr;
    if (stream && SUCCEEDED(sys::GetHGlobalFromStream(stream, &block)) && block) return block;
    return globalHandle;
}

// GlobalSize can exceed the size asked for, so this is the block's size, not a count of written
// bytes.
std::size_t MemoryStreamObject::getSize() const {
    const HGLOBAL block = currentBlock();
    return block ? sys::GlobalSize(block) : 0;
}

bool MemoryStreamObject::attachStream(IStream* newStream) {
    // The caller handed the object its own stream back: the object's one
    // reference stays, and releasing first would destroy the stream.
    if (newStream && newStream == stream) return currentBlock() != nullptr;
    release();
    HGLOBAL block = nullptr;
    // A stream not backed by a global block is still adopted, but with no handle the result is
    // false.
    if (newStream && FAILED(sys::GetHGlobalFromStream(newStream, &block))) block = nullptr;
    globalHandle = block;
    stream = newStream;
    freesBlockOnLastRelease = stream != nullptr;
    return globalHandle != nullptr;
}

// Copies the whole block, which is why saveImageToStream trims the growing stream with finish
// before calling this.
ByteArray MemoryStreamObject::toBytes() {
    ByteArray bytes;
    const HGLOBAL block = currentBlock();
    if (!block) return bytes;
    lockedPointer = sys::GlobalLock(block);
    if (lockedPointer) {
        const std::size_t count = sys::GlobalSize(block);
        const auto* first = static_cast<const std::uint8_t*>(lockedPointer);
        bytes.assign(first, first + count);
    }
    sys::GlobalUnlock(block);
    lockedPointer = nullptr;
    return bytes;
}

namespace {

// The first step of growth, and growth by half the size at least after it.
constexpr std::uint64_t kFirstGrowth = 1u << 20;

}  // namespace

// Null for a null inner stream, so callers test the result before use.
GrowAheadStream* GrowAheadStream::create(IStream* inner) { return inner ? new GrowAheadStream(inner) : nullptr; }

GrowAheadStream::GrowAheadStream(IStream* inner) : inner_(inner) {
    inner_->AddRef();
    STATSTG statistics{};
    // Both start at the inner stream's size, so bytes already in it count as written.
    if (SUCCEEDED(inner_->Stat(&statistics, STATFLAG_NONAME))) capacity_ = extent_ = statistics.cbSize.QuadPart;
}

GrowAheadStream::~GrowAheadStream() { inner_->Release(); }

// Cuts the room grown ahead: extent 300 KiB in a 1 MiB capacity sets the inner size to 300 KiB;
// without it toBytes would return the room ahead as well.
bool GrowAheadStream::finish() {
    if (capacity_ == extent_) return true;
    ULARGE_INTEGER size;
    size.QuadPart = extent_;
    if (FAILED(inner_->SetSize(size))) return false;
    capacity_ = extent_;
    return true;
}

std::uint64_t GrowAheadStream::position() {
    LARGE_INTEGER zero{};
    ULARGE_INTEGER now{};
    // A failed seek reports 0, so Read and Write then reckon from the start.
    return SUCCEEDED(inner_->Seek(zero, STREAM_SEEK_CUR, &now)) ? now.QuadPart : 0;
}

HRESULT GrowAheadStream::QueryInterface(REFIID riid, void** object) {
    // Hands out this one object for IUnknown, ISequentialStream and IStream, adding a reference as
    // COM requires.
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream) || IsEqualIID(riid, IID_IStream)) {
        *object = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG GrowAheadStream::AddRef() { return ++references_; }

ULONG GrowAheadStream::Release() {
    const ULONG left = --references_;
    // The object deletes itself at zero references, and its destructor drops the reference on
    // inner.
    if (left == 0) delete this;
    return left;
}

HRESULT GrowAheadStream::Read(void* buffer, ULONG count, ULONG* read) {
    // The room grown ahead is not part of the stream: reading stops at the extent.
    const std::uint64_t at = position();
    // Extent 100, position 90, count 50 allows 10 bytes; at or past 100 none are allowed and the
    // call succeeds with 0 read.
    const ULONG allowed = at >= extent_ ? 0 : static_cast<ULONG>(std::min<std::uint64_t>(count, extent_ - at));
    ULONG done = 0;
    const HRESULT result = allowed ? inner_->Read(buffer, allowed, &done) : S_OK;
    if (read) *read = done;
    return result;
}

HRESULT GrowAheadStream::Write(const void* buffer, ULONG count, ULONG* written) {
    const std::uint64_t end = position() + count;
    if (end > capacity_) {
        ULARGE_INTEGER grown;
        // Capacity 0 writing 4 KiB grows to 1 MiB; capacity 1 MiB writing past it grows to at
        // least 1.5 MiB, so many small writes cause few reallocations.
        grown.QuadPart = std::max({end, capacity_ + capacity_ / 2, kFirstGrowth});
        if (FAILED(inner_->SetSize(grown))) {
            // Without room ahead the inner stream grows by itself, only slower.
            grown.QuadPart = end;
            if (FAILED(inner_->SetSize(grown))) return STG_E_MEDIUMFULL;
        }
        capacity_ = grown.QuadPart;
    }
    ULONG done = 0;
    const HRESULT result = inner_->Write(buffer, count, &done);
    if (written) *written = done;
    // Only bytes written count: position 10, count 100, done 60 gives 110 minus 40, so extent at
    // least 70; here the extent never shrinks.
    extent_ = std::max(extent_, end - (count - done));
    return result;
}

HRESULT GrowAheadStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    if (origin == STREAM_SEEK_END) {
        // From the end the user knows, not from the end of the room grown ahead.
        const std::int64_t target = static_cast<std::int64_t>(extent_) + move.QuadPart;
        if (target < 0) return STG_E_INVALIDFUNCTION;
        move.QuadPart = target;
        origin = STREAM_SEEK_SET;
    }
    // Other origins pass straight through, so positions past extent_ are reachable and a later
    // write there raises extent_.
    return inner_->Seek(move, origin, position);
}

// Growing raises capacity_ only when needed; shrinking lowers extent_ alone and leaves the inner
// size until finish.
HRESULT GrowAheadStream::SetSize(ULARGE_INTEGER size) {
    if (size.QuadPart > capacity_) {
        const HRESULT result = inner_->SetSize(size);
        if (FAILED(result)) return result;
        capacity_ = size.QuadPart;
    }
    extent_ = size.QuadPart;
    return S_OK;
}

// Copies through this stream's own Read in 64 KiB steps, so copying stops at extent_, at the end
// of data or at a short write.
HRESULT GrowAheadStream::CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
    if (!target) return STG_E_INVALIDPOINTER;
    std::uint64_t copied = 0;
    HRESULT result = S_OK;
    std::uint8_t buffer[65536];
    while (copied < count.QuadPart) {
        ULONG got = 0;
        result =
            Read(buffer, static_cast<ULONG>(std::min<std::uint64_t>(sizeof buffer, count.QuadPart - copied)), &got);
        if (FAILED(result) || got == 0) break;
        ULONG put = 0;
        result = target->Write(buffer, got, &put);
        copied += put;
        if (FAILED(result) || put < got) break;
    }
    // Both counters report the bytes the target accepted.
    if (read) read->QuadPart = copied;
    if (written) written->QuadPart = copied;
    return FAILED(result) ? result : S_OK;
}

HRESULT GrowAheadStream::Commit(DWORD flags) { return inner_->Commit(flags); }
HRESULT GrowAheadStream::Revert() { return inner_->Revert(); }

HRESULT GrowAheadStream::LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) {
    return inner_->LockRegion(offset, count, type);
}

HRESULT GrowAheadStream::UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) {
    return inner_->UnlockRegion(offset, count, type);
}

HRESULT GrowAheadStream::Stat(STATSTG* statistics, DWORD flags) {
    const HRESULT result = inner_->Stat(statistics, flags);
    // cbSize shows extent_, so callers never see the room grown ahead.
    if (SUCCEEDED(result) && statistics) statistics->cbSize.QuadPart = extent_;
    return result;
}

HRESULT GrowAheadStream::Clone(IStream** copy) {
    // No clone is offered; the out pointer is cleared before the failure is returned.
    if (copy) *copy = nullptr;
    return E_NOTIMPL;
}

}  // namespace pixmora
