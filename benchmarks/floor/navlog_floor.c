/* The floor for vantorel-navlog: reads a CSV table line by line, converts
   each number with strtod and writes as many numbers with printf("%g"),
   and nothing else. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
  char line[4096];
  if (!fgets(line, sizeof line, stdin)) return 0; /* the header */
  while (fgets(line, sizeof line, stdin)) {
    for (char *cell = strtok(line, ",\n"); cell; cell = strtok(NULL, ",\n")) {
      char *end;
      const double value = strtod(cell, &end);
      if (end != cell) printf("%g,", value);
    }
    putchar('\n');
  }
  return 0;
}
