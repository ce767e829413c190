// A small file system of its own mounted on a folder (a tmpfs), which a test
// can make read-only or fill up as a real disk is. It needs root and a working
// mount; permission bits alone stop no root process, a read-only mount does.
#pragma once

#include <string>

class SmallDisk {
  public:
    // False, with the reason, when no such disk can be had here.
    bool mount_on(const std::string& folder, std::string& reason);
    ~SmallDisk();
    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Before the folder itself is removed; the destructor does it otherwise.
    void unmount();
    bool make_read_only();
    // Writes a filler file until nothing more fits; false when the disk did
    // not fill.
    bool fill();

  private:
    std::string folder_;
};
