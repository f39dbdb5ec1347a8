// Read-only file mapping with POSIX open/fstat/mmap.
#include "mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

CMappedFile::~CMappedFile() { munmap(const_cast<unsigned char*>(m_pData), m_nSize); }

void CMappedFile::DropPages() const {
  // A private read-only mapping has no changed pages to lose: it reads from the file again.
  madvise(const_cast<unsigned char*>(m_pData), m_nSize, MADV_DONTNEED);
}

CMappedFile::Result CMappedFile::Open(const std::string& path, std::unique_ptr<CMappedFile>& file) {
  // O_NONBLOCK so that a FIFO of that name cannot hang the open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Result::NotReadable;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Result::NotReadable;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  // A length of 0 cannot be mapped: an empty file fails here, as a mapping failure.
  void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping keeps the file open
  if (view == MAP_FAILED) return Result::MapFailed;
  file.reset(new CMappedFile(static_cast<const unsigned char*>(view), size));
  return Result::Ok;
}
