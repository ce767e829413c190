// The video page in shared memory: created by the launcher, inherited by
// every program it starts through a descriptor named in the environment.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/process.h"
#include "screen/terminal.h"
#include "screen/terminal_handover.h"
#include "screen/video_page.h"

namespace screen {

namespace {

constexpr const char* kPageVariable = "VORNEL_VIDEO_FD";
constexpr uint32_t kSharedMagic = 0x56504731;  // layout version of SharedScreen

// An attaching program compares magic and size with its own values before it uses the rest, so a
// change of layout needs a new magic even if the size stays the same.
struct SharedScreen {
    uint32_t magic;
    uint32_t size;
    VideoPage page;
    TerminalHandover handover;
};

// In use until a page is attached or shared, so terminal_handover can be followed at any time.
TerminalHandover private_handover{};

SharedScreen* map_shared(int descriptor) {
    void* address =
        mmap(nullptr, sizeof(SharedScreen), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    return address == MAP_FAILED ? nullptr : static_cast<SharedScreen*>(address);
}

// The counts were written by another program and later serve as loop and copy lengths in
// take_typed_ahead. One beyond its array drops that input: 256 typed bytes are kept, 257 become 0.
void bound_handover(TerminalHandover& handover) {
    if (handover.typed_key_count > kKeyQueueCapacity) handover.typed_key_count = 0;
    if (handover.typed_byte_count > kInputBufferCapacity) handover.typed_byte_count = 0;
    handover.ending_reason[kEndingReasonBytes - 1] = '\0';
}

}  // namespace

TerminalHandover* terminal_handover = &private_handover;

// The global pointers move only after the checks have passed, so on false the caller goes on with
// the page and handover it had.
bool attach_shared_page() {
    int descriptor = -1;
    if (!core::descriptor_named(std::getenv(kPageVariable), descriptor)) return false;
    struct stat status {};
    // Reading a mapping beyond the end of its file raises SIGBUS, so the size is tested before the
    // header is read.
    if (fstat(descriptor, &status) != 0 ||
        status.st_size < static_cast<off_t>(sizeof(SharedScreen))) {
        return false;
    }
    SharedScreen* shared = map_shared(descriptor);
    if (shared == nullptr) return false;
    if (shared->magic != kSharedMagic || shared->size != sizeof(SharedScreen)) {
        munmap(shared, sizeof(SharedScreen));
        return false;
    }
    bound_cursor(shared->page);
    bound_handover(shared->handover);
    video_page = &shared->page;
    terminal_handover = &shared->handover;
    return true;
}

bool video_page_share(std::string& reason) {
    // Without the close-on-exec flag the descriptor survives exec, which keeps the number in the
    // environment valid in the programs started.
    const int descriptor = memfd_create("vornel-video-page", 0);
    if (descriptor < 0) {
        reason = std::string("cannot create the shared screen: ") + std::strerror(errno);
        return false;
    }
    // A new memory file is empty; this gives it its length, filled with zeros, before it is
    // written through the mapping.
    if (ftruncate(descriptor, sizeof(SharedScreen)) != 0) {
        reason = std::string("cannot size the shared screen: ") + std::strerror(errno);
        close(descriptor);
        return false;
    }
    SharedScreen* shared = map_shared(descriptor);
    if (shared == nullptr) {
        reason = std::string("cannot map the shared screen: ") + std::strerror(errno);
        close(descriptor);
        return false;
    }
    shared->magic = kSharedMagic;
    shared->size = sizeof(SharedScreen);
    // The launcher's own screen state so far carries over (its modes, a page
    // it may have drawn).
    shared->page = *video_page;
    shared->handover = *terminal_handover;
    // The pointers move after the copy, so the old page and handover are the source and the shared
    // ones take over complete.
    video_page = &shared->page;
    terminal_handover = &shared->handover;
    // The descriptor stays open on success, because the children inherit it under this very
    // number.
    setenv(kPageVariable, std::to_string(descriptor).c_str(), 1);
    return true;
}

void leave_ending_reason(const char* text) {
    TerminalHandover& handover = *terminal_handover;
    // strncpy writes at most 95 characters and does not end a longer text, so the last byte is set
    // separately.
    std::strncpy(handover.ending_reason, text, kEndingReasonBytes - 1);
    handover.ending_reason[kEndingReasonBytes - 1] = '\0';
}

// Taking clears the text, so a second call returns an empty string, the same as when no reason was
// left.
std::string take_ending_reason() {
    TerminalHandover& handover = *terminal_handover;
    const std::string reason(handover.ending_reason,
                             strnlen(handover.ending_reason, kEndingReasonBytes));
    std::memset(handover.ending_reason, 0, kEndingReasonBytes);
    return reason;
}

}  // namespace screen
