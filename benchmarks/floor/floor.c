/* The floor for a whole vantorel run: a static C program that reads all of
   its standard input and writes as many bytes as vantorel writes (the count
   is its argument), and nothing else. */
#include <stdlib.h>
#include <unistd.h>

static char buffer[1 << 16];

int main(int argc, char **argv) {
  size_t count = argc > 1 ? strtoul(argv[1], NULL, 10) : 0;
  if (count > sizeof buffer) count = sizeof buffer;
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  for (size_t i = 0; i < count; ++i) buffer[i] = 'x';
  return write(1, buffer, count) == (ssize_t)count ? 0 : 1;
}
