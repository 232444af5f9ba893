// A file read through zlib, the only part of the program that includes
// it: a gzipped file is decompressed as it is read, and any other file is
// read as it is.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "text/result.hpp"
#include "text/streams.hpp"

namespace vantorel::navdata {

class GzipInput final : public text::InputSource {
 public:
  // The file at `path` opened, or why it cannot be ("<path>: <the
  // system's reason>").
  static text::Result<std::unique_ptr<GzipInput>> open(const std::string& path);
  ~GzipInput() override;
  GzipInput(const GzipInput&) = delete;
  GzipInput& operator=(const GzipInput&) = delete;

  // A read that fails sets `error` to EIO for damaged compressed data
  // (problem() says how), or to the errno value of the read.
  text::ReadResult read(char* buffer, std::size_t capacity) override;
  // zlib's words for a failed read ("invalid distance too far back").
  const std::string& problem() const { return problem_; }

 private:
  GzipInput(void* file, std::string path) : file_(file), path_(std::move(path)) {}
  void* file_;  // zlib's gzFile
  std::string path_;
  std::string problem_;
};

}  // namespace vantorel::navdata
