/*
 * Asks statvfs about the current directory; both factors become double first, so the product
 * cannot wrap.
 */
#include "platform/disk_space.h"

#include <sys/statvfs.h>

namespace platform {

double StatvfsDiskSpace::freeBytes() {
  struct statvfs info {};
  if (statvfs(".", &info) != 0) return 0;
  return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

}  // namespace platform
