#pragma once
// The GDI+ status of the most recent GDI+ call a toolkit operation made on
// this thread, read right after the call. Each thread has its own, so that
// pictures decoded or encoded on worker threads never mix up the statuses.
namespace pixmora {

extern thread_local int lastStatus;

// Stores a GDI+ status in lastStatus and tells whether it is Ok.
inline bool storeStatus(int status) {
    lastStatus = status;
    return status == 0;
}

}  // namespace pixmora
