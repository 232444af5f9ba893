/* The floor for vantorel-navlog: reads a CSV table line by line, converts
   each number with strtod, and writes as many numbers as the log's CSV row
   holds (the leg's number, 16 figures with printf("%g") and 3 times as
   H:MM), and nothing else. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
  char line[4096];
  if (!fgets(line, sizeof line, stdin)) return 0; /* the header */
  long leg = 0;
  while (fgets(line, sizeof line, stdin)) {
    double values[16] = {0};
    int count = 0;
    for (char *cell = strtok(line, ",\n"); cell; cell = strtok(NULL, ",\n")) {
      char *end;
      const double value = strtod(cell, &end);
      if (end != cell && count < 16) values[count++] = value;
    }
    printf("%ld,", ++leg);
    for (int i = 0; i < 16; ++i) printf("%g,", values[i] + i);
    for (int i = 0; i < 3; ++i) printf("%d:%02d,", (int)values[i] / 60, (int)values[i] % 60);
    puts("ok,");
  }
  return 0;
}
