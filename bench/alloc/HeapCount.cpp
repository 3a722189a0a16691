// A malloc interposer for the memory measurement: preloaded into one benchmark process, it counts
// every live heap block by the code address that asked for it (the caller of malloc or of
// operator new), and on request sorts those addresses into our code, the GL driver's and the
// runtimes' by the library each lies in. Nothing here runs in the game itself.
//
// Each block carries a 32-byte header in front of what the caller gets: its size, its caller's
// slot and how far the header sits from the start of the underlying block (for aligned blocks).
// A block without the header's mark (one the dynamic loader made before the counter was in place)
// is handed to the C library untouched.
#include <dlfcn.h>
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "bench/alloc/HeapOwners.h"

extern "C" {
// The C library's own entry points. The functions below replace malloc and free, so calling those
// names from here would come straight back into the counter.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Written into each counted block's header and cleared on release; Counted compares against it.
constexpr uint64_t Mark = 0x74617672696e4850ull;
// A multiple of 16, so stepping over the header keeps the 16-byte alignment of the underlying
// block.
constexpr size_t HeaderBytes = 32;

struct Header {
    // The bytes the caller asked for, without the header; Release subtracts the same number.
    uint64_t size;
    // Index into slots, kept so that a release needs no search and is charged to the caller that
    // allocated.
    uint32_t slot;
    uint32_t offset;  // from the underlying block's start to this header
    uint64_t mark;
    uint64_t unused;
};
// HeaderOf steps back by HeaderBytes, so the struct must fill exactly that: 8 + 4 + 4 + 8 + 8 =
// 32.
static_assert(sizeof(Header) == HeaderBytes);

// Live bytes by caller: an open-addressed table that never removes a caller. Slot 0 takes the
// callers that find no room.
constexpr size_t Slots = 1 << 16;
// Limits the search, so a crowded table costs at most this many steps per allocation.
constexpr size_t Probes = 64;
// A caller of 0 marks a free slot. Once claimed, a slot keeps its caller even when its counts fall
// to zero.
struct Slot {
    std::atomic<uintptr_t> caller{0};
    std::atomic<int64_t> live{0};
    std::atomic<int64_t> blocks{0};
};
Slot slots[Slots];

// Finds or claims the slot for a caller without a lock. The shift by 48 leaves the product's top
// 16 bits, 0 to 65535, which matches the number of slots.
uint32_t SlotOf(uintptr_t caller) {
    size_t h = static_cast<size_t>((caller >> 2) * 0x9E3779B97F4A7C15ull) >> 48;
    for (size_t i = 0; i < Probes; ++i) {
        // The mask wraps the search round: from 65535 it goes on to 0, which is skipped, and then
        // to 1.
        const size_t s = (h + i) & (Slots - 1);
        if (s == 0) continue;
        uintptr_t seen = slots[s].caller.load(std::memory_order_relaxed);
        if (seen == caller) return static_cast<uint32_t>(s);
        // A failed exchange loads the winner's address into seen. If another thread has just
        // claimed the slot for this same caller, the test below accepts it; without that the
        // caller would take a second slot.
        if (seen == 0 && slots[s].caller.compare_exchange_strong(seen, caller))
            return static_cast<uint32_t>(s);
        if (seen == caller) return static_cast<uint32_t>(s);
    }
    return 0;
}

Header* HeaderOf(void* user) {
    return reinterpret_cast<Header*>(static_cast<char*>(user) - HeaderBytes);
}

// Writes the header, adds the block to its caller's counts and returns the address just past the
// header. A null base passes through uncounted, so a failed allocation leaves the totals alone.
void* Finish(void* base, size_t offset, size_t size, const void* caller) {
    if (!base) return nullptr;
    auto* header = reinterpret_cast<Header*>(static_cast<char*>(base) + offset);
    const uint32_t slot = SlotOf(reinterpret_cast<uintptr_t>(caller));
    *header = {size, slot, static_cast<uint32_t>(offset), Mark, 0};
    // Relaxed order is enough, because the counters are plain sums and no other data is published
    // through them.
    slots[slot].live.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    slots[slot].blocks.fetch_add(1, std::memory_order_relaxed);
    return reinterpret_cast<char*>(header) + HeaderBytes;
}

void* Allocate(size_t size, const void* caller) {
    // Without this test a size near SIZE_MAX would wrap to a small request once the header is
    // added.
    if (size > SIZE_MAX - HeaderBytes) return nullptr;
    return Finish(__libc_malloc(size + HeaderBytes), 0, size, caller);
}

void* AllocateAligned(size_t alignment, size_t size, const void* caller) {
    // Allocate already gives 16-byte alignment, so smaller requests need no padding.
    if (alignment <= 16) return Allocate(size, caller);
    if ((alignment & (alignment - 1)) != 0 || size > SIZE_MAX - HeaderBytes - alignment) return nullptr;
    // The header goes right before the first aligned address that leaves room for it.
    const size_t offset = alignment >= HeaderBytes ? alignment - HeaderBytes : alignment * 2 - HeaderBytes;
    // For alignment 64 and size 100 the offset is 32 and 164 bytes are requested: the header fills
    // bytes 32 to 63 and the caller gets base + 64.
    return Finish(__libc_memalign(alignment, size + offset + HeaderBytes), offset, size, caller);
}

bool Counted(void* user) {
    return user && HeaderOf(user)->mark == Mark;
}

// Undoes Finish from the header alone, so it works for plain and aligned blocks and whichever
// thread frees them.
void Release(void* user) {
    if (!user) return;
    if (!Counted(user)) {
        __libc_free(user);
        return;
    }
    Header* header = HeaderOf(user);
    slots[header->slot].live.fetch_sub(static_cast<int64_t>(header->size), std::memory_order_relaxed);
    slots[header->slot].blocks.fetch_sub(1, std::memory_order_relaxed);
    // Cleared before the memory goes back, so leftover bytes do not pass for a live header later.
    header->mark = 0;
    // Steps back to the address the C library handed out, which differs from the header's for
    // blocks with an offset.
    __libc_free(reinterpret_cast<char*>(header) - header->offset);
}

void* Resize(void* user, size_t size, const void* caller) {
    if (!user) return Allocate(size, caller);
    if (size == 0) {
        Release(user);
        return nullptr;
    }
    const size_t old = Counted(user) ? HeaderOf(user)->size : malloc_usable_size(user);
    // The new block is made first, so when that fails the old one is still valid, as realloc
    // promises. It is counted under the caller of this resize, not the first allocation's.
    void* moved = Allocate(size, caller);
    if (!moved) return nullptr;
    // The smaller size keeps the copy within both blocks.
    std::memcpy(moved, user, old < size ? old : size);
    Release(user);
    return moved;
}

bool Contains(const char* path, const char* part) {
    return path && std::strstr(path, part) != nullptr;
}

enum class Owner { Ours, Driver, Runtime };

// Uses dladdr to find which library holds the address and matches its path by substring. Driver
// names are tried before runtime names, and an address that matches neither, or cannot be
// resolved, counts as ours.
Owner OwnerOf(uintptr_t caller) {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(caller), &info) || !info.dli_fname) return Owner::Ours;
    const char* f = info.dli_fname;
    for (const char* driver : {"/dri/", "libLLVM", "libgallium", "libglapi", "libEGL", "libGLES", "libGLX",
                               "libGL.so", "libdrm", "libgbm", "libxcb", "libX11", "libexpat", "libzstd",
                               "libelf", "libwayland", "libxshmfence", "libsensors", "libvulkan"}) {
        if (Contains(f, driver)) return Owner::Driver;
    }
    for (const char* runtime : {"libc.so", "libstdc++", "libgcc_s", "ld-linux", "libm.so"}) {
        if (Contains(f, runtime)) return Owner::Runtime;
    }
    return Owner::Ours;
}

}  // namespace

extern "C" {

// Resolves addresses only here, which keeps that cost out of each allocation. Other threads may
// allocate during the walk, so the totals are not from a single instant.
__attribute__((visibility("default"))) void tavrin_heap_owners(HeapOwners* out) {
    HeapOwners owners;
    for (size_t s = 0; s < Slots; ++s) {
        const int64_t live = slots[s].live.load(std::memory_order_relaxed);
        // Added before the skip below, because zero-byte blocks are live without adding any bytes.
        owners.blocks += slots[s].blocks.load(std::memory_order_relaxed);
        if (live == 0) continue;
        // Slot 0 mixes callers and has no address to look up, so its bytes go to ours.
        switch (s == 0 ? Owner::Ours : OwnerOf(slots[s].caller.load(std::memory_order_relaxed))) {
            case Owner::Ours:
                owners.ours += live;
                break;
            case Owner::Driver:
                owners.driver += live;
                break;
            case Owner::Runtime:
                owners.runtime += live;
                break;
        }
    }
    *out = owners;
}

__attribute__((visibility("default"))) void* malloc(size_t size) {
    // The return address is taken in the exported function itself; inside Allocate it could name
    // this library instead of the real caller.
    return Allocate(size, __builtin_return_address(0));
}

__attribute__((visibility("default"))) void free(void* p) {
    Release(p);
}

__attribute__((visibility("default"))) void* calloc(size_t count, size_t size) {
    // Dividing avoids the overflow that testing the product would miss.
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    void* p = Allocate(count * size, __builtin_return_address(0));
    // The underlying block comes from __libc_malloc, which does not clear it.
    if (p) std::memset(p, 0, count * size);
    return p;
}

__attribute__((visibility("default"))) void* realloc(void* p, size_t size) {
    return Resize(p, size, __builtin_return_address(0));
}

__attribute__((visibility("default"))) void* reallocarray(void* p, size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return Resize(p, count * size, __builtin_return_address(0));
}

__attribute__((visibility("default"))) void* memalign(size_t alignment, size_t size) {
    return AllocateAligned(alignment, size, __builtin_return_address(0));
}

__attribute__((visibility("default"))) void* aligned_alloc(size_t alignment, size_t size) {
    return AllocateAligned(alignment, size, __builtin_return_address(0));
}

__attribute__((visibility("default"))) int posix_memalign(void** out, size_t alignment, size_t size) {
    // Errors are returned rather than put in errno, and out is written only on success.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = AllocateAligned(alignment, size, __builtin_return_address(0));
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

__attribute__((visibility("default"))) void* valloc(size_t size) {
    return AllocateAligned(4096, size, __builtin_return_address(0));
}

__attribute__((visibility("default"))) void* pvalloc(size_t size) {
    // Rounds up to whole pages of 4096: 5000 becomes 8192, while 4096 stays.
    return AllocateAligned(4096, (size + 4095) & ~size_t{4095}, __builtin_return_address(0));
}

__attribute__((visibility("default"))) size_t malloc_usable_size(void* p) {
    if (!p) return 0;
    return Counted(p) ? HeaderOf(p)->size : 0;
}

}  // extern "C"

// operator new is counted by its own caller, not by libstdc++'s call of malloc.
__attribute__((visibility("default"))) void* operator new(size_t size) {
    void* p = Allocate(size, __builtin_return_address(0));
    // Plain new must not return null; the nothrow forms below pass the null on.
    if (!p) throw std::bad_alloc();
    return p;
}
__attribute__((visibility("default"))) void* operator new[](size_t size) {
    void* p = Allocate(size, __builtin_return_address(0));
    if (!p) throw std::bad_alloc();
    return p;
}
__attribute__((visibility("default"))) void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __builtin_return_address(0));
}
__attribute__((visibility("default"))) void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, __builtin_return_address(0));
}
__attribute__((visibility("default"))) void* operator new(size_t size, std::align_val_t a) {
    void* p = AllocateAligned(static_cast<size_t>(a), size, __builtin_return_address(0));
    if (!p) throw std::bad_alloc();
    return p;
}
__attribute__((visibility("default"))) void* operator new[](size_t size, std::align_val_t a) {
    void* p = AllocateAligned(static_cast<size_t>(a), size, __builtin_return_address(0));
    if (!p) throw std::bad_alloc();
    return p;
}
__attribute__((visibility("default"))) void operator delete(void* p) noexcept {
    Release(p);
}
__attribute__((visibility("default"))) void operator delete[](void* p) noexcept {
    Release(p);
}
// The size passed in is not needed, since the header holds the counted one.
__attribute__((visibility("default"))) void operator delete(void* p, size_t) noexcept {
    Release(p);
}
__attribute__((visibility("default"))) void operator delete[](void* p, size_t) noexcept {
    Release(p);
}
// The alignment is not needed either: the header's offset leads back to the underlying block.
__attribute__((visibility("default"))) void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
__attribute__((visibility("default"))) void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
__attribute__((visibility("default"))) void operator delete(void* p, size_t, std::align_val_t) noexcept {
    Release(p);
}
__attribute__((visibility("default"))) void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    Release(p);
}
