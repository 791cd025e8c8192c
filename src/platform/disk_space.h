// Free space of the file system that holds the game, for the disk-space advice.
#pragma once

namespace platform {

class DiskSpace {
 public:
  virtual ~DiskSpace() = default;
  virtual double freeBytes() = 0;
};

// statvfs of the current directory: available blocks times fragment size; 0 when it cannot be asked.
class StatvfsDiskSpace : public DiskSpace {
 public:
  double freeBytes() override;
};

class FixedDiskSpace : public DiskSpace {
 public:
  explicit FixedDiskSpace(double bytes) : bytes_(bytes) {}
  double freeBytes() override { return bytes_; }

 private:
  double bytes_;
};

}  // namespace platform
