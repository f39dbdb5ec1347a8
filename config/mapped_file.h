// A file mapped read-only into memory for as long as the object lives.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class CMappedFile {
 public:
  enum class Result {
    Ok,
    NotReadable,  // missing, not a regular file, or not readable
    MapFailed,    // the mapping cannot be made (an empty file included)
  };

  ~CMappedFile();
  CMappedFile(const CMappedFile&) = delete;
  CMappedFile& operator=(const CMappedFile&) = delete;

  // Maps the whole file at `path`; `file` is set only when the result is Ok.
  static Result Open(const std::string& path, std::unique_ptr<CMappedFile>& file);

  // Takes the mapping's pages out of the process: they stay in the page cache, and a
  // later read brings back the pages it touches. The contents do not change.
  void DropPages() const;

  const unsigned char* Data() const { return m_pData; }
  std::size_t Size() const { return m_nSize; }

 private:
  CMappedFile(const unsigned char* data, std::size_t size) : m_pData(data), m_nSize(size) {}
  const unsigned char* m_pData;
  std::size_t m_nSize;
};
