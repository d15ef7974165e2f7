// Loaded into the game with LD_PRELOAD: when the first frame is presented, prints the seconds
// since the program was loaded (and its peak memory so far) to standard error and ends the
// program there. It measures any build of the game the same way, with no hook in the game.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static struct timespec loaded;

__attribute__((constructor)) static void probeLoaded(void) {
  clock_gettime(CLOCK_MONOTONIC, &loaded);
}

void SDL_RenderPresent(void* renderer) {
  void (*present)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (present) present(renderer);
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  struct rusage use;
  getrusage(RUSAGE_SELF, &use);
  double seconds = (double)(now.tv_sec - loaded.tv_sec) + (now.tv_nsec - loaded.tv_nsec) * 1e-9;
  fprintf(stderr, "first frame: %.1f ms, peak RSS %ld KB\n", seconds * 1000.0, use.ru_maxrss);
  _exit(0);
}
