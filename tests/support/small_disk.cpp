/*
 * Mounts a 64 KB tmpfs on a folder and can fill it, make it read-only or detach it. The folder
 * name is stored only after a successful mount, so an empty name means there is nothing to
 * unmount, and a second unmount does nothing.
 */
#include "tests/support/small_disk.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool SmallDisk::mount_on(const std::string& folder, std::string& reason) {
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        reason = std::strerror(errno);
        return false;
    }
    if (::geteuid() != 0) {
        reason = "a small tmpfs needs root";
        return false;
    }
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
        reason = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
        return false;
    }
    folder_ = folder;
    return true;
}

SmallDisk::~SmallDisk() {
    unmount();
}

void SmallDisk::unmount() {
    // MNT_DETACH takes the mount out of the tree at once, even while files on it are still open.
    if (!folder_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
    folder_.clear();
}

bool SmallDisk::make_read_only() {
    return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool SmallDisk::fill() {
    const std::string filler_name = folder_ + "/FILLER";
    std::FILE* filler = std::fopen(filler_name.c_str(), "wb");
    if (filler == nullptr) return false;
    const char block[512] = {};
    while (std::fwrite(block, 1, sizeof block, filler) == sizeof block) {
    }
    std::fclose(filler);
    const std::string probe_name = folder_ + "/PROBE";
    std::FILE* probe = std::fopen(probe_name.c_str(), "wb");
    // fputc only reaches the stream's buffer, so the flush is what tests the disk. A probe that
    // cannot even be created counts as full.
    const bool room_left =
        probe != nullptr && std::fputc('x', probe) != EOF && std::fflush(probe) == 0;
    if (probe != nullptr) std::fclose(probe);
    return !room_left;
}
