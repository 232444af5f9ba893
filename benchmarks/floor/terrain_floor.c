/* The floor for vantorel-legs --terrain: only the reading of the tile
 * samples its corridors cover.  For each leg of a route (name,lat,lon
 * rows), cut into pieces of a mile or less as vantorel-legs cuts them, it
 * reads from the 1" SRTM tiles, mapped into memory, every sample of the
 * box around the piece's corridor and keeps the highest; it prints their
 * sum.
 *
 * Usage: terrain_floor TILE-DIR ROUTE.csv CORRIDOR-NM */
#include <fcntl.h>
#include <sys/mman.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define SAMPLES 3601
#define NM 1852.0

static const unsigned char *tiles[180][360];
static const unsigned char missing;
static const char *folder;

static const unsigned char *tile(int south, int west) {
  const unsigned char **samples = &tiles[south + 90][west + 180];
  if (*samples == NULL) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%c%02d%c%03d.hgt", folder, south < 0 ? 'S' : 'N',
             abs(south), west < 0 ? 'W' : 'E', abs(west));
    const int fd = open(path, O_RDONLY);
    *samples = &missing;
    if (fd >= 0) {
      void *mapped = mmap(NULL, (size_t)SAMPLES * SAMPLES * 2, PROT_READ, MAP_PRIVATE, fd, 0);
      if (mapped != MAP_FAILED) *samples = mapped;
      close(fd);
    }
  }
  return *samples == &missing ? NULL : *samples;
}

static int highest(double south, double north, double west, double east) {
  int best = -32768;
  for (int ts = (int)floor(south); ts <= (int)floor(north); ++ts) {
    for (int tw = (int)floor(west); tw <= (int)floor(east); ++tw) {
      const unsigned char *samples = tile(ts, tw);
      if (samples == NULL) continue;
      int r0 = (int)floor((ts + 1 - fmin(north, ts + 1)) * (SAMPLES - 1));
      int r1 = (int)ceil((ts + 1 - fmax(south, ts)) * (SAMPLES - 1));
      int c0 = (int)floor((fmax(west, tw) - tw) * (SAMPLES - 1));
      int c1 = (int)ceil((fmin(east, tw + 1) - tw) * (SAMPLES - 1));
      for (int r = r0; r <= r1 && r < SAMPLES; ++r) {
        const size_t n = (size_t)(c1 - c0 + 1) * 2;
        const unsigned char *row = samples + ((size_t)r * SAMPLES + (size_t)c0) * 2;
        for (size_t k = 0; k < n; k += 2) {
          const int v = (int16_t)(row[k] << 8 | row[k + 1]);
          if (v > best) best = v;
        }
      }
    }
  }
  return best;
}

int main(int argc, char **argv) {
  if (argc != 4) return 2;
  folder = argv[1];
  const double corridor = atof(argv[3]) * NM;
  FILE *route = fopen(argv[2], "r");
  if (!route) return 1;
  char line[256];
  double lat0 = 0, lon0 = 0;
  int first = 1;
  long long sum = 0;
  if (!fgets(line, sizeof line, route)) return 1;
  while (fgets(line, sizeof line, route)) {
    char *comma = strchr(line, ',');
    if (!comma) continue;
    double lat, lon;
    if (sscanf(comma + 1, "%lf,%lf", &lat, &lon) != 2) continue;
    if (!first) {
      const double m = 111320.0, mx = m * cos(lat0 * M_PI / 180);
      const double metres = hypot((lat - lat0) * m, (lon - lon0) * mx);
      const int pieces = metres > NM ? (int)ceil(metres / NM) : 1;
      for (int k = 0; k < pieces; ++k) {
        const double a = (double)k / pieces, b = (double)(k + 1) / pieces;
        const double la = lat0 + (lat - lat0) * a, lb = lat0 + (lat - lat0) * b;
        const double oa = lon0 + (lon - lon0) * a, ob = lon0 + (lon - lon0) * b;
        sum += highest(fmin(la, lb) - corridor / m, fmax(la, lb) + corridor / m,
                       fmin(oa, ob) - corridor / mx, fmax(oa, ob) + corridor / mx);
      }
    }
    first = 0;
    lat0 = lat;
    lon0 = lon;
  }
  printf("%lld\n", sum);
  return 0;
}
