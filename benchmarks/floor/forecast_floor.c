/* The floor of vantorel-legs --winds: only the unavoidable work of reading
   a forecast with ecCodes, every message's headers, and the values of the
   messages on the levels a flight needs (from LOWEST_HPA up to HIGHEST_HPA,
   at every time), decoded once each.

   Usage: forecast_floor FILE LOWEST_HPA HIGHEST_HPA */
#include <eccodes.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  FILE* f = fopen(argv[1], "rb");
  if (!f) return 1;
  const long lowest = atol(argv[2]), highest = atol(argv[3]);
  int error = 0;
  double sum = 0;
  size_t decoded = 0;
  codes_handle* h;
  while ((h = codes_handle_new_from_file(NULL, f, PRODUCT_GRIB, &error)) != NULL) {
    long level = 0;
    if (codes_get_long(h, "level", &level) == 0 && level <= lowest && level >= highest) {
      size_t n = 0;
      codes_get_size(h, "values", &n);
      double* values = malloc(n * sizeof *values);
      if (values && codes_get_double_array(h, "values", values, &n) == 0 && n > 0) {
        sum += values[n / 2];
        ++decoded;
      }
      free(values);
    }
    codes_handle_delete(h);
  }
  fclose(f);
  printf("%zu fields, %g\n", decoded, sum);
  return 0;
}
