#include "navdata/gzip_input.hpp"

#include <zlib.h>

#include <cerrno>
#include <climits>

#include "text/diagnostics.hpp"

namespace vantorel::navdata {
namespace {

// zlib's buffer: large blocks, as the files are read from end to end.
constexpr unsigned kBufferBytes = 256 * 1024;

}  // namespace

text::Result<std::unique_ptr<GzipInput>> GzipInput::open(const std::string& path) {
  errno = 0;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return text::Failure{text::inputFailure(path, errno != 0 ? errno : ENOMEM)};
  gzbuffer(file, kBufferBytes);
  return std::unique_ptr<GzipInput>(new GzipInput(file, path));
}

GzipInput::~GzipInput() { gzclose_r(static_cast<gzFile>(file_)); }

text::ReadResult GzipInput::read(char* buffer, std::size_t capacity) {
  const unsigned asked = capacity > INT_MAX ? INT_MAX : static_cast<unsigned>(capacity);
  errno = 0;
  const int got = gzread(static_cast<gzFile>(file_), buffer, asked);
  if (got > 0) return {static_cast<std::size_t>(got), 0};
  int code = Z_OK;
  const char* words = gzerror(static_cast<gzFile>(file_), &code);
  // At the end, Z_BUF_ERROR says the file ended inside a gzip stream.
  if (got == 0 && code == Z_OK) return {0, 0};
  if (code == Z_ERRNO) return {0, errno != 0 ? errno : EIO};
  if (code == Z_BUF_ERROR) {
    problem_ = "its compressed data ends early: the file is cut short";
    return {0, EIO};
  }
  // zlib's words start with the file's path, which the diagnostic gives.
  std::string_view said = words != nullptr ? words : "damaged compressed data";
  if (const std::size_t colon = said.find(": "); said.starts_with(path_) && colon == path_.size()) {
    said.remove_prefix(colon + 2);
  }
  problem_ = std::string(said);
  return {0, EIO};
}

}  // namespace vantorel::navdata
