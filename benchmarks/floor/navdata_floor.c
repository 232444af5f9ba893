/* The floor for vantorel-legs --route-text: reads each of the navigation
   data's files named on the command line through zlib (a gzipped one
   decompressed, a plain one as it is) in the blocks vantorel-legs reads,
   counts its lines, and nothing else. */
#include <stdio.h>
#include <string.h>
#include <zlib.h>

int main(int argc, char** argv) {
  static char buffer[256 * 1024];
  long lines = 0;
  for (int i = 1; i < argc; ++i) {
    gzFile file = gzopen(argv[i], "rb");
    if (!file) return 1;
    gzbuffer(file, 256 * 1024);
    int got;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) {
      for (const char* at = buffer; (at = memchr(at, '\n', (size_t)(buffer + got - at))); ++at) ++lines;
    }
    gzclose_r(file);
    if (got < 0) return 1;
  }
  printf("%ld lines\n", lines);
  return 0;
}
