/*
 * Writes the items in order to a new zip archive, compressed as far as deflate goes; after one
 * fails, the rest are skipped.
 */
#include "zip_writer.h"

#include <zip.h>
#include <zlib.h>

bool WriteZipFile(const std::string& path, const std::vector<std::pair<std::string, std::string>>& items) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const auto& [name, bytes] : items) {
    zip_fileinfo info{};
    ok = ok &&
         zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_BEST_COMPRESSION, 0) == ZIP_OK &&
         zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
  }
  // The close comes first in the condition so that it runs even when an item failed.
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}
