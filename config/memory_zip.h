// A zip archive read in place from memory (the package's mapping) by minizip, through
// I/O functions that read the memory instead of a file. Nothing is copied whole: only
// the item asked for is unzipped.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CMemoryZip {
 public:
  enum class Result { Ok, NotFound, TooLarge, Corrupt };

  ~CMemoryZip();
  CMemoryZip(const CMemoryZip&) = delete;
  CMemoryZip& operator=(const CMemoryZip&) = delete;

  // Opens the archive held in data[0, size); none when it is not a zip archive.
  // The memory must outlive the object.
  static std::unique_ptr<CMemoryZip> Open(const unsigned char* data, std::size_t size);

  bool Contains(const std::string& item) const;
  // Unzips the item named exactly `item` into `bytes` (its declared size, checked
  // against `limit` and against what its compressed data could expand to; its CRC
  // checked). `bytes` is left empty on any failure.
  Result Read(const std::string& item, std::size_t limit, std::vector<unsigned char>& bytes) const;

 private:
  explicit CMemoryZip(void* handle) : m_hZip(handle) {}
  void* m_hZip;  // unzFile, closed with the object
};
